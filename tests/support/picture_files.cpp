/*
 * Builds small picture files in memory and returns each as a QByteArray, keeping no state between
 * calls. The builders append to a growing array, so the order of the appends is the order of the
 * fields in the file. Helpers write integers low byte first for GIF and high byte first for PNG,
 * and PutChunk frames PNG data with its length and checksum. Two functions take a finished JPEG,
 * such as one from QtEncoded, and return an altered copy.
 */
#include "tests/support/picture_files.h"

#include <QBuffer>
#include <QImageWriter>

namespace {
// Low byte first: 300 is 0x012C and goes out as 2C 01. Higher bits are dropped, so v must lie in
// 0..65535.
void PutLe16(QByteArray& b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

void PutBe32(QByteArray& b, std::uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

std::uint32_t Crc32(const QByteArray& bytes)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        // The cast drops the sign: where char is signed, byte 0xFF would widen to 0xFFFFFFFF and
        // disturb the upper bits of c.
        c ^= std::uint8_t(ch);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

void PutChunk(QByteArray& png, const char* pszType, const QByteArray& data)
{
    // The length counts the data alone, while the checksum also covers the type. An empty IEND has
    // length 0 and still a checksum over its four letters.
    PutBe32(png, std::uint32_t(data.size()));
    const QByteArray typed = QByteArray(pszType) + data;
    png.append(typed);
    PutBe32(png, Crc32(typed));
}
} // namespace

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
    // A failed write gives an empty array, even if some bytes had already reached the buffer.
    if (!writer.write(img))
        return QByteArray();
    return bytes;
}

QByteArray MakeGif(int w, int h, const std::vector<QRgb>& palette, const std::vector<int>& indices, int nTransparent)
{
    QByteArray gif("GIF89a");
    PutLe16(gif, w);
    PutLe16(gif, h);
    gif.append(char(0xF7));  // a global table of 256 entries, 8 bits a primary
    gif.append(char(0));     // background index
    gif.append(char(0));
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < int(palette.size()) ? palette[std::size_t(i)] : qRgb(0, 0, 0);
        gif.append(char(qRed(c)));
        gif.append(char(qGreen(c)));
        gif.append(char(qBlue(c)));
    }
    if (nTransparent >= 0) {
        gif.append("\x21\xF9\x04\x01\x00\x00", 6);
        gif.append(char(nTransparent));
        gif.append(char(0));
    }
    gif.append(char(0x2C));
    PutLe16(gif, 0);
    PutLe16(gif, 0);
    PutLe16(gif, w);
    PutLe16(gif, h);
    gif.append(char(0));

    // Every pixel a literal 9-bit code, and a clear code often enough that the decoder's table
    // never grows to 10-bit codes.
    constexpr int kClear = 256, kEnd = 257;
    std::vector<int> codes{kClear};
    int nSinceClear = 0;
    for (const int nIndex : indices) {
        // A decoder adds one entry per code after the first since a clear, from 258 on. After 250
        // literals it has reached 506, below the 512 where codes widen.
        if (nSinceClear == 250) {
            codes.push_back(kClear);
            nSinceClear = 0;
        }
        codes.push_back(nIndex);
        ++nSinceClear;
    }
    codes.push_back(kEnd);
    QByteArray data;
    std::uint32_t nAcc = 0;
    int nBits = 0;
    for (const int nCode : codes) {
        // Codes are packed from the low bit up. Clear (256) gives byte 00 and leaves one bit set;
        // index 5 shifted by one joins it as 0x0B, the next byte.
        nAcc |= std::uint32_t(nCode) << nBits;
        nBits += 9;
        while (nBits >= 8) {
            data.append(char(nAcc & 0xFF));
            nAcc >>= 8;
            nBits -= 8;
        }
    }
    if (nBits > 0)
        data.append(char(nAcc & 0xFF));
    gif.append(char(8));  // LZW minimum code size
    // A block's length is a single byte, hence at most 255; the zero after the loop ends the
    // chain.
    for (qsizetype i = 0; i < data.size(); i += 255) {
        const QByteArray block = data.mid(i, 255);
        gif.append(char(block.size()));
        gif.append(block);
    }
    gif.append(char(0));
    gif.append(char(0x3B));
    return gif;
}

QByteArray MakePnm(int nType, int w, int h, int nMaxVal, const std::vector<int>& samples)
{
    QByteArray pnm = "P" + QByteArray::number(nType) + "\n# written by the tests\n" + QByteArray::number(w) + " " +
                     QByteArray::number(h) + "\n";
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
                // Each row starts on a new byte, its first pixel in the top bit. With w = 10 the
                // second byte holds two samples and six zero bits.
                for (int x = x0; x < x0 + 8; ++x)
                    nByte = (nByte << 1) | (x < w ? samples[std::size_t(y) * std::size_t(w) + std::size_t(x)] : 0);
                pnm.append(char(nByte));
            }
        }
    } else {
        for (const int v : samples) {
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
    exif.append("\0\0", 2);
    exif.append("\0\0\0\0", 4);  // no next directory
    QByteArray segment("\xFF\xE1", 2);
    // The length field counts its own two bytes but not the marker: 32 bytes of exif give 34,
    // stored as 00 22.
    const int nLength = int(exif.size()) + 2;
    segment.append(char(nLength >> 8));
    segment.append(char(nLength & 0xFF));
    segment.append(exif);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QByteArray MakePngHeaderOnly(std::uint32_t nWidth, std::uint32_t nHeight, const QByteArray& idat)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr;
    PutBe32(ihdr, nWidth);
    PutBe32(ihdr, nHeight);
    ihdr.append("\x08\x02\0\0\0", 5);
    PutChunk(png, "IHDR", ihdr);
    PutChunk(png, "IDAT", idat);
    PutChunk(png, "IEND", QByteArray());
    return png;
}

QByteArray WithJpegFrameSize(QByteArray jpeg, int w, int h)
{
    // Searches from behind the start marker for the first baseline, extended or progressive frame
    // marker. Two length bytes and one precision byte precede the height, which comes before the
    // width. With no match the copy comes back unchanged.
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
