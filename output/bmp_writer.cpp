#include "output/bmp_writer.h"

#include "platform/pane_bitmap.h"

#include <QIODevice>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {
// A band of rows as tall as a few hundred rows: the columns are then read in runs of a
// kilobyte or more, which the memory streams well; runs of a few cache lines from thousands of
// columns at a time kept the reads waiting (a whole run on 48 million pixels took about a
// quarter longer). The band itself stays within the last-level cache.
constexpr std::size_t kBandBytes = std::size_t(16) << 20;
constexpr std::size_t kMaxBandRows = 1024;

void PutLittle16(unsigned char* p, std::uint32_t n)
{
    p[0] = static_cast<unsigned char>(n);
    p[1] = static_cast<unsigned char>(n >> 8);
}

void PutLittle32(unsigned char* p, std::uint32_t n)
{
    PutLittle16(p, n);
    PutLittle16(p + 2, n >> 16);
}

// A colour 0x00BBGGRR as the file's three bytes B, G, R in the low 24 bits of a little-endian
// word.
inline std::uint32_t FileOrder(COLORREF c)
{
    return ((c >> 16) & 0xFFu) | (c & 0xFF00u) | ((c & 0xFFu) << 16);
}

// Four pixels as the file's 12 bytes at p, in two stores.
inline void PutFourPixels(unsigned char* p, COLORREF c0, COLORREF c1, COLORREF c2, COLORREF c3)
{
    const std::uint64_t v2 = FileOrder(c2);
    const std::uint64_t nLow = std::uint64_t(FileOrder(c0)) | (std::uint64_t(FileOrder(c1)) << 24) | (v2 << 48);
    const std::uint32_t nHigh = std::uint32_t(v2 >> 16) | (FileOrder(c3) << 8);
    std::memcpy(p, &nLow, 8);
    std::memcpy(p + 8, &nHigh, 4);
}
} // namespace

bool WritePaneBmp(const CPaneBitmap& bmp, QIODevice& dev)
{
    if (!bmp.HasBits() || bmp.Width() <= 0 || bmp.Height() <= 0)
        return false;
    const int nWidth = bmp.Width(), nHeight = bmp.Height();
    const std::size_t nStride = (std::size_t(nWidth) * 3 + 3) / 4 * 4;
    const std::uint64_t nImageBytes = std::uint64_t(nStride) * std::uint64_t(nHeight);
    if (nImageBytes + 54 > UINT32_MAX)
        return false;

    // The headers the image writer gives a 24-bit picture, with the resolution an image of
    // the pane would carry.
    const QImage imgKind(1, 1, QImage::Format_RGB32);
    unsigned char head[54] = {'B', 'M'};
    PutLittle32(head + 2, std::uint32_t(nImageBytes + 54));
    PutLittle32(head + 10, 54);
    PutLittle32(head + 14, 40);
    PutLittle32(head + 18, std::uint32_t(nWidth));
    PutLittle32(head + 22, std::uint32_t(nHeight));  // positive: the bottom row first
    PutLittle16(head + 26, 1);
    PutLittle16(head + 28, 24);
    PutLittle32(head + 34, std::uint32_t(nImageBytes));
    PutLittle32(head + 38, std::uint32_t(imgKind.dotsPerMeterX()));
    PutLittle32(head + 42, std::uint32_t(imgKind.dotsPerMeterY()));
    if (dev.write(reinterpret_cast<const char*>(head), 54) != 54)
        return false;

    // Bands of rows, from the bottom up: each column gives the band's rows from one run of its
    // memory, so the picture is read once whatever its shape. Four columns go across together,
    // so that each line of the band gets whole 12-byte pieces, not single bytes. The padding at
    // the end of each line is never written: the band comes zeroed.
    const int nBandRows = int(std::clamp<std::size_t>(kBandBytes / nStride, 1, kMaxBandRows));
    const CByteBlock pBand = AllocateZeroedBytes(nStride * std::size_t(nBandRows));
    if (!pBand)
        return false;
    const int nWhole = nWidth / 4 * 4;
    for (int yEnd = nHeight; yEnd > 0; yEnd -= nBandRows) {
        const int yBegin = std::max(0, yEnd - nBandRows);
        const int nRows = yEnd - yBegin;
        for (int x = 0; x < nWhole; x += 4) {
            const COLORREF* p0 = bmp.Column(x);
            const COLORREF* p1 = bmp.Column(x + 1);
            const COLORREF* p2 = bmp.Column(x + 2);
            const COLORREF* p3 = bmp.Column(x + 3);
            // Row y goes to line yEnd - 1 - y of the band: the band is written bottom row first.
            unsigned char* pOut = pBand.get() + std::size_t(x) * 3;
            for (int y = yEnd - 1; y >= yBegin; --y, pOut += nStride)
                PutFourPixels(pOut, p0[y], p1[y], p2[y], p3[y]);
        }
        for (int x = nWhole; x < nWidth; ++x) {
            const COLORREF* pColumn = bmp.Column(x);
            unsigned char* pOut = pBand.get() + std::size_t(x) * 3;
            for (int y = yEnd - 1; y >= yBegin; --y, pOut += nStride) {
                const std::uint32_t v = FileOrder(pColumn[y]);
                pOut[0] = static_cast<unsigned char>(v);
                pOut[1] = static_cast<unsigned char>(v >> 8);
                pOut[2] = static_cast<unsigned char>(v >> 16);
            }
        }
        const qint64 nBytes = qint64(nStride) * nRows;
        if (dev.write(reinterpret_cast<const char*>(pBand.get()), nBytes) != nBytes)
            return false;
    }
    return true;
}
