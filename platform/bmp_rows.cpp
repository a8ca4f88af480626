// Uncompressed rows: palette indices of 1, 2, 4 or 8 bits, 16-bit and 32-bit pixels through
// their channel masks, 24-bit and plain 32-bit B G R bytes.
#include "platform/bmp_channels.h"
#include "platform/bmp_column_sink.h"
#include "platform/bmp_decode.h"
#include "platform/pixel_transpose.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <optional>

namespace {
// A row is read in pieces of this many bytes: a multiple of 2, 3 and 4, so that no pixel is
// split between two pieces.
constexpr int kPieceBytes = 12 * 1024;
static_assert(kPieceBytes % 12 == 0 && kPieceBytes <= CBmpReader::kMaxTake);

// Writes the pixels held in nBytes bytes of one row, starting at pixel x: pixel x goes to
// pRow[x * nStep]. Returns the x after the last pixel written; bits past the row's width are
// padding.
class CRowDecoder
{
public:
    explicit CRowDecoder(const CBmpFormat& fmt) : m_fmt(fmt)
    {
        if (fmt.nBitCount == 16 || (fmt.nBitCount == 32 && fmt.encoding == EBmpEncoding::Bitfields)) {
            // Plain 16-bit pixels are 5-5-5.
            const std::array<std::uint32_t, 3> masks =
                fmt.encoding == EBmpEncoding::Bitfields ? fmt.masks : std::array<std::uint32_t, 3>{0x7C00, 0x03E0, 0x001F};
            m_channels.emplace(masks, fmt.nBitCount);
        }
    }

    int Decode(const std::uint8_t* p, int nBytes, int x, COLORREF* pRow, const std::size_t nStep) const
    {
        const int nWidth = m_fmt.nWidth;
        COLORREF* pDst = pRow + std::size_t(x) * nStep;
        const std::uint8_t* const pEnd = p + nBytes;
        switch (m_fmt.nBitCount) {
        case 1:
        case 2:
        case 4: {
            // The leftmost pixel is in the high bits of a byte.
            const int nBits = m_fmt.nBitCount, nMask = (1 << nBits) - 1;
            for (; p < pEnd && x < nWidth; ++p)
                for (int nShift = 8 - nBits; nShift >= 0 && x < nWidth; nShift -= nBits, ++x, pDst += nStep)
                    *pDst = m_fmt.palette[(*p >> nShift) & nMask];
            break;
        }
        case 8:
            for (; p < pEnd && x < nWidth; ++p, ++x, pDst += nStep)
                *pDst = m_fmt.palette[*p];
            break;
        case 16:
            for (; p + 2 <= pEnd && x < nWidth; p += 2, ++x, pDst += nStep)
                *pDst = m_channels->Color16(ReadLe16(p));
            break;
        case 24:
            for (; p + 3 <= pEnd && x < nWidth; p += 3, ++x, pDst += nStep)
                *pDst = RGB(p[2], p[1], p[0]);
            break;
        case 32:
            if (m_channels) {
                for (; p + 4 <= pEnd && x < nWidth; p += 4, ++x, pDst += nStep)
                    *pDst = m_channels->Color32(ReadLe32(p));
            } else {
                // The fourth byte is not alpha in a plain 32-bit picture.
                for (; p + 4 <= pEnd && x < nWidth; p += 4, ++x, pDst += nStep)
                    *pDst = RGB(p[2], p[1], p[0]);
            }
            break;
        }
        return x;
    }

private:
    const CBmpFormat& m_fmt;
    std::optional<CBmpChannels> m_channels;
};

// 24-bit rows, the most common BMP, are read a band at a time straight from the file into a
// buffer of the file's own bytes and turned into column runs from there in one pass. Up to
// this many rows, a multiple of 8 (the blocks the columns are written in)...
constexpr int kMaxBandRows = 32;
// ... in about this many bytes (it stays in the cache while its columns are written).
constexpr qint64 kBandBytes = 1024 * 1024;

// Null when the band cannot be had: the rows then take the general way.
std::unique_ptr<std::uint8_t[]> BgrBand(const CBmpFormat& fmt, int& nBandRows)
{
    const qint64 nStride = fmt.RowStride();
    nBandRows = int(std::clamp<qint64>(kBandBytes / nStride / 8 * 8, 8, kMaxBandRows));
    nBandRows = std::min(nBandRows, fmt.nHeight);
    if (nStride * nBandRows > 4 * kBandBytes)
        return nullptr;
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[std::size_t(nStride * nBandRows)]);
}

// The same bytes, verdict and pixels as the general way: each row but the last must be there
// whole with its padding; the last row's padding may be missing.
bool DecodeBgrBands(CBmpReader& reader, const CBmpFormat& fmt, std::uint8_t* pBand, int nBandRows, COLORREF* pOut)
{
    const int nHeight = fmt.nHeight;
    const std::ptrdiff_t nStride = std::ptrdiff_t(fmt.RowStride());
    const qint64 nRowBytes = fmt.RowBytes();
    const std::size_t nColumn = std::size_t(nHeight);
    for (int nFirst = 0; nFirst < nHeight; nFirst += nBandRows) {
        const int nRows = std::min(nBandRows, nHeight - nFirst);
        const bool bLast = nFirst + nRows == nHeight;
        const qint64 nWant = qint64(nStride) * nRows;
        const qint64 nNeed = bLast ? nWant - (nStride - nRowBytes) : nWant;
        if (reader.Read(pBand, nNeed) != nNeed)
            return false;
        if (fmt.bTopDown)
            BgrRowsToColumns(pBand, nStride, nRows, fmt.nWidth, pOut + nFirst, nColumn);
        else  // the band's last row is the highest in the picture
            BgrRowsToColumns(pBand + std::ptrdiff_t(nRows - 1) * nStride, -nStride, nRows, fmt.nWidth,
                             pOut + (nHeight - nFirst - nRows), nColumn);
    }
    return true;
}
} // namespace

bool DecodeBmpRows(CBmpReader& reader, const CBmpFormat& fmt, COLORREF* pOut)
{
    const int nHeight = fmt.nHeight;
    const qint64 nRowBytes = fmt.RowBytes();
    const int nPadding = int(fmt.RowStride() - nRowBytes);
    if (!reader.Seek(fmt.nPixelOffset))
        return false;
    if (fmt.nBitCount == 24) {
        int nBandRows = 0;
        if (const std::unique_ptr<std::uint8_t[]> pBand = BgrBand(fmt, nBandRows))
            return DecodeBgrBands(reader, fmt, pBand.get(), nBandRows, pOut);
    }
    const CRowDecoder decoder(fmt);
    CColumnSink sink(pOut, fmt, false);

    for (int nRow = 0; nRow < nHeight; ++nRow) {
        COLORREF* pRow = sink.Row(nRow);
        int x = 0;
        for (qint64 nDone = 0; nDone < nRowBytes;) {
            const int nPiece = int(std::min<qint64>(nRowBytes - nDone, kPieceBytes));
            const std::uint8_t* p = reader.Take(nPiece);
            if (!p)
                return false;
            x = decoder.Decode(p, nPiece, x, pRow, sink.Step());
            nDone += nPiece;
        }
        // The last row's padding may be missing from the file.
        if (nRow + 1 < nHeight && !reader.Take(nPadding))
            return false;
    }
    sink.Finish();
    return true;
}
