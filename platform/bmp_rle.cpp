// RLE8 and RLE4: pairs of bytes, either a run (count, value) or an escape (0, code): 0 ends a
// row, 1 ends the picture, 2 moves right and up by the next two bytes, 3..255 starts that many
// literal pixels padded to an even number of bytes. Rows run from the bottom of the picture.
#include "platform/bmp_column_sink.h"
#include "platform/bmp_decode.h"

#include <algorithm>
#include <cstddef>

void DecodeBmpRle(CBmpReader& reader, const CBmpFormat& fmt, COLORREF* pOut)
{
    const qint64 nWidth = fmt.nWidth, nHeight = fmt.nHeight;
    const bool bRle4 = fmt.encoding == EBmpEncoding::Rle4;
    CColumnSink sink(pOut, fmt, true);
    const std::size_t nStep = sink.Step();
    if (!reader.Seek(fmt.nPixelOffset))
        return;

    // x stops at the width: pixels past the end of a row are dropped, not wrapped onto the
    // next row. y counts stored rows (from the bottom); the picture is complete once it passes
    // the top.
    qint64 x = 0, y = 0;
    COLORREF* pRow = sink.Row(0);
    auto nextRows = [&](qint64 nRows) {
        y += nRows;
        if (y < nHeight)
            pRow = sink.Row(int(y));
    };
    auto put = [&](int nIndex) {
        if (x < nWidth)
            pRow[std::size_t(x++) * nStep] = fmt.palette[nIndex];
    };

    while (y < nHeight) {
        const int nCount = reader.Byte();
        const int nValue = reader.Byte();
        if (nValue < 0)
            break;  // the data stops early: the rest stays black
        if (nCount > 0) {
            for (int i = 0; i < nCount && x < nWidth; ++i)
                put(!bRle4 ? nValue : i % 2 ? nValue & 0x0F : nValue >> 4);
            continue;
        }
        if (nValue == 0) {  // end of row
            x = 0;
            nextRows(1);
        } else if (nValue == 1) {  // end of picture
            break;
        } else if (nValue == 2) {  // move
            const int dx = reader.Byte();
            const int dy = reader.Byte();
            if (dy < 0)
                break;
            x = std::min(x + dx, nWidth);
            if (dy > 0)
                nextRows(dy);
        } else {  // literal pixels
            const int nBytes = bRle4 ? (nValue + 1) / 2 : nValue;
            bool bCut = false;
            for (int i = 0; i < nBytes && !bCut; ++i) {
                const int b = reader.Byte();
                if (b < 0) {
                    bCut = true;
                } else if (bRle4) {
                    put(b >> 4);
                    if (2 * i + 1 < nValue)
                        put(b & 0x0F);
                } else {
                    put(b);
                }
            }
            if (bCut || (nBytes % 2 && reader.Byte() < 0))
                break;
        }
    }
    sink.Finish();
}
