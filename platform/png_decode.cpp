#include "platform/png_decode.h"

#include "platform/bmp_column_sink.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstddef>
#include <memory>
#include <new>

namespace {
void ReadFromDevice(png_structp png, png_bytep pData, png_size_t nLength)
{
    auto* const pDev = static_cast<QIODevice*>(png_get_io_ptr(png));
    if (pDev->read(reinterpret_cast<char*>(pData), qint64(nLength)) != qint64(nLength))
        png_error(png, "the file ends early");
}

// Problems are not reported here: a file this reader gives up on goes to the general one.
void Quietly(png_structp, png_const_charp) {}
void GiveUp(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Frees the reader's structures whichever way the read ends.
class CPngReadStruct
{
public:
    CPngReadStruct()
    {
        m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, GiveUp, Quietly);
        if (m_png)
            m_info = png_create_info_struct(m_png);
    }
    ~CPngReadStruct() { png_destroy_read_struct(m_png ? &m_png : nullptr, m_info ? &m_info : nullptr, nullptr); }
    CPngReadStruct(const CPngReadStruct&) = delete;
    CPngReadStruct& operator=(const CPngReadStruct&) = delete;

    bool IsValid() const { return m_png && m_info; }
    png_structp Png() const { return m_png; }
    png_infop Info() const { return m_info; }

private:
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

// libpng leaves a failed call by a long jump back to the setjmp of its caller, so each call that
// can fail is made from a function of its own whose frame holds nothing to destroy.
bool ReadHeader(png_structp png, png_infop info)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    return true;
}

bool SetUpRows(png_structp png, png_infop info)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_packing(png);  // indices of 1, 2 or 4 bits to one byte each
    png_read_update_info(png, info);
    return true;
}

// How a row's bytes become colours.
enum class ERowKind { Grey, Rgb, Palette };

struct CRowJob {
    ERowKind kind = ERowKind::Rgb;
    int nWidth = 0, nHeight = 0;
    int nPaletteSize = 0;
    std::array<COLORREF, 256> aPalette{};
    png_bytep pRow = nullptr;  // one row as libpng gives it
    CColumnSink* pSink = nullptr;
};

// False when libpng gives up, or an index is past the end of the palette (the general reader
// decides what such a pixel shows).
bool ReadRows(png_structp png, const CRowJob& job)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    const png_bytep p = job.pRow;
    for (int y = 0; y < job.nHeight; ++y) {
        png_read_row(png, p, nullptr);
        COLORREF* pDst = job.pSink->Row(y);
        const std::size_t nStep = job.pSink->Step();
        switch (job.kind) {
        case ERowKind::Grey:
            for (int x = 0; x < job.nWidth; ++x, pDst += nStep)
                *pDst = COLORREF(p[x]) * 0x010101u;
            break;
        case ERowKind::Rgb:
            for (int x = 0; x < job.nWidth; ++x, pDst += nStep)
                *pDst = RGB(p[3 * x], p[3 * x + 1], p[3 * x + 2]);
            break;
        case ERowKind::Palette: {
            unsigned char nHighest = 0;
            for (int x = 0; x < job.nWidth; ++x, pDst += nStep) {
                nHighest = std::max(nHighest, p[x]);
                *pDst = job.aPalette[p[x]];
            }
            if (nHighest >= job.nPaletteSize)
                return false;
            break;
        }
        }
    }
    job.pSink->Finish();
    png_read_end(png, nullptr);
    return true;
}
} // namespace

bool ReadPlainPng(QIODevice& dev, const CMemoryBudget& budget, CPaneBitmap& bmpOut)
{
    bmpOut.DeleteObject();
    CPngReadStruct rs;
    if (!rs.IsValid())
        return false;
    png_structp png = rs.Png();
    png_infop info = rs.Info();
    png_set_read_fn(png, &dev, ReadFromDevice);
    if (!ReadHeader(png, info))
        return false;

    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    const int nDepth = png_get_bit_depth(png, info), nType = png_get_color_type(png, info);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE || png_get_valid(png, info, PNG_INFO_tRNS))
        return false;
    CRowJob job;
    if (nType == PNG_COLOR_TYPE_GRAY && nDepth == 8) {
        job.kind = ERowKind::Grey;
    } else if (nType == PNG_COLOR_TYPE_RGB && nDepth == 8) {
        job.kind = ERowKind::Rgb;
    } else if (nType == PNG_COLOR_TYPE_PALETTE && nDepth <= 8) {
        job.kind = ERowKind::Palette;
        png_colorp pPalette = nullptr;
        int nEntries = 0;
        if (!png_get_PLTE(png, info, &pPalette, &nEntries) || nEntries <= 0 || nEntries > 256)
            return false;
        job.nPaletteSize = nEntries;
        for (int i = 0; i < nEntries; ++i)
            job.aPalette[std::size_t(i)] = RGB(pPalette[i].red, pPalette[i].green, pPalette[i].blue);
    } else {
        return false;
    }
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu ||
        !FitsMemoryBudget(qint64(w) * qint64(h), budget))
        return false;
    if (!SetUpRows(png, info))
        return false;
    job.nWidth = int(w);
    job.nHeight = int(h);

    const std::size_t nRowBytes = png_get_rowbytes(png, info);
    if (nRowBytes < std::size_t(w) * (job.kind == ERowKind::Rgb ? 3 : 1))
        return false;
    std::unique_ptr<png_byte[]> pRow(new (std::nothrow) png_byte[nRowBytes]);
    CPixelBlock pBits = AllocatePixels(std::size_t(w) * std::size_t(h));
    if (!pRow || !pBits)
        return false;
    CColumnSink sink(pBits.get(), job.nWidth, job.nHeight, true, false);
    job.pRow = pRow.get();
    job.pSink = &sink;
    if (!ReadRows(png, job))
        return false;
    bmpOut.Attach(std::move(pBits), job.nWidth, job.nHeight);
    return true;
}
