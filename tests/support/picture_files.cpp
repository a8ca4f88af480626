/*
 * Makes picture files in memory for tests and returns each as a byte array. Qt's writer encodes
 * ordinary pictures, while PNM and PNG bytes are put together by hand, so a header can state sizes
 * or values independently of the data after it. The two JPEG helpers take an encoded file and
 * return a changed copy, one with a segment inserted and one with its frame size overwritten.
 */
#include "tests/support/picture_files.h"

#include "fuzz/picture_seeds.h"

#include <QBuffer>
#include <QImageWriter>

namespace {
// Appends the highest byte first, so 258 becomes 00 00 01 02.
void PutBe32(QByteArray& b, std::uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        b.append(char((v >> (8 * i)) & 0xFF));
}
} // namespace

// A negative nQuality keeps the writer's default, and a failed write gives an empty array, not
// partial bytes.
QByteArray QtEncoded(const QImage& img, const char* pszFormat, int nQuality, QImageIOHandler::Transformations transform)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, pszFormat);
    if (nQuality >= 0)
        writer.setQuality(nQuality);
    if (transform != QImageIOHandler::TransformationNone)
        writer.setTransformation(transform);
    if (!writer.write(img))
        return QByteArray();
    return bytes;
}

QByteArray MakeGif(int w, int h, const std::vector<QRgb>& palette, const std::vector<int>& indices, int nTransparent)
{
    return MakeGifOnScreen(w, h, 0, 0, w, h, palette, indices, nTransparent);
}

QByteArray MakePnm(int nType, int w, int h, int nMaxVal, const std::vector<int>& samples)
{
    QByteArray pnm = "P" + QByteArray::number(nType) + "\n# written by the tests\n" + QByteArray::number(w) + " " +
                     QByteArray::number(h) + "\n";
    // Types 1 and 4 hold single bits, so their header has no maximum value.
    const bool bBits = nType == 1 || nType == 4;
    if (!bBits)
        pnm += QByteArray::number(nMaxVal) + "\n";
    if (nType <= 3) {
        for (std::size_t i = 0; i < samples.size(); ++i)
            pnm += QByteArray::number(samples[i]) + ((i + 1) % 12 == 0 ? "\n" : " ");
    } else if (bBits) {
        for (int y = 0; y < h; ++y) {
            for (int x0 = 0; x0 < w; x0 += 8) {
                int nByte = 0;
                // The first pixel lands in the top bit and a short row is padded with zeros: at w
                // = 10 the second byte holds two pixels and six zero bits.
                for (int x = x0; x < x0 + 8; ++x)
                    nByte = (nByte << 1) | (x < w ? samples[std::size_t(y) * std::size_t(w) + std::size_t(x)] : 0);
                pnm.append(char(nByte));
            }
        }
    } else {
        for (const int v : samples) {
            // Above 255 a sample takes two bytes, high one first: 1000 is written as 03 E8.
            if (nMaxVal > 255)
                pnm.append(char(v >> 8));
            pnm.append(char(v & 0xFF));
        }
    }
    return pnm;
}

QByteArray WithExifOrientation(const QByteArray& jpeg, int nOrientation)
{
    // "Exif", then a big-endian TIFF header with one directory of one entry: the orientation
    // (tag 0x0112, a SHORT).
    QByteArray exif("Exif\0\0MM\0\x2A\0\0\0\x08", 14);
    exif.append("\0\x01", 2);
    exif.append("\x01\x12\0\x03\0\0\0\x01", 8);
    exif.append(char(0));
    exif.append(char(nOrientation));
    // A SHORT fills only the first half of the entry's four-byte value field; these two bytes pad
    // the rest.
    exif.append("\0\0", 2);
    exif.append("\0\0\0\0", 4);  // no next directory
    QByteArray segment("\xFF\xE1", 2);
    // The segment length counts its own two bytes but not the marker: 32 + 2 = 34 here.
    const int nLength = int(exif.size()) + 2;
    segment.append(char(nLength >> 8));
    segment.append(char(nLength & 0xFF));
    segment.append(exif);
    // The segment goes straight after the two-byte start-of-image marker.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QByteArray MakePngHeaderOnly(std::uint32_t nWidth, std::uint32_t nHeight, const QByteArray& idat)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr;
    PutBe32(ihdr, nWidth);
    PutBe32(ihdr, nHeight);
    // Eight bits a sample, colour type 2 (RGB), then default compression, filter and no
    // interlacing.
    ihdr.append("\x08\x02\0\0\0", 5);
    AppendPngChunk(png, "IHDR", ihdr);
    AppendPngChunk(png, "IDAT", idat);
    AppendPngChunk(png, "IEND", QByteArray());
    return png;
}

QByteArray WithJpegFrameSize(QByteArray jpeg, int w, int h)
{
    // From the marker, height is at offset 5 and width at 7, after the length and precision; the
    // bound keeps i + 8 inside the array.
    for (qsizetype i = 2; i + 9 < jpeg.size(); ++i) {
        const auto m = std::uint8_t(jpeg[i + 1]);
        if (std::uint8_t(jpeg[i]) == 0xFF && (m == 0xC0 || m == 0xC1 || m == 0xC2)) {
            jpeg[i + 5] = char(h >> 8);
            jpeg[i + 6] = char(h & 0xFF);
            jpeg[i + 7] = char(w >> 8);
            jpeg[i + 8] = char(w & 0xFF);
            break;
        }
    }
    return jpeg;
}
