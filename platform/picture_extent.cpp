#include "platform/picture_extent.h"

#include "platform/bmp_format.h"
#include "platform/bmp_reader.h"
#include "platform/pnm_decode.h"

#include <QImageReader>

#include <cstring>

namespace {
// A canvas this large that its first frame fills less than a sixteenth of is refused. Cutting
// such a picture down to its frame instead would change what an ordinary GIF or animation with
// a small first frame shows today (its offset and background), and Qt's readers always fill the
// whole canvas, so the program would have to rewrite the file to get there; a canvas that is
// nothing but background is no picture worth gigabytes, so the program says it is too large, at
// once and before anything is allocated. Below this size every canvas is taken as it stands.
constexpr qint64 kLargestSparseCanvas = qint64(1) << 22;  // 2048 x 2048
constexpr qint64 kLeastFrameShare = 16;

qint64 Area(const QSize& size)
{
    return qint64(size.width()) * qint64(size.height());
}

unsigned Le(const std::uint8_t* p, int nBytes)
{
    unsigned v = 0;
    for (int i = nBytes - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

unsigned Be32(const std::uint8_t* p)
{
    return unsigned(p[0]) << 24 | unsigned(p[1]) << 16 | unsigned(p[2]) << 8 | p[3];
}

// The size Qt's reader for kind reports, which for a still picture is what it allocates.
QSize QtReaderSize(QIODevice& dev, EPictureKind kind)
{
    const char* pszFormat = QtReaderFormat(kind);
    if (!pszFormat || !QImageReader::supportedImageFormats().contains(QByteArray(pszFormat)) || !dev.seek(0))
        return {};
    QImageReader reader(&dev, pszFormat);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.canRead() ? reader.size() : QSize();
    dev.seek(0);
    return size;
}

// The logical screen, which Qt's reader allocates whole (a side of 0 is the frame's far edge),
// and the first image's rectangle.
bool ReadGifExtent(CBmpReader& reader, CPictureExtent& extent)
{
    const std::uint8_t* p = reader.Seek(0) ? reader.Take(13) : nullptr;
    if (!p)
        return false;
    const int nScreenW = int(Le(p + 6, 2)), nScreenH = int(Le(p + 8, 2));
    const unsigned nFlags = p[10];
    if ((nFlags & 0x80) && !reader.Skip(3 * (2 << (nFlags & 7))))
        return false;
    for (;;) {
        const int nIntroducer = reader.Byte();
        if (nIntroducer == 0x2C) {
            const std::uint8_t* pDesc = reader.Take(8);
            if (!pDesc)
                return false;
            const int nLeft = int(Le(pDesc, 2)), nTop = int(Le(pDesc + 2, 2));
            const int w = int(Le(pDesc + 4, 2)), h = int(Le(pDesc + 6, 2));
            extent.frame = QSize(w, h);
            extent.frameAt = QPoint(nLeft, nTop);
            extent.canvas = QSize(nScreenW ? nScreenW : nLeft + w, nScreenH ? nScreenH : nTop + h);
            return true;
        }
        if (nIntroducer != 0x21 || reader.Byte() < 0)
            return false;  // the trailer, or no block at all: no image to size
        // An extension: sub-blocks until one of length 0.
        int nLen = 0;
        while ((nLen = reader.Byte()) > 0)
            if (!reader.Skip(nLen))
                return false;
        if (nLen < 0)
            return false;
    }
}

// The header's size, and for an animation (acTL before the picture data) its first frame's.
bool ReadPngExtent(CBmpReader& reader, CPictureExtent& extent)
{
    const std::uint8_t* p = reader.Seek(8) ? reader.Take(8 + 13 + 4) : nullptr;
    if (!p || std::memcmp(p + 4, "IHDR", 4) != 0)
        return false;
    extent.canvas = QSize(int(Be32(p + 8) & 0x7FFFFFFF), int(Be32(p + 12) & 0x7FFFFFFF));
    extent.frame = extent.canvas;
    bool bAnimated = false;
    while (const std::uint8_t* pChunk = reader.Take(8)) {
        const qint64 nLen = Be32(pChunk);
        const bool bControl = std::memcmp(pChunk + 4, "fcTL", 4) == 0;
        if (std::memcmp(pChunk + 4, "acTL", 4) == 0) {
            bAnimated = true;
        } else if (bControl || std::memcmp(pChunk + 4, "IEND", 4) == 0 ||
                   (!bAnimated && std::memcmp(pChunk + 4, "IDAT", 4) == 0)) {
            // The first frame's control, or the end of the chunks an animation announces itself in.
            if (const std::uint8_t* pFrame = bControl && bAnimated && nLen >= 20 ? reader.Take(20) : nullptr) {
                extent.frame = QSize(int(Be32(pFrame + 4) & 0x7FFFFFFF), int(Be32(pFrame + 8) & 0x7FFFFFFF));
                extent.frameAt = QPoint(int(Be32(pFrame + 12) & 0x7FFFFFFF), int(Be32(pFrame + 16) & 0x7FFFFFFF));
            }
            break;
        }
        if (!reader.Skip(nLen + 4))
            break;
    }
    return true;
}

// The canvas of an extended file and, when it is animated, its first frame; a simple file's
// size is its bitstream's, which Qt's reader tells.
bool ReadWebPExtent(QIODevice& dev, CBmpReader& reader, CPictureExtent& extent)
{
    const std::uint8_t* p = reader.Seek(12) ? reader.Take(8 + 10) : nullptr;
    if (!p || std::memcmp(p, "VP8X", 4) != 0) {
        extent.canvas = extent.frame = QtReaderSize(dev, EPictureKind::WebP);
        return extent.canvas.isValid();
    }
    const bool bAnimated = (p[8] & 0x02) != 0;
    extent.canvas = QSize(int(Le(p + 12, 3)) + 1, int(Le(p + 15, 3)) + 1);
    extent.frame = extent.canvas;
    // Chunks are padded to an even length.
    if (!bAnimated || !reader.Skip((qint64(Le(p + 4, 4)) + 1) / 2 * 2 - 10))
        return true;
    while (const std::uint8_t* pChunk = reader.Take(8)) {
        const qint64 nLen = (qint64(Le(pChunk + 4, 4)) + 1) / 2 * 2;
        if (std::memcmp(pChunk, "ANMF", 4) == 0) {
            if (const std::uint8_t* pFrame = nLen >= 12 ? reader.Take(12) : nullptr) {
                extent.frameAt = QPoint(2 * int(Le(pFrame, 3)), 2 * int(Le(pFrame + 3, 3)));
                extent.frame = QSize(int(Le(pFrame + 6, 3)) + 1, int(Le(pFrame + 9, 3)) + 1);
            }
            break;
        }
        if (!reader.Skip(nLen))
            break;
    }
    return true;
}
} // namespace

bool ReadPictureExtent(QIODevice& dev, CPictureExtent& extent)
{
    extent = CPictureExtent();
    if (!dev.isReadable() || dev.isSequential() || !dev.seek(0))
        return false;
    extent.kind = SniffPictureKind(dev);
    bool bRead = false;
    {
        CBmpReader reader(dev);
        switch (extent.kind) {
        case EPictureKind::Unknown:
            return false;
        case EPictureKind::Bmp: {
            CBmpFormat fmt;
            bRead = ParseBmpFormat(reader, fmt);
            extent.canvas = extent.frame = QSize(fmt.nWidth, fmt.nHeight);
            break;
        }
        case EPictureKind::Pnm:
            bRead = ReadPnmSize(reader, extent.canvas);
            extent.frame = extent.canvas;
            break;
        case EPictureKind::Gif:
            bRead = ReadGifExtent(reader, extent);
            break;
        case EPictureKind::Png:
            bRead = ReadPngExtent(reader, extent);
            break;
        case EPictureKind::WebP:
            bRead = ReadWebPExtent(dev, reader, extent);
            break;
        default:
            extent.canvas = extent.frame = QtReaderSize(dev, extent.kind);
            bRead = extent.canvas.isValid();
            break;
        }
    }
    dev.seek(0);
    return bRead && !extent.canvas.isEmpty();
}

EPictureLoadResult WeighPictureExtent(const CPictureExtent& extent, const CMemoryBudget& budget)
{
    const qint64 nCanvas = Area(extent.canvas);
    if (!FitsMemoryBudget(nCanvas, budget))
        return EPictureLoadResult::TooLarge;
    if (nCanvas > kLargestSparseCanvas && nCanvas / kLeastFrameShare > Area(extent.frame))
        return EPictureLoadResult::TooLarge;
    return EPictureLoadResult::Ok;
}
