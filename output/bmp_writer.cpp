#include "output/bmp_writer.h"

#include "platform/pane_bitmap.h"

#include <QIODevice>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

namespace {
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
    // memory, so the picture is read about once whatever its shape.
    const int nBandRows = int(std::clamp<std::size_t>((1u << 20) / nStride, 1, 64));
    std::unique_ptr<unsigned char[]> pBand(new (std::nothrow) unsigned char[nStride * std::size_t(nBandRows)]());
    if (!pBand)
        return false;
    for (int yEnd = nHeight; yEnd > 0; yEnd -= nBandRows) {
        const int yBegin = std::max(0, yEnd - nBandRows);
        const int nRows = yEnd - yBegin;
        for (int x = 0; x < nWidth; ++x) {
            const COLORREF* pColumn = bmp.Column(x);
            // Row y goes to line yEnd - 1 - y of the band: the band is written bottom row first.
            unsigned char* pOut = pBand.get() + std::size_t(x) * 3;
            for (int y = yEnd - 1; y >= yBegin; --y, pOut += nStride) {
                const COLORREF c = pColumn[y];  // 0x00BBGGRR; the file wants B, G, R
                pOut[0] = static_cast<unsigned char>(c >> 16);
                pOut[1] = static_cast<unsigned char>(c >> 8);
                pOut[2] = static_cast<unsigned char>(c);
            }
        }
        const qint64 nBytes = qint64(nStride) * nRows;
        if (dev.write(reinterpret_cast<const char*>(pBand.get()), nBytes) != nBytes)
            return false;
    }
    return true;
}
