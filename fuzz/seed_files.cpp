/*
 * Builds small BMP files in memory, each together with the picture it should decode to.
 * MakeSeedFiles walks the header sizes and hands one layout at a time to MakeSeed, which writes
 * the pixel data first because the header and the file sizes depend on its length. Stored bytes
 * and expected pixels come from the same loop or the same run-length operation, so they have to be
 * changed together. The header block, masks and palette included, is assembled next, and the
 * 14-byte file header goes in front once both lengths are known.
 */
#include "fuzz/seed_files.h"

#include <algorithm>

namespace {
// RleData's codes are laid out by hand for 5 x 3 pixels, so a change of either size needs new
// codes there.
constexpr int kWidth = 5;   // odd, so that most rows carry padding
constexpr int kHeight = 3;

// These values go unchanged into the header's compression field.
enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3, kAlphaBitfields = 6 };

std::uint32_t Rgb(int r, int g, int b)
{
    // Red sits in the lowest byte, the order of CSeedFile::pixels. The file stores blue first, so
    // the writers below swap the channels.
    return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16;
}

// Colours whose channels are all or nothing: every channel width widens them the same way.
std::uint32_t Primary(int x, int y)
{
    const int n = (x + 2 * y + 1) % 8;
    return Rgb(n & 1 ? 255 : 0, n & 2 ? 255 : 0, n & 4 ? 255 : 0);
}

class CBytes
{
public:
    void Le(std::uint64_t v, int nBytes)
    {
        // Lowest byte first, and bits above nBytes are dropped: Le(0x7C00, 2) appends 00 7C.
        for (int i = 0; i < nBytes; ++i)
            m_bytes.push_back(std::uint8_t(v >> (8 * i)));
    }
    void Byte(int b) { m_bytes.push_back(std::uint8_t(b)); }
    void PadTo(std::size_t n)
    {
        while (m_bytes.size() % n)
            m_bytes.push_back(0);
    }
    std::size_t Size() const { return m_bytes.size(); }
    std::vector<std::uint8_t>& Bytes() { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

struct CLayout {
    std::uint32_t nHeaderBytes;
    std::uint32_t nCompression;
    int nBitCount;
};

// The 12-byte header differs in two ways that MakeSeed handles: 16-bit width and height, and
// palette entries of three bytes instead of four.
bool IsCore(const CLayout& lay) { return lay.nHeaderBytes == 12; }

// The run-length data of the seeds, as operations that both write the codes and draw what
// they mean, rows from the bottom.
class CRleWriter
{
public:
    CRleWriter(bool bRle4, std::vector<std::uint32_t>& pixels, const std::vector<std::uint32_t>& palette)
        : m_bRle4(bRle4), m_pixels(pixels), m_palette(palette)
    {
    }
    // nCount pixels of index a (RLE8), or of a and b in turn (RLE4).
    void Run(int nCount, int a, int b)
    {
        // nCount must be 1 to 255, since a leading zero introduces the other codes. Run(2, 1, 2)
        // writes 02 12 in RLE4 and draws indices 1, 2; in RLE8 it writes 02 01 and draws 1, 1.
        m_data.Byte(nCount);
        m_data.Byte(m_bRle4 ? (a << 4 | b) : a);
        for (int i = 0; i < nCount; ++i)
            Put(m_bRle4 && i % 2 ? b : a);
    }
    void Literal(const std::vector<int>& indices)
    {
        // A literal needs at least three indices, because 0, 1 and 2 after the zero byte mean end
        // of row, end of picture and move. Its data is padded to an even length: {3, 4, 5} gives
        // 00 03 03 04 05 00 in RLE8, but 00 03 34 50 in RLE4, where two data bytes need no
        // padding.
        m_data.Byte(0);
        m_data.Byte(int(indices.size()));
        int nBytes = 0;
        if (m_bRle4) {
            for (std::size_t i = 0; i < indices.size(); i += 2, ++nBytes)
                m_data.Byte(indices[i] << 4 | (i + 1 < indices.size() ? indices[i + 1] : 0));
        } else {
            for (int nIndex : indices)
                m_data.Byte(nIndex), ++nBytes;
        }
        if (nBytes % 2)
            m_data.Byte(0);
        for (int nIndex : indices)
            Put(nIndex);
    }
    void Move(int dx, int dy)
    {
        m_data.Byte(0);
        m_data.Byte(2);
        m_data.Byte(dx);
        m_data.Byte(dy);
        // Nothing is drawn for the skipped pixels; they keep what the picture held before. A
        // positive dy moves up, as rows count from the bottom.
        m_x += dx;
        m_y += dy;
    }
    void EndRow()
    {
        m_data.Byte(0);
        m_data.Byte(0);
        m_x = 0;
        ++m_y;
    }
    void EndPicture()
    {
        m_data.Byte(0);
        m_data.Byte(1);
    }
    std::vector<std::uint8_t>& Data() { return m_data.Bytes(); }

private:
    void Put(int nIndex)
    {
        // m_y counts from the bottom while m_pixels starts at the top, so m_y = 0 lands in row 2,
        // at offset 10. A pixel outside the picture is not stored, but the position still
        // advances.
        if (m_x < kWidth && m_y < kHeight)
            m_pixels[std::size_t((kHeight - 1 - m_y) * kWidth + m_x)] = m_palette[std::size_t(nIndex)];
        ++m_x;
    }

    const bool m_bRle4;
    std::vector<std::uint32_t>& m_pixels;
    const std::vector<std::uint32_t>& m_palette;
    CBytes m_data;
    int m_x = 0, m_y = 0;
};

// Writes the codes of a small picture that uses every kind of code: runs, literals of odd and
// even length, a move that leaves pixels black, ends of rows and the end of the picture.
std::vector<std::uint8_t> RleData(bool bRle4, std::vector<std::uint32_t>& pixels,
                                  const std::vector<std::uint32_t>& palette)
{
    // Black must be in place first, because the pixel that Move skips is never written.
    std::fill(pixels.begin(), pixels.end(), 0u);
    CRleWriter rle(bRle4, pixels, palette);
    // Each row adds up to the width of 5: a run of 2 and a literal of 3, a move of 1 and a literal
    // of 4, then a run of 5. The highest index is 7, so the palette must hold 8 colours.
    rle.Run(2, 1, 2);
    rle.Literal({3, 4, 5});
    rle.EndRow();
    rle.Move(1, 0);
    rle.Literal({6, 7, 1, 2});
    rle.EndRow();
    rle.Run(5, 3, 4);
    rle.EndPicture();
    return std::move(rle.Data());
}

// Masks of a Bitfields picture: 5-6-5 in 16 bits, 8-8-8 in 32, with an alpha mask for the
// alpha variant.
std::vector<std::uint32_t> Masks(const CLayout& lay)
{
    std::vector<std::uint32_t> masks = lay.nBitCount == 16 ? std::vector<std::uint32_t>{0xF800, 0x07E0, 0x001F}
                                                           : std::vector<std::uint32_t>{0xFF0000, 0xFF00, 0xFF};
    // 5-6-5 uses all 16 bits, so its alpha mask is zero; 32-bit pixels have their top byte free
    // for it.
    if (lay.nCompression == kAlphaBitfields)
        masks.push_back(lay.nBitCount == 16 ? 0 : 0xFF000000u);
    return masks;
}

// One stored pixel of a direct-colour picture.
void PutDirect(CBytes& out, const CLayout& lay, std::uint32_t c)
{
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    if (lay.nBitCount == 24) {
        out.Byte(b), out.Byte(g), out.Byte(r);
    } else if (lay.nBitCount == 16 && lay.nCompression == kRgb) {
        // Without masks a 16-bit pixel is 5-5-5 with the top bit clear: pure red is 0x7C00 here
        // and 0xF800 in the 5-6-5 branch below, which must agree with Masks.
        out.Le(std::uint32_t(r >> 3) << 10 | std::uint32_t(g >> 3) << 5 | std::uint32_t(b >> 3), 2);
    } else if (lay.nBitCount == 16) {
        out.Le(std::uint32_t(r >> 3) << 11 | std::uint32_t(g >> 2) << 5 | std::uint32_t(b >> 3), 2);
    } else {
        // The top byte is 0xFF whether or not the layout has an alpha mask, while the expected
        // pixel keeps 0 there.
        out.Le(std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b) | 0xFF000000u, 4);
    }
}

std::string SeedName(const CLayout& lay)
{
    const char* pszCoding = lay.nCompression == kRgb        ? "rgb"
                            : lay.nCompression == kRle8      ? "rle8"
                            : lay.nCompression == kRle4      ? "rle4"
                            : lay.nCompression == kBitfields ? "bitfields"
                                                             : "bitfields_alpha";
    // All three layout fields are in the name, which keeps the names distinct; the seed writer
    // uses them as file names.
    return "h" + std::to_string(lay.nHeaderBytes) + "_" + pszCoding + "_" + std::to_string(lay.nBitCount) + "bit";
}

CSeedFile MakeSeed(const CLayout& lay)
{
    CSeedFile seed;
    seed.strName = SeedName(lay);
    seed.nWidth = kWidth;
    seed.nHeight = kHeight;
    seed.pixels.resize(std::size_t(kWidth * kHeight));

    const bool bPalette = lay.nBitCount <= 8;
    std::vector<std::uint32_t> palette;
    // At most 8 colours, even for 8 bits per pixel. The formulas stay within a byte up to i = 7,
    // which gives (220, 60, 19); at i = 8 blue would be negative.
    if (bPalette)
        for (int i = 0; i < std::min(1 << lay.nBitCount, 8); ++i)
            palette.push_back(Rgb(10 + 30 * i, 200 - 20 * i, 250 - 33 * i));

    CBytes pixels;
    if (lay.nCompression == kRle8 || lay.nCompression == kRle4) {
        // RleData also fills seed.pixels. Its rows end by code, so they get no padding to four
        // bytes.
        pixels.Bytes() = RleData(lay.nCompression == kRle4, seed.pixels, palette);
    } else {
        for (int yStored = 0; yStored < kHeight; ++yStored) {
            const int y = kHeight - 1 - yStored;  // bottom-up
            const std::size_t nRowStart = pixels.Size();
            int nBits = 0, nAccum = 0;
            for (int x = 0; x < kWidth; ++x) {
                std::uint32_t& c = seed.pixels[std::size_t(y * kWidth + x)];
                if (!bPalette) {
                    c = Primary(x, y);
                    PutDirect(pixels, lay, c);
                    continue;
                }
                const int nIndex = (x + 2 * y) % int(palette.size());
                c = palette[std::size_t(nIndex)];
                // The leftmost pixel ends up in the highest bits. Bit counts of 1, 2, 4 and 8
                // divide 8, so nBits reaches exactly 8 and no pixel straddles two bytes.
                nAccum = nAccum << lay.nBitCount | nIndex;
                nBits += lay.nBitCount;
                if (nBits == 8)
                    pixels.Byte(nAccum), nBits = nAccum = 0;
            }
            // A partly filled last byte is shifted up to its high end. At 1 bit the first stored
            // row has indices 0 1 0 1 0, which become 0x50, followed by three zero bytes.
            if (nBits)
                pixels.Byte(nAccum << (8 - nBits));
            while ((pixels.Size() - nRowStart) % 4)
                pixels.Byte(0);
        }
    }

    // The info header: its fields, the masks that follow the first 40 bytes (inside a larger
    // header, after a smaller one), zeros to the header's size, then the palette.
    CBytes header;
    header.Le(lay.nHeaderBytes, 4);
    if (IsCore(lay)) {
        header.Le(kWidth, 2), header.Le(kHeight, 2), header.Le(1, 2), header.Le(std::uint32_t(lay.nBitCount), 2);
    } else {
        header.Le(kWidth, 4), header.Le(kHeight, 4), header.Le(1, 2), header.Le(std::uint32_t(lay.nBitCount), 2);
        header.Le(lay.nCompression, 4);
        header.Le(pixels.Size(), 4);
        header.Le(2835, 4), header.Le(2835, 4);
        // The count matters at 4 and 8 bits, where the palette is shorter than the bit count
        // allows. Headers under 36 bytes lose this field in the cut below.
        header.Le(palette.size(), 4);
        header.Le(0, 4);
        // The fields add up to 40 bytes, and a shorter header keeps only the first ones: 16 bytes
        // end right after the bit count. The minimum keeps this step from growing the header.
        header.Bytes().resize(std::min<std::size_t>(header.Size(), lay.nHeaderBytes));
    }
    if (lay.nCompression == kBitfields || lay.nCompression == kAlphaBitfields) {
        header.Bytes().resize(40);
        for (std::uint32_t nMask : Masks(lay))
            header.Le(nMask, 4);
    }
    // Only ever grows the block, so masks that run past a 40-byte header are kept.
    if (header.Size() < lay.nHeaderBytes)
        header.Bytes().resize(lay.nHeaderBytes);
    for (std::uint32_t c : palette) {
        header.Byte(int((c >> 16) & 0xFF)), header.Byte(int((c >> 8) & 0xFF)), header.Byte(int(c & 0xFF));
        if (!IsCore(lay))
            header.Byte(0);
    }

    CBytes file;
    file.Byte('B'), file.Byte('M');
    // Header.Size() already counts masks and palette. A 24-bit picture with a 40-byte header has
    // three rows of 16 bytes, so the file size is 14 + 40 + 48 = 102 and the pixels start at 54.
    file.Le(14 + header.Size() + pixels.Size(), 4);
    file.Le(0, 4);
    file.Le(14 + header.Size(), 4);
    seed.bytes = std::move(file.Bytes());
    seed.bytes.insert(seed.bytes.end(), header.Bytes().begin(), header.Bytes().end());
    seed.bytes.insert(seed.bytes.end(), pixels.Bytes().begin(), pixels.Bytes().end());
    return seed;
}
} // namespace

std::vector<CSeedFile> MakeSeedFiles()
{
    const int kAllBitCounts[] = {1, 2, 4, 8, 16, 24, 32};
    std::vector<std::uint32_t> headerSizes = {12, 40, 52, 56, 108, 124};
    // OS/2 2.x headers: 16 to 64 bytes, cut after any whole field.
    for (std::uint32_t n = 16; n <= 64; n += 4)
        if (n != 40 && n != 52 && n != 56)
            headerSizes.push_back(n);

    std::vector<CSeedFile> seeds;
    for (std::uint32_t nHeaderBytes : headerSizes) {
        const bool bCore = nHeaderBytes == 12;
        const bool bWindows = nHeaderBytes == 40 || nHeaderBytes == 52 || nHeaderBytes == 56 ||
                              nHeaderBytes == 108 || nHeaderBytes == 124;
        // A header of 16 bytes ends before the compression field.
        const bool bHasCompression = !bCore && nHeaderBytes >= 20;
        for (int nBitCount : kAllBitCounts)
            seeds.push_back(MakeSeed({nHeaderBytes, kRgb, nBitCount}));
        if (!bHasCompression)
            continue;
        seeds.push_back(MakeSeed({nHeaderBytes, kRle8, 8}));
        seeds.push_back(MakeSeed({nHeaderBytes, kRle4, 4}));
        if (!bWindows)
            continue;  // OS/2 2.x's codes 3 and 4 mean other things
        // Only 16 and 32 bits, the two depths for which Masks and PutDirect have a masked form.
        for (std::uint32_t nCompression : {kBitfields, kAlphaBitfields})
            for (int nBitCount : {16, 32})
                seeds.push_back(MakeSeed({nHeaderBytes, nCompression, nBitCount}));
    }
    return seeds;
}
