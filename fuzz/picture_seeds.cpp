/*
 * Builds small picture files in memory, in layouts such as interlaced and animated PNG, animated
 * WebP, GIF, CMYK JPEG and planar or float TIFF. Most are put together byte by byte: the helpers
 * append numbers in the format's byte order, and each maker lays out headers, pixel data and
 * checksums around them. Qt encodes the WebP bitstream and the progressive JPEG, and libjpeg the
 * CMYK one. MakePictureSeeds draws the two ramps and the index lists, then passes them through the
 * makers and returns the named results.
 */
#include "fuzz/picture_seeds.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace {
// Appends the low nBytes bytes of v, lowest first, and drops the rest: 0x0102 in 2 bytes becomes
// 02 01. nBytes may be 4 at most, as a shift by 32 is undefined; WebP's 24-bit fields use 3.
void PutLe(QByteArray& b, std::uint32_t v, int nBytes)
{
    for (int i = 0; i < nBytes; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

void PutBe32(QByteArray& b, std::uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

// The CRC-32 that PNG chunks carry, worked bit by bit with the reflected polynomial, so no table
// is needed. The register starts as all ones and is inverted at the end; a reader rejects the
// chunk if either step is left out.
std::uint32_t Crc32(const QByteArray& bytes)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        // Without the cast, a char above 0x7F would be sign-extended where char is signed and
        // would flip the upper 24 bits as well.
        c ^= std::uint8_t(ch);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// zlib's stream of data (Qt puts the length in front of it).
QByteArray Zlib(const QByteArray& data)
{
    // The length is 4 bytes long; a PNG reader expects the zlib header to come first, so it is cut
    // off.
    return qCompress(data, 9).mid(4);
}

QByteArray PngIhdr(int w, int h, int nBits, int nColourType, int nInterlace = 0)
{
    QByteArray ihdr;
    PutBe32(ihdr, std::uint32_t(w));
    PutBe32(ihdr, std::uint32_t(h));
    ihdr.append(char(nBits));
    ihdr.append(char(nColourType));
    // Compression method and filter method; PNG defines only 0 for both.
    ihdr.append(char(0));
    ihdr.append(char(0));
    ihdr.append(char(nInterlace));
    return ihdr;
}

const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

// Rows of 8-bit RGB, each after filter type 0.
QByteArray RgbRows(const QImage& img)
{
    QByteArray rows;
    for (int y = 0; y < img.height(); ++y) {
        rows.append(char(0));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            rows.append(char(qRed(c)));
            rows.append(char(qGreen(c)));
            rows.append(char(qBlue(c)));
        }
    }
    return rows;
}

// The 26 bytes of an fcTL chunk. nSequence comes from the counter that fdAT chunks also draw on,
// so the caller must number both kinds together, in file order.
QByteArray ApngFrameControl(int nSequence, const QImage& frame, int x, int y)
{
    QByteArray fctl;
    PutBe32(fctl, std::uint32_t(nSequence));
    PutBe32(fctl, std::uint32_t(frame.width()));
    PutBe32(fctl, std::uint32_t(frame.height()));
    PutBe32(fctl, std::uint32_t(x));
    PutBe32(fctl, std::uint32_t(y));
    // The length is given because the string holds zero bytes, at which it would otherwise end.
    fctl.append("\x00\x01\x00\x0a\x00\x00", 6);  // 1/10 s, no disposal, no blending
    return fctl;
}

// The VP8L or VP8 chunk of a still WebP of img, header included.
QByteArray WebPBitstreamChunk(const QImage& img)
{
    QByteArray still;
    QBuffer buffer(&still);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "webp");
    writer.setQuality(100);  // lossless
    if (!writer.write(img) || still.size() < 20)
        return {};
    // Skips the 12 bytes of RIFF, file size and WEBP, since an ANMF chunk holds the bitstream
    // chunk without the file header.
    return still.mid(12);
}

// A TIFF of one directory: the entries (tag, type, values), the data after them.
struct CTiffEntry {
    std::uint16_t nTag, nType;  // 3 SHORT, 4 LONG
    // Kept as 32 bits whatever the type; MakeTiff writes each in 2 bytes for nType 3 and in 4
    // otherwise.
    std::vector<std::uint32_t> values;
};

// Offsets stand in the directory ahead of the data they point to, so all sizes are added up before
// a byte is written. Entries are written in the order given, and TIFF wants them ascending by tag.
// They are taken by value because the strip offsets are filled in here.
QByteArray MakeTiff(std::vector<CTiffEntry> entries, const std::vector<QByteArray>& strips, int nStripOffsetsTag)
{
    // Header, directory, the values that do not fit in their entries, then the strips.
    const std::uint32_t nDirAt = 8;
    const std::uint32_t nDirBytes = 2 + 12 * std::uint32_t(entries.size()) + 4;
    std::uint32_t nExtraBytes = 0;
    for (const CTiffEntry& e : entries)
        if (e.values.size() * (e.nType == 3 ? 2 : 4) > 4)
            nExtraBytes += std::uint32_t(e.values.size() * (e.nType == 3 ? 2 : 4));
    // For the planar seed, 11 entries make a directory of 138 bytes and the values outside it take
    // 36, so the first strip is at 8 + 138 + 36 = 182 and the next, 192 bytes on, at 374.
    std::uint32_t nStripAt = nDirAt + nDirBytes + nExtraBytes;
    for (CTiffEntry& e : entries) {
        if (e.nTag != nStripOffsetsTag)
            continue;
        // The placeholders were already counted in nExtraBytes, so there must be as many of them
        // as strips; otherwise every offset would be off.
        e.values.clear();
        for (const QByteArray& strip : strips) {
            e.values.push_back(nStripAt);
            nStripAt += std::uint32_t(strip.size());
        }
    }
    // II announces little-endian numbers, which is why PutLe is used throughout; the star and the
    // zero are the number 42 in two bytes.
    QByteArray tiff("II*\0", 4);
    PutLe(tiff, nDirAt, 4);
    PutLe(tiff, std::uint32_t(entries.size()), 2);
    QByteArray extra;
    std::uint32_t nExtraAt = nDirAt + nDirBytes;
    for (const CTiffEntry& e : entries) {
        const int nSize = e.nType == 3 ? 2 : 4;
        PutLe(tiff, e.nTag, 2);
        PutLe(tiff, e.nType, 2);
        PutLe(tiff, std::uint32_t(e.values.size()), 4);
        QByteArray data;
        for (const std::uint32_t v : e.values)
            PutLe(data, v, nSize);
        // Up to 4 bytes sit in the entry itself, padded at the end; more go to extra and the entry
        // holds their offset. The limit must match the one used for nExtraBytes. Three SHORTs take
        // 6 bytes, so they go to extra.
        if (data.size() <= 4) {
            tiff.append(data.leftJustified(4, '\0'));
        } else {
            PutLe(tiff, nExtraAt + std::uint32_t(extra.size()), 4);
            extra.append(data);
        }
    }
    PutLe(tiff, 0, 4);  // no next directory
    tiff.append(extra);
    for (const QByteArray& strip : strips)
        tiff.append(strip);
    return tiff;
}

// The directory entries every RGB TIFF here shares.
std::vector<CTiffEntry> RgbTiffEntries(const QImage& img, int nBits, int nPlanar, int nStrips, int nSampleFormat,
                                       const std::vector<std::uint32_t>& stripBytes)
{
    // Ascending by tag, as MakeTiff needs. Tag 273 gets one zero per strip to hold its place until
    // the offsets are known, and 278 sets the rows per strip to the full height, so a strip is
    // never a part of the picture's rows.
    return {
        {256, 4, {std::uint32_t(img.width())}},
        {257, 4, {std::uint32_t(img.height())}},
        {258, 3, {std::uint32_t(nBits), std::uint32_t(nBits), std::uint32_t(nBits)}},
        {259, 3, {1}},  // no compression
        {262, 3, {2}},  // RGB
        {273, 4, std::vector<std::uint32_t>(std::size_t(nStrips), 0)},
        {277, 3, {3}},
        {278, 4, {std::uint32_t(img.height())}},
        {279, 4, stripBytes},
        {284, 3, {std::uint32_t(nPlanar)}},
        {339, 3, {std::uint32_t(nSampleFormat), std::uint32_t(nSampleFormat), std::uint32_t(nSampleFormat)}},
    };
}

} // namespace

// The length counts the data alone, while the CRC covers type and data. pszType must be four
// characters, as its length is not checked.
void AppendPngChunk(QByteArray& png, const char* pszType, const QByteArray& data)
{
    PutBe32(png, std::uint32_t(data.size()));
    const QByteArray typed = QByteArray(pszType) + data;
    png.append(typed);
    PutBe32(png, Crc32(typed));
}

QByteArray MakeInterlacedPng(const QImage& img)
{
    struct CPass {
        int x0, y0, dx, dy;
    };
    // The seven Adam7 passes, as first column and row, then steps. On a 16 x 12 picture the first
    // takes columns 0 and 8 of rows 0 and 8, which makes 2 x 2 pixels.
    constexpr CPass kPasses[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                 {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    QByteArray rows;
    for (const CPass& pass : kPasses) {
        // Without this, a picture 4 pixels wide or less would get filter bytes for rows without
        // pixels. A pass below the last row needs no check, as its row loop does not run.
        if (pass.x0 >= img.width())
            continue;  // an empty pass has no rows at all
        for (int y = pass.y0; y < img.height(); y += pass.dy) {
            rows.append(char(0));
            for (int x = pass.x0; x < img.width(); x += pass.dx) {
                const QRgb c = img.pixel(x, y);
                rows.append(char(qRed(c)));
                rows.append(char(qGreen(c)));
                rows.append(char(qBlue(c)));
            }
        }
    }
    QByteArray png = kPngSignature;
    AppendPngChunk(png, "IHDR", PngIhdr(img.width(), img.height(), 8, 2, 1));
    AppendPngChunk(png, "IDAT", Zlib(rows));
    AppendPngChunk(png, "IEND", {});
    return png;
}

// indices holds w * h entries, row by row, each small enough for nBits. alphas may be shorter than
// the palette: PNG takes the remaining colours as opaque.
QByteArray MakePalettePng(int w, int h, int nBits, const std::vector<QRgb>& palette, const std::vector<int>& indices,
                          const std::vector<int>& alphas)
{
    QByteArray plte, trns, rows;
    for (const QRgb c : palette) {
        plte.append(char(qRed(c)));
        plte.append(char(qGreen(c)));
        plte.append(char(qBlue(c)));
    }
    for (const int a : alphas)
        trns.append(char(a));
    for (int y = 0; y < h; ++y) {
        rows.append(char(0));
        // Rows start on a byte boundary, so the size is rounded up: 16 pixels of 2 bits take 4
        // bytes, 5 pixels take 2. The zeros matter because pixels are OR-ed in.
        QByteArray row((w * nBits + 7) / 8, '\0');
        for (int x = 0; x < w; ++x) {
            const int nBit = x * nBits;
            // The leftmost pixel takes the highest bits. With 2 bits, pixel 1 starts at bit 2 and
            // is shifted by 8 - 2 - 2 = 4.
            row[nBit / 8] = char(row[nBit / 8] | (indices[std::size_t(y * w + x)] << (8 - nBits - nBit % 8)));
        }
        rows.append(row);
    }
    QByteArray png = kPngSignature;
    AppendPngChunk(png, "IHDR", PngIhdr(w, h, nBits, 3));
    AppendPngChunk(png, "PLTE", plte);
    // PNG wants tRNS after PLTE and before IDAT.
    AppendPngChunk(png, "tRNS", trns);
    AppendPngChunk(png, "IDAT", Zlib(rows));
    AppendPngChunk(png, "IEND", {});
    return png;
}

QByteArray MakeAnimatedPng(int w, int h, const QImage& frame, int x, int y, bool bWholeDefault)
{
    QByteArray png = kPngSignature;
    AppendPngChunk(png, "IHDR", PngIhdr(w, h, 8, 2));
    QByteArray actl;
    PutBe32(actl, 2);  // frames
    PutBe32(actl, 0);  // played for ever
    AppendPngChunk(png, "acTL", actl);
    int nSequence = 0;
    // A frame that fills the canvas can be the IDAT itself, with an fcTL ahead of it; x and y are
    // then not used for it. A smaller one has to go into fdAT, and the black IDAT, having no fcTL
    // before it, is not part of the animation.
    const bool bDefaultIsFrame = frame.width() == w && frame.height() == h;
    if (bDefaultIsFrame) {
        AppendPngChunk(png, "fcTL", ApngFrameControl(nSequence++, frame, 0, 0));
        AppendPngChunk(png, "IDAT", Zlib(RgbRows(frame)));
    } else {
        // Without bWholeDefault the data holds a single row, though IHDR still declares h.
        QImage black(w, bWholeDefault ? h : 1, QImage::Format_RGB32);
        black.fill(qRgb(0, 0, 0));
        AppendPngChunk(png, "IDAT", Zlib(RgbRows(black)));
        AppendPngChunk(png, "fcTL", ApngFrameControl(nSequence++, frame, x, y));
        QByteArray fdat;
        PutBe32(fdat, std::uint32_t(nSequence++));
        AppendPngChunk(png, "fdAT", fdat + Zlib(RgbRows(frame)));
    }
    // A second frame, half the first, so that a reader walks past the first.
    const QImage second = frame.copy(0, 0, std::max(1, frame.width() / 2), std::max(1, frame.height() / 2));
    AppendPngChunk(png, "fcTL", ApngFrameControl(nSequence++, second, x, y));
    QByteArray fdat;
    PutBe32(fdat, std::uint32_t(nSequence++));
    AppendPngChunk(png, "fdAT", fdat + Zlib(RgbRows(second)));
    AppendPngChunk(png, "IEND", {});
    return png;
}

QByteArray MakeAnimatedWebP(int w, int h, const QImage& frame, int x, int y)
{
    const QByteArray bitstream = WebPBitstreamChunk(frame);
    QByteArray chunks("VP8X");
    // The payload: 1 byte of flags, 3 reserved, and 3 each for width and height. The sizes are
    // stored less one, so 16 is written as 15.
    PutLe(chunks, 10, 4);
    chunks.append(char(0x02));  // animated
    PutLe(chunks, 0, 3);
    PutLe(chunks, std::uint32_t(w - 1), 3);
    PutLe(chunks, std::uint32_t(h - 1), 3);
    chunks.append("ANIM");
    PutLe(chunks, 6, 4);
    PutLe(chunks, 0xFFFFFFFF, 4);  // background: white
    PutLe(chunks, 0, 2);           // played for ever
    QByteArray anmf;
    // WebP stores frame offsets in units of two pixels, so an odd x or y is rounded down; 4 and 2
    // become 2 and 1.
    PutLe(anmf, std::uint32_t(x / 2), 3);
    PutLe(anmf, std::uint32_t(y / 2), 3);
    PutLe(anmf, std::uint32_t(frame.width() - 1), 3);
    PutLe(anmf, std::uint32_t(frame.height() - 1), 3);
    PutLe(anmf, 100, 3);     // 1/10 s
    anmf.append(char(0x02)); // no blending, no disposal
    anmf.append(bitstream);
    chunks.append("ANMF");
    PutLe(chunks, std::uint32_t(anmf.size()), 4);
    chunks.append(anmf);
    // RIFF chunks are padded to an even length. The pad byte is not part of the ANMF size written
    // above, but it does count in the RIFF size below.
    if (anmf.size() % 2)
        chunks.append(char(0));
    QByteArray webp("RIFF");
    PutLe(webp, std::uint32_t(4 + chunks.size()), 4);
    return webp + "WEBP" + chunks;
}

QByteArray MakeGifOnScreen(int nScreenW, int nScreenH, int x, int y, int w, int h, const std::vector<QRgb>& palette,
                           const std::vector<int>& indices, int nTransparent)
{
    QByteArray gif("GIF89a");
    PutLe(gif, std::uint32_t(nScreenW), 2);
    PutLe(gif, std::uint32_t(nScreenH), 2);
    gif.append(char(0xF7));  // a global table of 256 entries, 8 bits a primary
    gif.append(char(0));     // background index
    gif.append(char(0));
    // The header promises 256 entries, so a shorter palette is filled up with black; fewer would
    // make a reader take image data as colours.
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < int(palette.size()) ? palette[std::size_t(i)] : qRgb(0, 0, 0);
        gif.append(char(qRed(c)));
        gif.append(char(qGreen(c)));
        gif.append(char(qBlue(c)));
    }
    // A negative nTransparent leaves out the graphic control block, and with it any transparency.
    if (nTransparent >= 0) {
        gif.append("\x21\xF9\x04\x01\x00\x00", 6);
        gif.append(char(nTransparent));
        gif.append(char(0));
    }
    gif.append(char(0x2C));
    PutLe(gif, std::uint32_t(x), 2);
    PutLe(gif, std::uint32_t(y), 2);
    PutLe(gif, std::uint32_t(w), 2);
    PutLe(gif, std::uint32_t(h), 2);
    gif.append(char(0));

    // Every pixel a literal 9-bit code, and a clear code often enough that the decoder's table
    // never grows to 10-bit codes.
    constexpr int kClear = 256, kEnd = 257;
    std::vector<int> codes{kClear};
    int nSinceClear = 0;
    for (const int nIndex : indices) {
        // The first free table slot is 258, and the 250 codes after a clear add 249 entries, up to
        // slot 506. That stays below 512, where codes would widen to 10 bits.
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
        // Codes are packed lowest bit first. At most 7 bits wait from before, so 16 are in use at
        // most. Codes 256 and 0 give the bytes 00 and 01, with 2 bits left over.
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
    // GIF data comes in blocks of up to 255 bytes, each after its length; a block of length zero
    // ends them.
    for (qsizetype i = 0; i < data.size(); i += 255) {
        const QByteArray block = data.mid(i, 255);
        gif.append(char(block.size()));
        gif.append(block);
    }
    gif.append(char(0));
    gif.append(char(0x3B));
    return gif;
}

QByteArray MakeCmykJpeg(const QImage& img)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    // The error handler must be set before jpeg_create_compress, which may already report through
    // it.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* pOut = nullptr;
    unsigned long nOut = 0;
    jpeg_mem_dest(&cinfo, &pOut, &nOut);
    cinfo.image_width = JDIMENSION(img.width());
    cinfo.image_height = JDIMENSION(img.height());
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
    // The defaults are chosen from in_color_space, so it has to be set before this call, and the
    // quality after it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);  // writes the Adobe marker a CMYK file needs
    std::vector<JSAMPLE> row(std::size_t(img.width()) * 4);
    while (cinfo.next_scanline < cinfo.image_height) {
        for (int x = 0; x < img.width(); ++x) {
            // C M Y from R G B, no black: inverted, as an Adobe file keeps them.
            const QRgb c = img.pixel(x, int(cinfo.next_scanline));
            row[std::size_t(x) * 4 + 0] = JSAMPLE(qRed(c));
            row[std::size_t(x) * 4 + 1] = JSAMPLE(qGreen(c));
            row[std::size_t(x) * 4 + 2] = JSAMPLE(qBlue(c));
            row[std::size_t(x) * 4 + 3] = 255;
        }
        JSAMPROW pRow = row.data();
        jpeg_write_scanlines(&cinfo, &pRow, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The buffer is complete only after jpeg_finish_compress. jpeg_mem_dest allocated it with
    // malloc and jpeg_destroy_compress does not release it, so it is copied, then freed here.
    const QByteArray jpeg(reinterpret_cast<const char*>(pOut), qsizetype(nOut));
    std::free(pOut);
    return jpeg;
}

QByteArray MakeProgressiveJpeg(const QImage& img)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.setQuality(90);
    // An empty result says that Qt could not write the JPEG, which the seed program reports as a
    // missing writer.
    return writer.write(img) ? jpeg : QByteArray();
}

QByteArray MakePlanarTiff(const QImage& img)
{
    std::vector<QByteArray> planes(3);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            planes[0].append(char(qRed(c)));
            planes[1].append(char(qGreen(c)));
            planes[2].append(char(qBlue(c)));
        }
    const std::uint32_t nPlane = std::uint32_t(img.width() * img.height());
    // Planar layout 2 with one strip per colour; each plane has a byte per pixel, 192 for 16 x 12.
    return MakeTiff(RgbTiffEntries(img, 8, 2, 3, 1, {nPlane, nPlane, nPlane}), planes, 273);
}

QByteArray MakeFloatTiff(const QImage& img)
{
    QByteArray strip;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            for (const int v : {qRed(c), qGreen(c), qBlue(c)}) {
                const float f = float(v) / 255.0f;
                std::uint32_t nBits = 0;
                // Copying the bits into an integer lets PutLe write the float little-endian
                // whatever the machine's own order.
                std::memcpy(&nBits, &f, sizeof nBits);
                PutLe(strip, nBits, 4);
            }
        }
    return MakeTiff(RgbTiffEntries(img, 32, 1, 1, 3, {std::uint32_t(strip.size())}), {strip}, 273);
}

// Red grows to the right and green downwards, each from 0 to 255; blue jumps about. w and h must
// be at least 2, or the divisions by w - 1 and h - 1 fail.
QImage MakeSeedRamp(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 255 / (w - 1), y * 255 / (h - 1), (x * 37 + y * 91) % 256));
    return img;
}

std::vector<QRgb> SeedPalette()
{
    return {qRgb(0, 0, 0),     qRgb(255, 0, 0),   qRgb(0, 255, 0),    qRgb(0, 0, 255),
            qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

std::vector<CPictureSeed> MakePictureSeeds()
{
    const QImage ramp = MakeSeedRamp(16, 12), small = MakeSeedRamp(6, 4);
    std::vector<int> indices, quarters;
    // The remainders keep every index inside its palette: 7 for the colours of SeedPalette, 4 for
    // the 2-bit picture, which uses the first four. A shorter palette would need a smaller
    // divisor.
    for (int i = 0; i < 16 * 12; ++i) {
        indices.push_back(i % 7);
        quarters.push_back(i % 4);
    }
    const std::vector<QRgb> palette = SeedPalette();
    std::vector<int> frameIndices;
    for (int i = 0; i < 6 * 4; ++i)
        frameIndices.push_back(i % 7);
    return {
        {"interlaced.png", MakeInterlacedPng(ramp)},
        {"palette_trns_8bit.png", MakePalettePng(16, 12, 8, palette, indices, {0, 128, 255, 64})},
        {"palette_trns_2bit.png", MakePalettePng(16, 12, 2, {palette.begin(), palette.begin() + 4}, quarters,
                                                 {255, 0, 200})},
        {"apng.png", MakeAnimatedPng(16, 12, ramp, 0, 0)},
        {"apng_canvas_larger_than_frame.png", MakeAnimatedPng(16, 12, small, 4, 2)},
        {"webp_animated.webp", MakeAnimatedWebP(16, 12, small, 4, 2)},
        {"gif_screen_larger_than_frame.gif", MakeGifOnScreen(16, 12, 3, 2, 6, 4, palette, frameIndices)},
        {"gif_zero_screen.gif", MakeGifOnScreen(0, 0, 3, 2, 6, 4, palette, frameIndices, 2)},
        {"cmyk.jpg", MakeCmykJpeg(ramp)},
        {"progressive.jpg", MakeProgressiveJpeg(ramp)},
        {"planar.tif", MakePlanarTiff(ramp)},
        {"float.tif", MakeFloatTiff(ramp)},
    };
}
