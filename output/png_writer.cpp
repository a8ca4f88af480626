#include "output/png_writer.h"

#include <QIODevice>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace {
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr unsigned char kFilterSub = 1;

void PutBig32(unsigned char* p, std::uint32_t n)
{
    p[0] = static_cast<unsigned char>(n >> 24);
    p[1] = static_cast<unsigned char>(n >> 16);
    p[2] = static_cast<unsigned char>(n >> 8);
    p[3] = static_cast<unsigned char>(n);
}

// One chunk whose data is the concatenation of the given parts.
bool WriteChunk(QIODevice& dev, const char* pszType, std::initializer_list<std::pair<const unsigned char*, std::size_t>> parts)
{
    std::size_t nLength = 0;
    for (const auto& part : parts)
        nLength += part.second;
    unsigned char head[8];
    PutBig32(head, static_cast<std::uint32_t>(nLength));
    std::memcpy(head + 4, pszType, 4);
    uLong nCrc = crc32(0L, head + 4, 4);
    if (dev.write(reinterpret_cast<const char*>(head), 8) != 8)
        return false;
    for (const auto& part : parts) {
        // crc32 and write both take lengths that may be narrower than size_t.
        for (std::size_t nDone = 0; nDone < part.second;) {
            const std::size_t n = std::min<std::size_t>(part.second - nDone, std::size_t(1) << 30);
            nCrc = crc32(nCrc, part.first + nDone, static_cast<uInt>(n));
            if (dev.write(reinterpret_cast<const char*>(part.first + nDone), qint64(n)) != qint64(n))
                return false;
            nDone += n;
        }
    }
    unsigned char tail[4];
    PutBig32(tail, static_cast<std::uint32_t>(nCrc));
    return dev.write(reinterpret_cast<const char*>(tail), 4) == 4;
}

// One band of rows compressed on its own: a run of deflate blocks that ends on a byte boundary
// (a sync flush), so that the bands laid end to end are one stream; the last band closes it.
struct CBand {
    int nFirstRow = 0;
    int nRows = 0;
    std::unique_ptr<unsigned char[]> pData;
    std::size_t nSize = 0;
    uLong nAdler = 1;        // of the band's filtered bytes
    std::size_t nRaw = 0;    // how many filtered bytes the band holds
    bool bOk = false;
};

// Row y as PNG wants it: the filter type, then each byte minus the same component of the pixel
// to its left.
void FilterRow(const QRgb* pRow, int nWidth, unsigned char* pRgb, unsigned char* pOut)
{
    for (int x = 0; x < nWidth; ++x) {
        pRgb[3 * x] = static_cast<unsigned char>(qRed(pRow[x]));
        pRgb[3 * x + 1] = static_cast<unsigned char>(qGreen(pRow[x]));
        pRgb[3 * x + 2] = static_cast<unsigned char>(qBlue(pRow[x]));
    }
    pOut[0] = kFilterSub;
    std::memcpy(pOut + 1, pRgb, 3);
    const std::size_t n = std::size_t(nWidth) * 3;
    for (std::size_t i = 3; i < n; ++i)
        pOut[1 + i] = static_cast<unsigned char>(pRgb[i] - pRgb[i - 3]);
}

void CompressBand(const QImage& img, const CPngOptions& options, bool bLast, CBand& band)
{
    const int nWidth = img.width();
    const std::size_t nStride = std::size_t(nWidth) * 3 + 1;
    // Rows are filtered a few at a time into a buffer that stays in cache.
    const int nChunkRows = std::max(1, int((256 * 1024) / nStride));
    // Runs on a worker thread, where a failed allocation must not throw: it fails the band.
    std::unique_ptr<unsigned char[]> pFiltered(new (std::nothrow) unsigned char[nStride * std::size_t(nChunkRows)]);
    std::unique_ptr<unsigned char[]> pRgb(new (std::nothrow) unsigned char[nStride]);

    z_stream zs{};
    if (deflateInit2(&zs, options.nLevel, Z_DEFLATED, -15, 8, options.nStrategy) != Z_OK)
        return;
    band.nRaw = nStride * std::size_t(band.nRows);
    // Room for the worst case, allocated but not touched: only what is written costs memory.
    const std::size_t nBound = deflateBound(&zs, uLong(band.nRaw)) + 16;
    band.pData.reset(new (std::nothrow) unsigned char[nBound]);
    if (!band.pData || !pFiltered || !pRgb) {
        deflateEnd(&zs);
        return;
    }
    zs.next_out = band.pData.get();
    bool bOk = true;
    for (int y0 = 0; y0 < band.nRows && bOk; y0 += nChunkRows) {
        const int nRows = std::min(nChunkRows, band.nRows - y0);
        for (int r = 0; r < nRows; ++r)
            FilterRow(reinterpret_cast<const QRgb*>(img.constScanLine(band.nFirstRow + y0 + r)), nWidth,
                      pRgb.get(), pFiltered.get() + nStride * std::size_t(r));
        const std::size_t nBytes = nStride * std::size_t(nRows);
        band.nAdler = adler32_z(band.nAdler, pFiltered.get(), nBytes);
        zs.next_in = pFiltered.get();
        zs.avail_in = uInt(nBytes);
        const bool bEnd = y0 + nRows == band.nRows;
        const int nFlush = !bEnd ? Z_NO_FLUSH : bLast ? Z_FINISH : Z_SYNC_FLUSH;
        zs.avail_out = uInt(std::min<std::size_t>(nBound - std::size_t(zs.next_out - band.pData.get()), 1u << 30));
        const int nResult = deflate(&zs, nFlush);
        bOk = zs.avail_in == 0 && (nFlush == Z_FINISH ? nResult == Z_STREAM_END : nResult == Z_OK);
    }
    band.nSize = std::size_t(zs.next_out - band.pData.get());
    deflateEnd(&zs);
    band.bOk = bOk;
}
} // namespace

bool CanWritePng(const QImage& img)
{
    return img.format() == QImage::Format_RGB32 && img.width() > 0 && img.height() > 0;
}

bool WritePng(const QImage& img, QIODevice& dev, const CPngOptions& options)
{
    if (!CanWritePng(img))
        return false;
    const int nWidth = img.width(), nHeight = img.height();

    int nThreads = options.nThreads > 0 ? options.nThreads
                                        : std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
    // A few bands a thread, so that one slow band (a busy part of the picture) does not hold
    // the others up, but not so many that the fresh start of each band costs compression.
    int nBandRows = options.nBandRows > 0 ? options.nBandRows : (nHeight + nThreads * 4 - 1) / (nThreads * 4);
    nBandRows = std::max(nBandRows, 16);
    // Short of memory the writer fails, as it does when a band cannot get its buffers.
    std::vector<CBand> bands;
    std::vector<std::thread> threads;
    try {
        bands.resize(std::size_t((nHeight + nBandRows - 1) / nBandRows));
        threads.reserve(std::size_t(std::max(nThreads - 1, 0)));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (std::size_t b = 0; b < bands.size(); ++b) {
        bands[b].nFirstRow = int(b) * nBandRows;
        bands[b].nRows = std::min(nBandRows, nHeight - bands[b].nFirstRow);
    }
    nThreads = std::min<int>(nThreads, int(bands.size()));

    std::atomic<std::size_t> nNext{0};
    const auto work = [&] {
        for (std::size_t b; (b = nNext.fetch_add(1)) < bands.size();)
            CompressBand(img, options, b + 1 == bands.size(), bands[b]);
    };
    // A thread the system cannot start (no memory for its stack) is done without: the threads
    // there are take its bands.
    for (int t = 1; t < nThreads; ++t) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (std::thread& th : threads)
        th.join();

    uLong nAdler = 1;
    for (const CBand& band : bands) {
        if (!band.bOk)
            return false;
        nAdler = adler32_combine(nAdler, band.nAdler, z_off_t(band.nRaw));
    }

    unsigned char ihdr[13];
    PutBig32(ihdr, std::uint32_t(nWidth));
    PutBig32(ihdr + 4, std::uint32_t(nHeight));
    ihdr[8] = 8;   // bits a component
    ihdr[9] = 2;   // RGB
    ihdr[10] = 0;  // deflate
    ihdr[11] = 0;  // adaptive filtering (each row names its filter)
    ihdr[12] = 0;  // not interlaced
    if (dev.write(reinterpret_cast<const char*>(kSignature), 8) != 8 || !WriteChunk(dev, "IHDR", {{ihdr, 13}}))
        return false;
    if (img.dotsPerMeterX() > 0 && img.dotsPerMeterY() > 0) {
        unsigned char phys[9];
        PutBig32(phys, std::uint32_t(img.dotsPerMeterX()));
        PutBig32(phys + 4, std::uint32_t(img.dotsPerMeterY()));
        phys[8] = 1;  // per metre
        if (!WriteChunk(dev, "pHYs", {{phys, 9}}))
            return false;
    }
    // The zlib header (deflate, 32 KiB window, fastest) starts the first band's chunk and the
    // checksum of all the filtered bytes ends the last one.
    const unsigned char zlibHead[2] = {0x78, 0x01};
    unsigned char adler[4];
    PutBig32(adler, std::uint32_t(nAdler));
    // A chunk holds less than 2 GiB: a band that compressed to more goes out in pieces.
    constexpr std::size_t kPiece = std::size_t(1) << 30;
    for (std::size_t b = 0; b < bands.size(); ++b) {
        const CBand& band = bands[b];
        std::size_t nAt = 0;
        do {
            const std::size_t n = std::min(kPiece, band.nSize - nAt);
            const bool bFirst = b == 0 && nAt == 0, bLast = b + 1 == bands.size() && nAt + n == band.nSize;
            if (!WriteChunk(dev, "IDAT", {{zlibHead, bFirst ? 2 : 0}, {band.pData.get() + nAt, n}, {adler, bLast ? 4 : 0}}))
                return false;
            nAt += n;
        } while (nAt < band.nSize);
        bands[b].pData.reset();
    }
    return WriteChunk(dev, "IEND", {});
}
