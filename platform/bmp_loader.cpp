#include "platform/bmp_loader.h"

#include <QImageReader>

BmpLoadResult LoadBmp(QIODevice& dev, qint64 nMaxPixels, CPaneBitmap& bmpOut)
{
    bmpOut.DeleteObject();

    QImageReader reader(&dev, "bmp");
    reader.setAutoDetectImageFormat(false);  // content of any other format is refused
    reader.setAllocationLimit(0);            // the pixel budget below is ours to enforce
    if (!reader.canRead())
        return BmpLoadResult::NotABitmap;
    const QSize size = reader.size();
    if (!size.isValid())
        return BmpLoadResult::NotABitmap;
    if (qint64(size.width()) * qint64(size.height()) > nMaxPixels)
        return BmpLoadResult::TooLarge;

    QImage img;
    if (!reader.read(&img) || img.isNull())
        return BmpLoadResult::NotABitmap;
    return ImageToPaneBitmap(img, bmpOut) ? BmpLoadResult::Ok : BmpLoadResult::TooLarge;
}

bool ImageToPaneBitmap(const QImage& imgIn, CPaneBitmap& bmpOut)
{
    bmpOut.DeleteObject();
    const QImage img = imgIn.convertToFormat(QImage::Format_RGB32);
    if (img.isNull() && !imgIn.isNull())
        return false;

    const int w = img.width(), h = img.height();
    std::unique_ptr<COLORREF[]> pBits(new (std::nothrow) COLORREF[std::size_t(w) * std::size_t(h)]);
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
