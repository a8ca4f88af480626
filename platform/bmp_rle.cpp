// RLE8 and RLE4: pairs of bytes, either a run (count, value) or an escape (0, code): 0 ends a
// row, 1 ends the picture, 2 moves right and up by the next two bytes, 3..255 starts that many
// literal pixels padded to an even number of bytes. Rows run from the bottom of the picture.
#include "platform/bmp_column_sink.h"
#include "platform/bmp_decode.h"

#include <algorithm>
#include <cstddef>

namespace {
// Where the next decoded pixel goes. x stops at the width: pixels past the end of a row are
// dropped, not wrapped onto the next row. y counts stored rows (from the bottom); the picture
// is complete once it passes the top.
class CRleCursor
{
public:
    CRleCursor(CColumnSink& sink, const CBmpFormat& fmt)
        : m_sink(sink), m_palette(fmt.palette), m_nWidth(fmt.nWidth), m_nHeight(fmt.nHeight),
          m_nStep(sink.Step()), m_pRow(sink.Row(0))
    {
    }

    bool InPicture() const { return m_y < m_nHeight; }
    bool RowFull() const { return m_x >= m_nWidth; }
    void Put(int nIndex)
    {
        if (m_x < m_nWidth)
            m_pRow[std::size_t(m_x++) * m_nStep] = m_palette[nIndex];
    }
    void EndRow()
    {
        m_x = 0;
        NextRows(1);
    }
    void Move(int dx, int dy)
    {
        m_x = std::min(m_x + dx, m_nWidth);
        if (dy > 0)
            NextRows(dy);
    }

private:
    void NextRows(qint64 nRows)
    {
        m_y += nRows;
        if (m_y < m_nHeight)
            m_pRow = m_sink.Row(int(m_y));
    }

    CColumnSink& m_sink;
    const std::array<COLORREF, 256>& m_palette;
    const qint64 m_nWidth, m_nHeight;
    const std::size_t m_nStep;
    qint64 m_x = 0, m_y = 0;
    COLORREF* m_pRow;
};

// A run: nCount pixels of one index (RLE8) or of the byte's two indices in turn (RLE4).
void PutRun(CRleCursor& cur, bool bRle4, int nCount, int nValue)
{
    for (int i = 0; i < nCount && !cur.RowFull(); ++i)
        cur.Put(!bRle4 ? nValue : i % 2 ? nValue & 0x0F : nValue >> 4);
}

// nPixels literal indices, one a byte (RLE8) or two (RLE4), the bytes padded to an even count.
// False when the data stops before them.
bool PutLiterals(CBmpReader& reader, CRleCursor& cur, bool bRle4, int nPixels)
{
    const int nBytes = bRle4 ? (nPixels + 1) / 2 : nPixels;
    for (int i = 0; i < nBytes; ++i) {
        const int b = reader.Byte();
        if (b < 0)
            return false;
        if (!bRle4) {
            cur.Put(b);
            continue;
        }
        cur.Put(b >> 4);
        if (2 * i + 1 < nPixels)
            cur.Put(b & 0x0F);
    }
    return nBytes % 2 == 0 || reader.Byte() >= 0;
}
} // namespace

void DecodeBmpRle(CBmpReader& reader, const CBmpFormat& fmt, COLORREF* pOut)
{
    const bool bRle4 = fmt.encoding == EBmpEncoding::Rle4;
    CColumnSink sink(pOut, fmt, true);
    if (!reader.Seek(fmt.nPixelOffset))
        return;

    CRleCursor cur(sink, fmt);
    while (cur.InPicture()) {
        const int nCount = reader.Byte();
        const int nValue = reader.Byte();
        if (nValue < 0)
            break;  // the data stops early: the rest stays black
        if (nCount > 0) {
            PutRun(cur, bRle4, nCount, nValue);
        } else if (nValue == 0) {  // end of row
            cur.EndRow();
        } else if (nValue == 1) {  // end of picture
            break;
        } else if (nValue == 2) {  // move
            const int dx = reader.Byte();
            const int dy = reader.Byte();
            if (dy < 0)
                break;
            cur.Move(dx, dy);
        } else if (!PutLiterals(reader, cur, bRle4, nValue)) {
            break;
        }
    }
    sink.Finish();
}
