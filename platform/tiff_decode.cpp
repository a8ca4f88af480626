#include "platform/tiff_decode.h"

#include "platform/bmp_column_sink.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace {
// --- The file, through the device ---------------------------------------------------------------

QIODevice* Device(thandle_t h)
{
    return static_cast<QIODevice*>(h);
}

tmsize_t ReadProc(thandle_t h, void* pData, tmsize_t n)
{
    const qint64 nGot = Device(h)->read(static_cast<char*>(pData), qint64(n));
    return tmsize_t(std::max<qint64>(nGot, -1));
}

tmsize_t WriteProc(thandle_t, void*, tmsize_t)
{
    return -1;  // read only
}

toff_t SeekProc(thandle_t h, toff_t nOffset, int nWhence)
{
    QIODevice* const pDev = Device(h);
    qint64 nPos = qint64(nOffset);
    if (nWhence == SEEK_CUR)
        nPos += pDev->pos();
    else if (nWhence == SEEK_END)
        nPos += pDev->size();
    // Past the end is allowed (as for a file); the next read there gets nothing.
    if (nPos < 0 || (nPos <= pDev->size() && !pDev->seek(nPos)))
        return toff_t(-1);
    if (nPos > pDev->size())
        pDev->seek(pDev->size());
    return toff_t(nPos);
}

int CloseProc(thandle_t)
{
    return 0;  // the device belongs to the caller
}

toff_t SizeProc(thandle_t h)
{
    return toff_t(Device(h)->size());
}

int NoMap(thandle_t, void**, toff_t*)
{
    return 0;
}

void NoUnmap(thandle_t, void*, toff_t) {}

// Anything libtiff reports, error or warning, sends the file to the general reader; nothing is
// printed.
int NoteComplaint(TIFF*, void* pData, const char*, const char*, va_list)
{
    *static_cast<bool*>(pData) = true;
    return 1;
}

// Opens and closes the file whichever way the read ends.
class CTiffFile
{
public:
    explicit CTiffFile(QIODevice& dev)
    {
        TIFFOpenOptions* pOptions = TIFFOpenOptionsAlloc();
        if (!pOptions)
            return;
        TIFFOpenOptionsSetErrorHandlerExtR(pOptions, NoteComplaint, &m_bComplained);
        TIFFOpenOptionsSetWarningHandlerExtR(pOptions, NoteComplaint, &m_bComplained);
        // "m": no memory mapping, every byte comes through the device.
        m_pTiff = TIFFClientOpenExt("picture", "rm", &dev, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
                                    NoMap, NoUnmap, pOptions);
        TIFFOpenOptionsFree(pOptions);
    }
    ~CTiffFile()
    {
        if (m_pTiff)
            TIFFClose(m_pTiff);
    }
    CTiffFile(const CTiffFile&) = delete;
    CTiffFile& operator=(const CTiffFile&) = delete;

    TIFF* Tiff() const { return m_pTiff; }
    bool Complained() const { return m_bComplained; }

private:
    TIFF* m_pTiff = nullptr;
    bool m_bComplained = false;
};

// --- What the file holds ------------------------------------------------------------------------

struct CTiffLayout {
    int nWidth = 0, nHeight = 0;
    bool bGrey = false;  // one sample a pixel; otherwise R, G, B
    int nSamples = 3;
};

template <class T>
T Defaulted(TIFF* pTiff, ttag_t nTag)
{
    T v{};
    TIFFGetFieldDefaulted(pTiff, nTag, &v);
    return v;
}

bool IsPlainCompression(std::uint16_t nCompression)
{
    switch (nCompression) {
    case COMPRESSION_NONE:
    case COMPRESSION_LZW:
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE:
    case COMPRESSION_PACKBITS:
        return TIFFIsCODECConfigured(nCompression) != 0;
    default:
        return false;
    }
}

// False for every file the general reader is to judge.
bool ReadLayout(TIFF* pTiff, CTiffLayout& layout)
{
    std::uint32_t nWidth = 0, nHeight = 0;
    std::uint16_t nPhotometric = 0;
    if (!TIFFGetField(pTiff, TIFFTAG_IMAGEWIDTH, &nWidth) || !TIFFGetField(pTiff, TIFFTAG_IMAGELENGTH, &nHeight) ||
        !TIFFGetField(pTiff, TIFFTAG_PHOTOMETRIC, &nPhotometric))
        return false;
    if (nWidth == 0 || nHeight == 0 || nWidth > 0x7FFFFFFFu || nHeight > 0x7FFFFFFFu)
        return false;
    const auto nBits = Defaulted<std::uint16_t>(pTiff, TIFFTAG_BITSPERSAMPLE);
    const auto nSamples = Defaulted<std::uint16_t>(pTiff, TIFFTAG_SAMPLESPERPIXEL);
    const auto nFormat = Defaulted<std::uint16_t>(pTiff, TIFFTAG_SAMPLEFORMAT);
    const auto nPlanar = Defaulted<std::uint16_t>(pTiff, TIFFTAG_PLANARCONFIG);
    const auto nOrientation = Defaulted<std::uint16_t>(pTiff, TIFFTAG_ORIENTATION);
    const auto nCompression = Defaulted<std::uint16_t>(pTiff, TIFFTAG_COMPRESSION);
    std::uint16_t nExtra = 0;
    std::uint16_t* pExtraKinds = nullptr;
    TIFFGetFieldDefaulted(pTiff, TIFFTAG_EXTRASAMPLES, &nExtra, &pExtraKinds);
    if (nBits != 8 || nFormat != SAMPLEFORMAT_UINT || nPlanar != PLANARCONFIG_CONTIG || nExtra != 0 ||
        nOrientation != ORIENTATION_TOPLEFT || !IsPlainCompression(nCompression))
        return false;
    if (nPhotometric == PHOTOMETRIC_MINISBLACK && nSamples == 1)
        layout.bGrey = true;
    else if (nPhotometric == PHOTOMETRIC_RGB && nSamples == 3)
        layout.bGrey = false;
    else
        return false;
    layout.nWidth = int(nWidth);
    layout.nHeight = int(nHeight);
    layout.nSamples = nSamples;
    return true;
}

// --- The rows -----------------------------------------------------------------------------------

// One row of nWidth pixels at p (nSamples bytes each) into the sink's row y.
void PutRow(const CTiffLayout& layout, const std::uint8_t* p, CColumnSink& sink, int y)
{
    COLORREF* pDst = sink.Row(y);
    const std::size_t nStep = sink.Step();
    if (layout.bGrey) {
        for (int x = 0; x < layout.nWidth; ++x, pDst += nStep)
            *pDst = COLORREF(p[x]) * 0x010101u;
    } else {
        for (int x = 0; x < layout.nWidth; ++x, pDst += nStep)
            *pDst = RGB(p[3 * x], p[3 * x + 1], p[3 * x + 2]);
    }
}

// Strips are read a row at a time: libtiff decodes a strip as its rows are asked for, so a
// picture stored as one strip needs no buffer of its size.
bool ReadStrips(TIFF* pTiff, const CTiffLayout& layout, CColumnSink& sink)
{
    const tmsize_t nRowBytes = tmsize_t(layout.nWidth) * layout.nSamples;
    if (TIFFScanlineSize(pTiff) != nRowBytes)
        return false;
    std::unique_ptr<std::uint8_t[]> pRow(new (std::nothrow) std::uint8_t[std::size_t(nRowBytes)]);
    if (!pRow)
        return false;
    for (int y = 0; y < layout.nHeight; ++y) {
        if (TIFFReadScanline(pTiff, pRow.get(), std::uint32_t(y), 0) < 0)
            return false;
        PutRow(layout, pRow.get(), sink, y);
    }
    return true;
}

// A row of tiles at a time: their rows are put side by side, then go to the sink. Tiles so tall
// that a row of them would take more than this are left to the general reader.
constexpr tmsize_t kMostTileBandBytes = tmsize_t(64) << 20;

bool ReadTiles(TIFF* pTiff, const CTiffLayout& layout, CColumnSink& sink)
{
    std::uint32_t nTileWidth = 0, nTileHeight = 0;
    if (!TIFFGetField(pTiff, TIFFTAG_TILEWIDTH, &nTileWidth) || !TIFFGetField(pTiff, TIFFTAG_TILELENGTH, &nTileHeight) ||
        nTileWidth == 0 || nTileHeight == 0 || nTileWidth > 0x10000u || nTileHeight > 0x10000u)
        return false;
    const tmsize_t nTileRowBytes = tmsize_t(nTileWidth) * layout.nSamples;
    const tmsize_t nTileBytes = nTileRowBytes * tmsize_t(nTileHeight);
    if (TIFFTileSize(pTiff) != nTileBytes)
        return false;
    const int nAcross = int((std::uint32_t(layout.nWidth) + nTileWidth - 1) / nTileWidth);
    // The band: nTileHeight rows of every tile across, row by row.
    const tmsize_t nBandRowBytes = nTileRowBytes * nAcross;
    if (nBandRowBytes * tmsize_t(nTileHeight) > kMostTileBandBytes)
        return false;
    std::unique_ptr<std::uint8_t[]> pTile(new (std::nothrow) std::uint8_t[std::size_t(nTileBytes)]);
    std::unique_ptr<std::uint8_t[]> pBand(new (std::nothrow) std::uint8_t[std::size_t(nBandRowBytes) * nTileHeight]);
    if (!pTile || !pBand)
        return false;
    for (int y0 = 0; y0 < layout.nHeight; y0 += int(nTileHeight)) {
        const int nRows = std::min(int(nTileHeight), layout.nHeight - y0);
        for (int t = 0; t < nAcross; ++t) {
            const std::uint32_t x0 = std::uint32_t(t) * nTileWidth;
            if (TIFFReadEncodedTile(pTiff, TIFFComputeTile(pTiff, x0, std::uint32_t(y0), 0, 0), pTile.get(),
                                    nTileBytes) != nTileBytes)
                return false;
            for (int r = 0; r < nRows; ++r)
                std::copy_n(pTile.get() + nTileRowBytes * r, nTileRowBytes,
                            pBand.get() + nBandRowBytes * r + nTileRowBytes * t);
        }
        for (int r = 0; r < nRows; ++r)
            PutRow(layout, pBand.get() + nBandRowBytes * r, sink, y0 + r);
    }
    return true;
}
} // namespace

bool ReadPlainTiff(QIODevice& dev, const CMemoryBudget& budget, CPaneBitmap& bmpOut)
{
    bmpOut.DeleteObject();
    if (!dev.isReadable() || dev.isSequential() || !dev.seek(0))
        return false;
    CTiffFile file(dev);
    TIFF* const pTiff = file.Tiff();
    CTiffLayout layout;
    if (!pTiff || file.Complained() || !ReadLayout(pTiff, layout) ||
        !FitsMemoryBudget(qint64(layout.nWidth) * qint64(layout.nHeight), budget))
        return false;
    CPixelBlock pBits = AllocatePixels(std::size_t(layout.nWidth) * std::size_t(layout.nHeight));
    if (!pBits)
        return false;
    CColumnSink sink(pBits.get(), layout.nWidth, layout.nHeight, true, false);
    const bool bTiled = TIFFIsTiled(pTiff) != 0;
    // The general reader refuses some uncompressed tiles that libtiff reads (16 x 16 RGB tiles),
    // so those files are its to judge.
    if (bTiled && Defaulted<std::uint16_t>(pTiff, TIFFTAG_COMPRESSION) == COMPRESSION_NONE)
        return false;
    // It refuses as well a tiled picture smaller in bytes than one of its tiles, as it holds the
    // picture (4 bytes a colour pixel, grey rows padded to 4 bytes): a picture narrower and
    // shorter than a tile, say. Those stay its to judge, so they open as they always did.
    const qint64 nDecodedRowBytes =
        layout.bGrey ? (qint64(layout.nWidth) + 3) / 4 * 4 : qint64(layout.nWidth) * 4;
    if (bTiled && qint64(TIFFTileSize(pTiff)) > nDecodedRowBytes * layout.nHeight)
        return false;
    if (!(bTiled ? ReadTiles(pTiff, layout, sink) : ReadStrips(pTiff, layout, sink)))
        return false;
    sink.Finish();
    if (file.Complained())
        return false;
    bmpOut.Attach(std::move(pBits), layout.nWidth, layout.nHeight);
    return true;
}
