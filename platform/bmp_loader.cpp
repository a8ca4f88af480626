#include "platform/bmp_loader.h"

#include "platform/bmp_decode.h"
#include "platform/bmp_format.h"
#include "platform/bmp_reader.h"

#include <algorithm>
#include <new>

EBmpLoadResult LoadBmp(QIODevice& dev, const CMemoryBudget& budget, CPaneBitmap& bmpOut)
{
    bmpOut.DeleteObject();
    // A pipe or a character device has no size to check the headers against, and may never
    // end; a BMP file is a regular file.
    if (!dev.isReadable() || dev.isSequential())
        return EBmpLoadResult::NotABitmap;

    CBmpReader reader(dev);
    CBmpFormat fmt;
    // The format check comes first: a file too short for the picture it claims is no bitmap,
    // however large the claim.
    if (!ParseBmpFormat(reader, fmt))
        return EBmpLoadResult::NotABitmap;
    if (!FitsMemoryBudget(fmt.PixelCount(), budget))
        return EBmpLoadResult::TooLarge;

    const std::size_t nPixels = std::size_t(fmt.PixelCount());
    // Comes black, as the run-length codes need: a pixel they skip stays black.
    CPixelBlock pBits = AllocatePixels(nPixels);
    if (!pBits)
        return EBmpLoadResult::TooLarge;
    if (fmt.encoding == EBmpEncoding::Rle8 || fmt.encoding == EBmpEncoding::Rle4) {
        DecodeBmpRle(reader, fmt, pBits.get());
    } else if (!DecodeBmpRows(reader, fmt, pBits.get())) {
        return EBmpLoadResult::NotABitmap;
    }
    bmpOut.Attach(std::move(pBits), fmt.nWidth, fmt.nHeight);
    return EBmpLoadResult::Ok;
}

bool ImageToPaneBitmap(const QImage& imgIn, CPaneBitmap& bmpOut)
{
    bmpOut.DeleteObject();
    const QImage img = imgIn.convertToFormat(QImage::Format_RGB32);
    if (img.isNull() && !imgIn.isNull())
        return false;

    const int w = img.width(), h = img.height();
    CPixelBlock pBits = AllocatePixels(std::size_t(w) * std::size_t(h));
    if (!pBits)
        return false;
    for (int y = 0; y < h; ++y) {
        const auto* pRow = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        COLORREF* pDst = pBits.get() + y;
        for (int x = 0; x < w; ++x)
            pDst[std::size_t(x) * std::size_t(h)] = QRgbToColorRef(pRow[x]);
    }
    bmpOut.Attach(std::move(pBits), w, h);
    return true;
}
