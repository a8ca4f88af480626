#include "platform/picture_loader.h"

#include "platform/bmp_loader.h"
#include "platform/jpeg_decode.h"
#include "platform/library_messages.h"
#include "platform/picture_extent.h"
#include "platform/png_decode.h"
#include "platform/pnm_decode.h"
#include "platform/tiff_decode.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <climits>
#include <memory>
#include <new>

namespace {
// What the library said about the last picture of this thread that it could not read.
thread_local QString t_strLibraryNote;

// Rows converted at a time: a band's rows are written out as short column runs, which keeps
// both the rows read and the columns written in the cache, and a converted band costs little.
constexpr int kBandRows = 32;

// Qt refuses on its own to allocate more than its allocation limit (in MiB). It is set to what
// the widest picture the readers make (8 bytes a pixel) costs at the pixel budget, so that the
// budget, not Qt's default, decides, and never to unlimited (0).
int AllocationLimitFor(qint64 nMaxPixels)
{
    constexpr qint64 kMiB = 1024 * 1024;
    const qint64 nMiB = (std::max<qint64>(nMaxPixels, 0) * 8 + kMiB - 1) / kMiB;
    return int(std::clamp<qint64>(nMiB, 1, INT_MAX));
}

// Deflate writes at least 2 bits for every 258 bytes it packs, so no PNG's pixel data shrinks
// more than 1032 times. A file smaller than its rows (a filter byte and the samples of each row)
// divided by that, with room to spare, cannot hold the picture its header claims: it is refused
// before Qt's reader reserves memory for the whole picture. Anything this does not understand is
// left to the reader.
constexpr qint64 kMostDeflateShrinks = 1100;

// The flags byte of an extended WebP file's VP8X chunk, and its flag for transparency.
constexpr int kWebPFlagsAt = 20;
constexpr char kWebPAlphaFlag = 0x10;

// dev is at the file's start.
bool PngFileCanHoldItsRows(QIODevice& dev)
{
    const QByteArray head = dev.peek(26);
    if (head.size() < 26 || head.mid(12, 4) != "IHDR")
        return true;
    const auto be32 = [&](int i) {
        return (qint64(uchar(head[i])) << 24) | (qint64(uchar(head[i + 1])) << 16) | (qint64(uchar(head[i + 2])) << 8) |
               qint64(uchar(head[i + 3]));
    };
    const qint64 w = be32(16), h = be32(20);
    const int nBitDepth = uchar(head[24]);
    int nChannels = 0;
    switch (uchar(head[25])) {
    case 0: nChannels = 1; break;  // grey
    case 2: nChannels = 3; break;  // RGB
    case 3: nChannels = 1; break;  // palette indices
    case 4: nChannels = 2; break;  // grey and alpha
    case 6: nChannels = 4; break;  // RGBA
    default: return true;
    }
    if (w <= 0 || h <= 0 || nBitDepth <= 0 || nBitDepth > 16)
        return true;
    // Both sizes are below 2^31 and a row has at most 8 bytes a pixel, so nothing overflows.
    const qint64 nRowBytes = 1 + (w * nChannels * nBitDepth + 7) / 8;
    return dev.size() >= nRowBytes * h / kMostDeflateShrinks;
}

bool IsDeep(QImage::Format fmt)
{
    switch (fmt) {
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_Grayscale16:
    case QImage::Format_BGR30:
    case QImage::Format_A2BGR30_Premultiplied:
    case QImage::Format_RGB30:
    case QImage::Format_A2RGB30_Premultiplied:
    case QImage::Format_RGBX16FPx4:
    case QImage::Format_RGBA16FPx4:
    case QImage::Format_RGBA16FPx4_Premultiplied:
    case QImage::Format_RGBX32FPx4:
    case QImage::Format_RGBA32FPx4:
    case QImage::Format_RGBA32FPx4_Premultiplied:
        return true;
    default:
        return false;
    }
}

constexpr std::int64_t kFull = 65535;

// One 16-bit channel to 8 bits, rounded to nearest: c / 65535 of 255.
int Round16(std::int64_t c)
{
    return int((c * 255 * 2 + kFull) / (2 * kFull));
}

// Channel c under alpha a (both 0..65535, c not premultiplied) over white, to 8 bits, rounded
// to nearest: 255 (c a + 65535 (65535 - a)) / 65535^2, exactly.
int OverWhite(std::int64_t c, std::int64_t a)
{
    const std::int64_t nNum = 255 * (c * a + kFull * (kFull - a));
    const std::int64_t nDen = kFull * kFull;
    return int((2 * nNum + nDen) / (2 * nDen));
}

// Channel c already premultiplied by alpha a, over white: c + (65535 - a), to 8 bits.
int PremultipliedOverWhite(std::int64_t c, std::int64_t a)
{
    return Round16(std::min(kFull, c + kFull - a));
}

// The rows y0 .. y0 + n - 1 of img as a picture of their own, sharing img's memory.
QImage Band(const QImage& img, int y0, int n)
{
    QImage band(img.constScanLine(y0), img.width(), n, img.bytesPerLine(), img.format());
    if (img.format() == QImage::Format_Indexed8 || img.format() == QImage::Format_Mono ||
        img.format() == QImage::Format_MonoLSB)
        band.setColorTable(img.colorTable());
    return band;
}
} // namespace

bool DecodedImageToPaneBitmap(const QImage& img, CPaneBitmap& bmpOut)
{
    bmpOut.DeleteObject();
    const int w = img.width(), h = img.height();
    CPixelBlock pBits = AllocatePixels(std::size_t(w) * std::size_t(h));
    if (!pBits)
        return false;

    // Pictures with alpha or more than 8 bits a channel are worked on at 16 bits a channel, so
    // that each pane value is rounded once; the rest at 8 bits, which is exact for them.
    const bool bAlpha = img.hasAlphaChannel();
    const bool bDeep = bAlpha || IsDeep(img.format());
    const bool bPremultiplied = bAlpha && img.pixelFormat().premultiplied() == QPixelFormat::Premultiplied;
    const QImage::Format fmtWork = !bDeep ? QImage::Format_RGB32
                                   : bPremultiplied ? QImage::Format_RGBA64_Premultiplied
                                                    : QImage::Format_RGBA64;
    for (int y0 = 0; y0 < h; y0 += kBandRows) {
        const int n = std::min(kBandRows, h - y0);
        QImage band = Band(img, y0, n);
        if (band.format() != fmtWork)
            band = band.convertToFormat(fmtWork);
        if (band.isNull())
            return false;
        for (int r = 0; r < n; ++r) {
            COLORREF* pDst = pBits.get() + y0 + r;
            if (!bDeep) {
                const auto* pRow = reinterpret_cast<const QRgb*>(band.constScanLine(r));
                for (int x = 0; x < w; ++x)
                    pDst[std::size_t(x) * std::size_t(h)] = QRgbToColorRef(pRow[x]);
                continue;
            }
            const auto* pRow = reinterpret_cast<const QRgba64*>(band.constScanLine(r));
            for (int x = 0; x < w; ++x) {
                const QRgba64 p = pRow[x];
                COLORREF c;
                if (!bAlpha)
                    c = RGB(Round16(p.red()), Round16(p.green()), Round16(p.blue()));
                else if (bPremultiplied)
                    c = RGB(PremultipliedOverWhite(p.red(), p.alpha()), PremultipliedOverWhite(p.green(), p.alpha()),
                            PremultipliedOverWhite(p.blue(), p.alpha()));
                else
                    c = RGB(OverWhite(p.red(), p.alpha()), OverWhite(p.green(), p.alpha()),
                            OverWhite(p.blue(), p.alpha()));
                pDst[std::size_t(x) * std::size_t(h)] = c;
            }
        }
    }
    bmpOut.Attach(std::move(pBits), w, h);
    return true;
}

EPictureLoadResult LoadWithQtReader(QIODevice& dev, EPictureKind kind, const CMemoryBudget& budget,
                                    CPaneBitmap& bmpOut)
{
    bmpOut.DeleteObject();
    t_strLibraryNote.clear();
    // What libpng and libtiff print goes into the reason for a failure, not onto the terminal.
    CLibraryMessages libraryMessages;
    const auto unreadable = [&libraryMessages] {
        t_strLibraryNote = libraryMessages.Text();
        return EPictureLoadResult::Unreadable;
    };
    const char* pszFormat = QtReaderFormat(kind);
    if (!pszFormat || !dev.isReadable() || dev.isSequential() || !dev.seek(0))
        return EPictureLoadResult::NotAPicture;
    // Without the reader's plugin (TIFF and WebP come as a package of their own) the file is
    // one this installation cannot read at all, not a damaged one.
    if (!QImageReader::supportedImageFormats().contains(QByteArray(pszFormat)))
        return EPictureLoadResult::NotAPicture;

    // Read from the header while the device is still at its start.
    const bool bCanHold = kind != EPictureKind::Png || PngFileCanHoldItsRows(dev);
    CPictureExtent extent;
    const bool bExtent = ReadPictureExtent(dev, extent) && extent.kind == kind;
    if (!dev.seek(0))
        return EPictureLoadResult::Unreadable;
    // Qt's reader for an animation allocates its canvas as soon as it looks at the file, so a
    // canvas larger than its frame is weighed before any reader sees it.
    if (bExtent && !extent.FrameCoversCanvas() && WeighPictureExtent(extent, budget) != EPictureLoadResult::Ok)
        return EPictureLoadResult::TooLarge;
    if (bExtent && kind == EPictureKind::WebP && !extent.FrameCoversCanvas()) {
        // An animation declared opaque gets the canvas around its first frame as the allocator
        // left it (measured with Qt 6.4: whatever that memory held before); declared
        // transparent, the canvas starts clear, which shows as white, and the frame itself
        // comes out the same. So the reader is given the file with that flag set.
        QByteArray bytes = dev.readAll();
        if (bytes.size() > kWebPFlagsAt && !(bytes[kWebPFlagsAt] & kWebPAlphaFlag)) {
            bytes[kWebPFlagsAt] = char(bytes[kWebPFlagsAt] | kWebPAlphaFlag);
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            return LoadWithQtReader(buffer, kind, budget, bmpOut);
        }
        if (!dev.seek(0))
            return EPictureLoadResult::Unreadable;
    }

    QImageReader::setAllocationLimit(AllocationLimitFor(budget.nMaxPixels));
    QImageReader reader(&dev, pszFormat);
    // The kind was told from the content: no other reader gets a say.
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return unreadable();
    // The header's size, before a single pixel is decoded. What the reader reports may be less
    // than it allocates (a GIF's first frame on a larger screen), so the budget weighs the
    // canvas the program reads from the header itself as well.
    QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return unreadable();
    if (bExtent) {
        if (WeighPictureExtent(extent, budget) != EPictureLoadResult::Ok)
            return EPictureLoadResult::TooLarge;
        if (qint64(extent.canvas.width()) * extent.canvas.height() > qint64(size.width()) * size.height())
            size = extent.canvas;
    }
    if (!FitsMemoryBudget(qint64(size.width()) * qint64(size.height()), budget))
        return EPictureLoadResult::TooLarge;
    if (!bCanHold)
        return unreadable();
    if (kind == EPictureKind::Png || kind == EPictureKind::Jpeg || kind == EPictureKind::Tiff) {
        if (!dev.seek(0))
            return EPictureLoadResult::Unreadable;
        const bool bRead = kind == EPictureKind::Png    ? ReadPlainPng(dev, budget, bmpOut)
                           : kind == EPictureKind::Jpeg ? ReadPlainJpeg(dev, budget, bmpOut)
                                                        : ReadPlainTiff(dev, budget, bmpOut);
        if (bRead)
            return EPictureLoadResult::Ok;
        // Any other PNG, JPEG or TIFF, and a file read only part of the way, is the Qt reader's
        // to judge.
        if (!dev.seek(0))
            return EPictureLoadResult::Unreadable;
        reader.setDevice(&dev);
    }

    QImage img;
    // A reader that fails may still hand back a picture, with rows it never wrote (measured:
    // a cut-off PNG); only a read that succeeded is shown.
    if (!reader.read(&img) || img.isNull()) {
        // A reader says the same when it could not get memory for the picture; that is no
        // fault of the file. (The probe's pages are never touched, so it costs no memory.)
        const QImage probe(size, QImage::Format_ARGB32);
        return probe.isNull() ? EPictureLoadResult::TooLarge : unreadable();
    }
    if (qint64(img.width()) * qint64(img.height()) > budget.nMaxPixels)
        return EPictureLoadResult::TooLarge;
    if (!DecodedImageToPaneBitmap(img, bmpOut))
        return EPictureLoadResult::TooLarge;
    return EPictureLoadResult::Ok;
}

EPictureLoadResult LoadPicture(QIODevice& dev, const CMemoryBudget& budget, CPaneBitmap& bmpOut)
{
    bmpOut.DeleteObject();
    // A pipe or a character device has no size to check headers against and may never end.
    if (!dev.isReadable() || dev.isSequential())
        return EPictureLoadResult::NotAPicture;
    switch (const EPictureKind kind = SniffPictureKind(dev)) {
    case EPictureKind::Unknown:
        return EPictureLoadResult::NotAPicture;
    case EPictureKind::Bmp:
        switch (LoadBmp(dev, budget, bmpOut)) {
        case EBmpLoadResult::Ok: return EPictureLoadResult::Ok;
        case EBmpLoadResult::NotABitmap: return EPictureLoadResult::NotAPicture;
        case EBmpLoadResult::TooLarge: return EPictureLoadResult::TooLarge;
        }
        return EPictureLoadResult::NotAPicture;
    case EPictureKind::Pnm:
        return LoadPnm(dev, budget, bmpOut);
    default:
        return LoadWithQtReader(dev, kind, budget, bmpOut);
    }
}

QString LibraryNoteOfLastLoad()
{
    return t_strLibraryNote;
}
