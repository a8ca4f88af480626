#include "output/bmp_writer.h"

#include "platform/pane_bitmap.h"
#include "platform/pixel_transpose.h"

#include <QIODevice>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <thread>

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
    // memory, so the picture is read once whatever its shape. The padding at the end of each
    // line is never written: the bands come zeroed. Two bands take turns, so that the next is
    // made on a thread of its own while the device takes the one before.
    const int nBandRows = int(std::clamp<std::size_t>(kBandBytes / nStride, 1, kMaxBandRows));
    const int nBands = (nHeight + nBandRows - 1) / nBandRows;
    const CByteBlock apBand[2] = {AllocateZeroedBytes(nStride * std::size_t(nBandRows)),
                                  nBands > 1 ? AllocateZeroedBytes(nStride * std::size_t(nBandRows)) : CByteBlock()};
    if (!apBand[0] || (nBands > 1 && !apBand[1]))
        return false;
    // Band k holds rows yBegin .. yEnd - 1 counted from the top, yEnd = H - k * nBandRows.
    const auto bandRows = [&](int k) { return std::min(nBandRows, nHeight - k * nBandRows); };
    const auto makeBand = [&](int k) {
        const int yEnd = nHeight - k * nBandRows, nRows = bandRows(k);
        // Row y goes to line yEnd - 1 - y of the band: the band is written bottom row first.
        unsigned char* const pBand = apBand[k % 2].get();
        ColumnsToBgrRows(bmp.Column(0) + (yEnd - nRows), std::size_t(nHeight), nRows, nWidth,
                         pBand + std::size_t(nRows - 1) * nStride, -std::ptrdiff_t(nStride));
    };
    makeBand(0);
    for (int k = 0; k < nBands; ++k) {
        std::thread next;
        if (k + 1 < nBands) {
            try {
                next = std::thread(makeBand, k + 1);
            } catch (const std::system_error&) {
                // No thread to be had: the band is made here once this one is written.
            }
        }
        const qint64 nBytes = qint64(nStride) * bandRows(k);
        const bool bWritten = dev.write(reinterpret_cast<const char*>(apBand[k % 2].get()), nBytes) == nBytes;
        if (next.joinable())
            next.join();
        else if (bWritten && k + 1 < nBands)
            makeBand(k + 1);
        if (!bWritten)
            return false;
    }
    return true;
}
