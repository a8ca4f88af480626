// Where each header layout keeps its channel masks, and the seed files the fuzzer starts from.
// The masks always follow the first 40 bytes of header fields, red, green, blue and (for the
// alpha variant) alpha: a larger header holds some or all of them, the rest follow the header.
#include "fuzz/seed_files.h"
#include "tests/core/bmp_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {
struct MaskLayoutCase {
    std::uint32_t nHeaderBytes;
    std::uint32_t nCompression;  // 3 bit fields, 6 bit fields with alpha
    int nBitCount;
};

std::string MaskLayoutName(const MaskLayoutCase& c)
{
    return "h" + std::to_string(c.nHeaderBytes) + (c.nCompression == 6 ? "_bitfields_alpha_" : "_bitfields_") +
           std::to_string(c.nBitCount) + "bit";
}

void PrintTo(const MaskLayoutCase& c, std::ostream* os) { *os << MaskLayoutName(c); }

class BmpMaskLayout : public ::testing::TestWithParam<MaskLayoutCase> {};

// Masks in an order no writer's default has (blue in the low bits), and an alpha mask that
// would turn red into something else if it were taken for red: only masks read from their own
// place show the four pixels right.
TEST_P(BmpMaskLayout, MasksAreReadFromTheirPlace)
{
    const MaskLayoutCase& c = GetParam();
    CRawBmp bmp;
    bmp.nHeaderBytes = c.nHeaderBytes;
    bmp.nCompression = c.nCompression;
    bmp.nBitCount = std::uint16_t(c.nBitCount);
    bmp.nWidth = 4;
    if (c.nBitCount == 16) {
        bmp.masks = {0x001F, 0x07E0, 0xF800};  // red low, blue high
        bmp.pixels = Hex("1f00 e007 00f8 ffff");
    } else {
        bmp.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};
        bmp.pixels = Hex("ff000000 00ff0000 0000ff00 ffffffff");
    }
    if (c.nCompression == 6)
        bmp.masks.push_back(c.nBitCount == 16 ? 0x8000u : 0xFF000000u);
    const CLoaded loaded = LoadBytes(bmp.Bytes());
    ASSERT_EQ(loaded.result, EBmpLoadResult::Ok);
    const std::vector<std::vector<COLORREF>> expected = {
        {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)}};
    EXPECT_EQ(loaded.rows, expected);
}

std::vector<MaskLayoutCase> AllMaskLayouts()
{
    std::vector<MaskLayoutCase> cases;
    for (std::uint32_t nHeaderBytes : {40u, 52u, 56u, 108u, 124u})
        for (std::uint32_t nCompression : {3u, 6u})
            for (int nBitCount : {16, 32})
                cases.push_back({nHeaderBytes, nCompression, nBitCount});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Headers, BmpMaskLayout, ::testing::ValuesIn(AllMaskLayouts()),
                         [](const auto& info) { return MaskLayoutName(info.param); });

// The file a tester built by hand: a 52-byte header (red, green and blue masks inside it), the
// alpha variant, so the alpha mask follows the header; one 5-6-5 pixel, pure red. Read from the
// wrong place, red took the alpha mask and green and blue came from the pixel data or beyond.
TEST(BmpMaskLayout, V2HeaderWithAlphaMaskAfterItShowsItsPixel)
{
    const CLoaded loaded = LoadBytes(Hex("424d4800000000000000460000003400000001000000010000000100100006000000"
                                         "00000000130b0000130b0000000000000000000000f80000e00700001f000000"
                                         "00f8000000f8"));
    ASSERT_EQ(loaded.result, EBmpLoadResult::Ok);
    EXPECT_EQ(loaded.rows, (std::vector<std::vector<COLORREF>>{{RGB(255, 0, 0)}}));
}

// Masks that would lie partly past the pixel offset, or past the end of the file, make no
// picture.
TEST(BmpMaskLayout, MasksAfterTheHeaderMustBeInTheFile)
{
    CRawBmp bmp;
    bmp.nHeaderBytes = 52;
    bmp.nCompression = 6;
    bmp.nBitCount = 16;
    bmp.masks = {0xF800, 0x07E0, 0x001F, 0};
    bmp.pixels = Hex("00f8");
    bmp.nPixelOffset = 14 + 52;  // the alpha mask would overlap the pixels
    EXPECT_EQ(LoadBytes(bmp.Bytes()).result, EBmpLoadResult::NotABitmap);
    QByteArray cut = bmp.Bytes().left(14 + 52 + 2);
    EXPECT_EQ(LoadBytes(cut).result, EBmpLoadResult::NotABitmap);
}

} // namespace

// Test names carry the seed's name, not a dump of its bytes.
void PrintTo(const CSeedFile& seed, std::ostream* os) { *os << seed.strName; }

namespace {
class FuzzSeed : public ::testing::TestWithParam<CSeedFile> {};

TEST_P(FuzzSeed, LoadsAsThePictureItHolds)
{
    const CSeedFile& seed = GetParam();
    const CLoaded loaded =
        LoadBytes(QByteArray(reinterpret_cast<const char*>(seed.bytes.data()), qsizetype(seed.bytes.size())));
    ASSERT_EQ(loaded.result, EBmpLoadResult::Ok);
    ASSERT_EQ(int(loaded.rows.size()), seed.nHeight);
    for (int y = 0; y < seed.nHeight; ++y)
        for (int x = 0; x < seed.nWidth; ++x)
            EXPECT_EQ(loaded.rows[std::size_t(y)][std::size_t(x)], seed.pixels[std::size_t(y * seed.nWidth + x)])
                << "(" << x << ", " << y << ")";
}

INSTANTIATE_TEST_SUITE_P(Layouts, FuzzSeed, ::testing::ValuesIn(MakeSeedFiles()),
                         [](const auto& info) { return info.param.strName; });
} // namespace
