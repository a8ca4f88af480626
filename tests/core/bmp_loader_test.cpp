// What the loader shows for each kind of BMP file: bit depths, palettes, channel masks, row
// order, header variants and run-length data, on pictures small enough to spell out.
#include "tests/core/bmp_bytes.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {
using Rows = std::vector<std::vector<COLORREF>>;

constexpr COLORREF kA = RGB(10, 20, 30);
constexpr COLORREF kB = RGB(200, 100, 50);
constexpr COLORREF kC = RGB(1, 2, 3);
constexpr COLORREF kD = RGB(250, 251, 252);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

CRawBmp Paletted(int nBitCount, std::int64_t nWidth, std::int64_t nHeight, std::vector<COLORREF> palette,
                 const char* pszPixels)
{
    CRawBmp bmp;
    bmp.nBitCount = std::uint16_t(nBitCount);
    bmp.nWidth = nWidth;
    bmp.nHeight = nHeight;
    bmp.nColorsUsed = std::uint32_t(palette.size());
    bmp.palette = std::move(palette);
    bmp.pixels = Hex(pszPixels);
    return bmp;
}

CRawBmp Direct(int nBitCount, std::int64_t nWidth, std::int64_t nHeight, const char* pszPixels,
               std::vector<std::uint32_t> masks = {}, std::uint32_t nCompression = 0)
{
    CRawBmp bmp;
    bmp.nBitCount = std::uint16_t(nBitCount);
    bmp.nWidth = nWidth;
    bmp.nHeight = nHeight;
    bmp.masks = std::move(masks);
    bmp.nCompression = nCompression ? nCompression : bmp.masks.empty() ? 0 : 3;
    bmp.pixels = Hex(pszPixels);
    return bmp;
}

CRawBmp WithHeader(CRawBmp bmp, std::uint32_t nHeaderBytes)
{
    bmp.nHeaderBytes = nHeaderBytes;
    return bmp;
}

struct DecodeCase {
    const char* pszName;
    CRawBmp bmp;
    Rows expected;  // top row first
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.pszName; }

class BmpDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(BmpDecode, ShowsTheStoredPicture)
{
    const CLoaded loaded = LoadBytes(GetParam().bmp.Bytes());
    ASSERT_EQ(loaded.result, EBmpLoadResult::Ok);
    EXPECT_EQ(loaded.rows, GetParam().expected);
}

// Rows are stored bottom row first unless the height is negative; padding bits and bytes are
// set to 1 throughout to show that they are never taken for pixels.
const DecodeCase kDecodeCases[] = {
    {"pal1_high_bit_first_bottom_up",
     Paletted(1, 9, 2, {kA, kB}, "657fffff 80ffffff"),
     {{kB, kA, kA, kA, kA, kA, kA, kA, kB}, {kA, kB, kB, kA, kA, kB, kA, kB, kA}}},
    {"pal2", Paletted(2, 5, 1, {kA, kB, kC, kD}, "1b7fffff"), {{kA, kB, kC, kD, kB}}},
    {"pal4_high_nibble_first", Paletted(4, 3, 1, {kA, kB, kC, kD}, "123fffff"), {{kB, kC, kD}}},
    // Indices past the palette's end have no colour in the file: they show black.
    {"pal8_index_past_palette", Paletted(8, 4, 1, {kA, kB}, "000102ff"), {{kA, kB, kBlack, kBlack}}},
    {"pal8_top_down", Paletted(8, 2, -2, {kA, kB}, "0001ffff 0100ffff"), {{kA, kB}, {kB, kA}}},
    // 5-5-5: 31 is 255, 1 is 8, 16 is 132; the top bit is not alpha.
    {"rgb555_full_range", Direct(16, 4, 1, "ff7f 2104 10c2 007c"),
     {{kWhite, RGB(8, 8, 8), RGB(132, 132, 132), RGB(255, 0, 0)}}},
    {"rgb565_bitfields", Direct(16, 3, 1, "ffff e007 0004 ffff", {0xF800, 0x07E0, 0x001F}),
     {{kWhite, RGB(0, 255, 0), RGB(0, 130, 0)}}},
    // Channels of 2, 3 and 1 bits still reach 255.
    {"rgb231_bitfields", Direct(16, 4, 1, "3f00 1000 0400 0000", {0x30, 0x0E, 0x01}),
     {{kWhite, RGB(85, 0, 0), RGB(0, 73, 0), kBlack}}},
    {"rgb880_no_blue", Direct(16, 1, 1, "34 12 ffff", {0xFF00, 0x00FF, 0}), {{RGB(0x12, 0x34, 0)}}},
    {"rgb24_padded_rows", Direct(24, 2, 2, "030201 060504 ffff 302010 605040 ffff"),
     {{RGB(0x10, 0x20, 0x30), RGB(0x40, 0x50, 0x60)}, {RGB(1, 2, 3), RGB(4, 5, 6)}}},
    {"rgb24_top_down", Direct(24, 1, -2, "030201 ff 060504 ff"), {{RGB(1, 2, 3)}, {RGB(4, 5, 6)}}},
    // The fourth byte of a plain 32-bit pixel is not alpha.
    {"rgb32_top_byte_ignored", Direct(32, 2, 1, "30201080 605040ff"),
     {{RGB(0x10, 0x20, 0x30), RGB(0x40, 0x50, 0x60)}}},
    {"rgb32_bitfields_v4_alpha_ignored",
     WithHeader(Direct(32, 1, 1, "44332211", {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF}), 108),
     {{RGB(0x11, 0x22, 0x33)}}},
    {"rgb32_alpha_bitfields_after_header",
     Direct(32, 1, 1, "ddccbbaa", {0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF}, 6),
     {{RGB(0xCC, 0xBB, 0xAA)}}},
    {"os2_core_header_3_byte_palette", WithHeader(Paletted(8, 4, 1, {kA, kB, kC}, "00010203"), 12),
     {{kA, kB, kC, kBlack}}},
    {"os2_v2_16_byte_header", WithHeader(Paletted(8, 2, 1, {kA, kB}, "0100ffff"), 16), {{kB, kA}}},
};

INSTANTIATE_TEST_SUITE_P(Formats, BmpDecode, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(BmpLoader, PixelDataStartsAtTheOffsetGiven)
{
    // Eight bytes of junk between the palette and the pixels.
    CRawBmp bmp = Paletted(8, 2, 1, {kA, kB}, "0101010101010101 0100ffff");
    bmp.nPixelOffset = 14 + 40 + 2 * 4 + 8;
    const CLoaded loaded = LoadBytes(bmp.Bytes());
    ASSERT_EQ(loaded.result, EBmpLoadResult::Ok);
    EXPECT_EQ(loaded.rows, (Rows{{kB, kA}}));
}

TEST(BmpLoader, PaletteStopsWhereThePixelDataStarts)
{
    // The header claims 256 colours but the pixel data starts after two.
    CRawBmp bmp = Paletted(8, 3, 1, {kA, kB}, "000102ff");
    bmp.nColorsUsed = 256;
    const CLoaded loaded = LoadBytes(bmp.Bytes());
    ASSERT_EQ(loaded.result, EBmpLoadResult::Ok);
    EXPECT_EQ(loaded.rows, (Rows{{kA, kB, kBlack}}));
}

TEST(BmpLoader, Os2WidthsAbove32767Load)
{
    // The 12-byte header's sizes are unsigned 16-bit.
    QByteArray pixels(40000 / 8, '\0');
    pixels[0] = char(0x80);
    pixels[pixels.size() - 1] = char(0x01);
    CRawBmp bmp = WithHeader(Paletted(1, 40000, 1, {kA, kB}, ""), 12);
    bmp.pixels = pixels;
    const CLoaded loaded = LoadBytes(bmp.Bytes());
    ASSERT_EQ(loaded.result, EBmpLoadResult::Ok);
    ASSERT_EQ(loaded.rows.size(), 1u);
    ASSERT_EQ(loaded.rows[0].size(), 40000u);
    EXPECT_EQ(loaded.rows[0][0], kB);
    EXPECT_EQ(loaded.rows[0][1], kA);
    EXPECT_EQ(loaded.rows[0][39998], kA);
    EXPECT_EQ(loaded.rows[0][39999], kB);
}

TEST(BmpLoader, WideAndTallPicturesKeepTheirPixelsApart)
{
    // Wide enough that the rows go straight into the columns, and tall enough to be written in
    // several bands: every pixel must land on its own place.
    for (const auto& [w, h] : {std::pair{300000, 2}, std::pair{3, 1000}}) {
        QByteArray pixels;
        const int nStride = (3 * w + 3) / 4 * 4;
        for (int nRow = 0; nRow < h; ++nRow) {
            QByteArray row(nStride, '\0');
            for (int x = 0; x < w; ++x) {
                const int y = h - 1 - nRow;
                row[3 * x] = char(x & 0xFF);         // blue
                row[3 * x + 1] = char((x >> 8) & 0xFF);
                row[3 * x + 2] = char(y & 0xFF);     // red
            }
            pixels += row;
        }
        CRawBmp bmp;
        bmp.nWidth = w;
        bmp.nHeight = h;
        bmp.pixels = pixels;
        QBuffer buffer;
        buffer.setData(bmp.Bytes());
        buffer.open(QIODevice::ReadOnly);
        CPaneBitmap pane;
        ASSERT_EQ(LoadBmp(buffer, kMaxImagePixels, pane), EBmpLoadResult::Ok);
        int nWrong = 0;
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                nWrong += pane.GetPixel(x, y) != RGB(y & 0xFF, (x >> 8) & 0xFF, x & 0xFF);
        EXPECT_EQ(nWrong, 0) << w << " x " << h;
    }
}

// --- Run-length data --------------------------------------------------------------------------

struct RleCase {
    const char* pszName;
    int nBitCount;
    int nWidth, nHeight;
    const char* pszData;
    Rows expected;  // top row first
};

void PrintTo(const RleCase& c, std::ostream* os) { *os << c.pszName; }

class BmpRle : public ::testing::TestWithParam<RleCase> {};

TEST_P(BmpRle, ShowsTheCodedPictureWithBlackWhereNothingWasCoded)
{
    const RleCase& c = GetParam();
    CRawBmp bmp = Paletted(c.nBitCount, c.nWidth, c.nHeight, {kA, kB, kC, kD}, c.pszData);
    bmp.nCompression = c.nBitCount == 8 ? 1 : 2;
    const CLoaded loaded = LoadBytes(bmp.Bytes());
    ASSERT_EQ(loaded.result, EBmpLoadResult::Ok);
    EXPECT_EQ(loaded.rows, c.expected);
}

const COLORREF k0 = kBlack;
const RleCase kRleCases[] = {
    // runs, end of row, literal pixels with their padding byte, end of picture
    {"rle8_runs_rows_literals", 8, 4, 3, "0301 0102 0000 0403 0000 0003 000102 00 0103 0001",
     {{kA, kB, kC, kD}, {kD, kD, kD, kD}, {kB, kB, kB, kC}}},
    // a move skips pixels, which stay black
    {"rle8_move", 8, 4, 3, "0201 0002 0101 0102 0001", {{k0, k0, k0, k0}, {k0, k0, k0, kC}, {kB, kB, k0, k0}}},
    // a run longer than the row is cut at its end, not carried onto the next row
    {"rle8_run_past_row_end", 8, 4, 2, "0601 0000 0102 0001", {{kC, k0, k0, k0}, {kB, kB, kB, kB}}},
    {"rle8_literal_past_row_end", 8, 4, 1, "0005 0102030102 00 0001", {{kB, kC, kD, kB}}},
    // data that stops without an end code leaves the rest black
    {"rle8_ends_early", 8, 4, 3, "0401 0000 0102", {{k0, k0, k0, k0}, {kC, k0, k0, k0}, {kB, kB, kB, kB}}},
    // a move past the top ends the picture; later codes change nothing
    {"rle8_move_past_top", 8, 2, 2, "0002 0005 0201 0001", {{k0, k0}, {k0, k0}}},
    {"rle4_run_alternates_nibbles", 4, 5, 1, "0512 0001", {{kB, kC, kB, kC, kB}}},
    {"rle4_literal_odd_count", 4, 5, 1, "0003 1230 0230 0001", {{kB, kC, kD, kD, kA}}},
};

INSTANTIATE_TEST_SUITE_P(Runs, BmpRle, ::testing::ValuesIn(kRleCases),
                         [](const auto& info) { return std::string(info.param.pszName); });
} // namespace
