// What a picture will cost, read from its header before anything is decoded: the canvas the
// decoder fills and the first frame on it, and the rule that refuses a canvas of background.
// Also the seed files of every structure the readers branch on: each loads as the picture it
// holds.
#include "fuzz/picture_seeds.h"
#include "platform/picture_extent.h"
#include "tests/support/picture_files.h"
#include "tests/support/test_doc.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {
std::vector<int> Indices(int n)
{
    std::vector<int> indices;
    for (int i = 0; i < n; ++i)
        indices.push_back(i % 7);
    return indices;
}

struct CExtentCase {
    const char* pszName;
    std::function<QByteArray()> make;
    bool bRead;
    EPictureKind kind;
    QSize canvas, frame;
};
void PrintTo(const CExtentCase& c, std::ostream* os) { *os << c.pszName; }

QByteArray Bmp7x5()
{
    BmpFileLayout layout;
    layout.nWidth = 7;
    layout.nHeight = 5;
    layout.pixel = [](int x, int y) { return RGB(x, y, 0); };
    return MakeBmp(layout);
}

const CExtentCase kExtents[] = {
    {"gif_screen_larger_than_frame", [] { return MakeGifOnScreen(40, 30, 3, 2, 6, 4, SeedPalette(), Indices(24)); },
     true, EPictureKind::Gif, {40, 30}, {6, 4}},
    // A side of 0 takes the frame's far edge, as the decoder does.
    {"gif_zero_screen", [] { return MakeGifOnScreen(0, 0, 3, 2, 6, 4, SeedPalette(), Indices(24)); }, true,
     EPictureKind::Gif, {9, 6}, {6, 4}},
    {"gif_zero_screen_width", [] { return MakeGifOnScreen(0, 30, 3, 2, 6, 4, SeedPalette(), Indices(24)); }, true,
     EPictureKind::Gif, {9, 30}, {6, 4}},
    // The graphic control extension before the frame is stepped over.
    {"gif_after_an_extension", [] { return MakeGifOnScreen(40, 30, 0, 0, 6, 4, SeedPalette(), Indices(24), 2); },
     true, EPictureKind::Gif, {40, 30}, {6, 4}},
    {"gif_without_a_frame", [] { return QByteArray("GIF89a\x05\x00\x05\x00\x00\x00\x00\x3b", 14); }, false,
     EPictureKind::Gif, {}, {}},
    {"gif_cut_in_an_extension", [] { return QByteArray("GIF89a\x05\x00\x05\x00\x00\x00\x00\x21\xfe\x10xx", 17); },
     false, EPictureKind::Gif, {}, {}},
    {"apng_frame_smaller_than_canvas", [] { return MakeAnimatedPng(40, 30, MakeSeedRamp(6, 4), 2, 2); }, true,
     EPictureKind::Png, {40, 30}, {6, 4}},
    {"apng_frame_is_the_picture", [] { return MakeAnimatedPng(16, 12, MakeSeedRamp(16, 12), 0, 0); }, true,
     EPictureKind::Png, {16, 12}, {16, 12}},
    {"png_still", [] { return QtEncoded(MakeSeedRamp(7, 5), "png"); }, true, EPictureKind::Png, {7, 5}, {7, 5}},
    {"png_interlaced", [] { return MakeInterlacedPng(MakeSeedRamp(7, 5)); }, true, EPictureKind::Png, {7, 5}, {7, 5}},
    {"webp_animated_frame_smaller_than_canvas", [] { return MakeAnimatedWebP(40, 30, MakeSeedRamp(6, 4), 2, 2); },
     true, EPictureKind::WebP, {40, 30}, {6, 4}},
    {"webp_still", [] { return QtEncoded(MakeSeedRamp(7, 5), "webp"); }, true, EPictureKind::WebP, {7, 5}, {7, 5}},
    {"jpeg", [] { return QtEncoded(MakeSeedRamp(7, 5), "jpeg"); }, true, EPictureKind::Jpeg, {7, 5}, {7, 5}},
    {"tiff_planar", [] { return MakePlanarTiff(MakeSeedRamp(7, 5)); }, true, EPictureKind::Tiff, {7, 5}, {7, 5}},
    {"bmp", [] { return Bmp7x5(); }, true, EPictureKind::Bmp, {7, 5}, {7, 5}},
    {"pgm", [] { return QByteArray("P5\n7 5\n255\n") + QByteArray(35, 'x'); }, true, EPictureKind::Pnm, {7, 5}, {7, 5}},
    // Kinds Qt has readers for but the program does not open are never sized.
    {"ico", [] { return QByteArray("\x00\x00\x01\x00\x01\x00\x10\x10\x00\x00\x01\x00\x20\x00", 14) + QByteArray(64, '\0'); },
     false, EPictureKind::Unknown, {}, {}},
    {"tga", [] { return QByteArray("\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x07\x00\x05\x00\x18\x00", 18) +
                        QByteArray(105, '\x40'); }, false, EPictureKind::Unknown, {}, {}},
};

class PictureExtent : public ::testing::TestWithParam<CExtentCase> {};

TEST_P(PictureExtent, ComesFromTheHeaderAndLeavesTheFileAtItsStart)
{
    const CExtentCase& c = GetParam();
    QByteArray bytes = c.make();
    ASSERT_FALSE(bytes.isEmpty());
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    ASSERT_TRUE(buffer.seek(3));
    CPictureExtent extent;
    EXPECT_EQ(ReadPictureExtent(buffer, extent), c.bRead);
    EXPECT_EQ(extent.kind, c.kind);
    if (c.bRead) {
        EXPECT_EQ(extent.canvas, c.canvas);
        EXPECT_EQ(extent.frame, c.frame);
    }
    EXPECT_EQ(buffer.pos(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PictureExtent, ::testing::ValuesIn(kExtents),
                         [](const auto& info) { return std::string(info.param.pszName); });

struct CWeighCase {
    const char* pszName;
    QSize canvas, frame;
    qint64 nAvailableBytes;
    EPictureLoadResult result;
};
void PrintTo(const CWeighCase& c, std::ostream* os) { *os << c.pszName; }

constexpr qint64 kPlenty = qint64(1) << 50;

const CWeighCase kWeighs[] = {
    {"screen_16000_squared_frame_1x1", {16000, 16000}, {1, 1}, kPlenty, EPictureLoadResult::TooLarge},
    {"canvas_2048_squared_frame_1x1", {2048, 2048}, {1, 1}, kPlenty, EPictureLoadResult::Ok},
    {"canvas_2049x2048_frame_1x1", {2049, 2048}, {1, 1}, kPlenty, EPictureLoadResult::TooLarge},
    {"canvas_4096_squared_frame_a_sixteenth", {4096, 4096}, {1024, 1024}, kPlenty, EPictureLoadResult::Ok},
    {"canvas_4096_squared_frame_under_a_sixteenth", {4096, 4096}, {1024, 1023}, kPlenty, EPictureLoadResult::TooLarge},
    {"still_10000_squared", {10000, 10000}, {10000, 10000}, kPlenty, EPictureLoadResult::Ok},
    {"canvas_over_the_pixel_cap", {16385, 16384}, {16385, 16384}, kPlenty, EPictureLoadResult::TooLarge},
    {"canvas_just_within_memory", {100, 100}, {10, 10}, 100 * 100 * kLoadedBytesPerPixel, EPictureLoadResult::Ok},
    {"canvas_just_over_memory", {100, 100}, {100, 100}, 100 * 100 * kLoadedBytesPerPixel - 1,
     EPictureLoadResult::TooLarge},
};

class WeighExtent : public ::testing::TestWithParam<CWeighCase> {};

TEST_P(WeighExtent, RefusesWhatTheBudgetOrItsFrameDoesNotJustify)
{
    const CWeighCase& c = GetParam();
    CPictureExtent extent;
    extent.kind = EPictureKind::Gif;
    extent.canvas = c.canvas;
    extent.frame = c.frame;
    EXPECT_EQ(WeighPictureExtent(extent, CMemoryBudget(kMaxImagePixels, c.nAvailableBytes)), c.result);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WeighExtent, ::testing::ValuesIn(kWeighs),
                         [](const auto& info) { return std::string(info.param.pszName); });

// A screen larger than its frame, within reason, still shows as the whole screen.
TEST(GifScreen, LargerThanItsFrameShowsTheScreen)
{
    const std::vector<QRgb> palette = SeedPalette();
    CTavroDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(
        WriteTempFile(QStringLiteral("screen.gif"), MakeGifOnScreen(40, 30, 3, 2, 6, 4, palette, Indices(24)))));
    EXPECT_EQ(doc.PaneWidth(), 40);
    EXPECT_EQ(doc.PaneHeight(), 30);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(doc.GetPaneBitmap(0)->GetPixel(3 + x, 2 + y), QRgbToColorRef(palette[(y * 6 + x) % 7]));
}

// Each seed loads as the picture it was made of.
struct CSeedCase {
    const char* pszName;
    // The colour the seed holds at (x, y), and how far a lossy kind may be from it on average.
    std::function<QRgb(int, int)> expected;
    double dMeanError;
};
void PrintTo(const CSeedCase& c, std::ostream* os) { *os << c.pszName; }

QRgb RampAt(int x, int y)
{
    return MakeSeedRamp(16, 12).pixel(x, y);
}

// Palette entry i (one of the primaries, whose channels are 0 or 255) under alpha a over white.
QRgb PaletteOverWhite(int i, int a)
{
    const QRgb c = SeedPalette()[std::size_t(i)];
    const auto over = [a](int v) { return v == 255 ? 255 : 255 - a; };
    return qRgb(over(qRed(c)), over(qGreen(c)), over(qBlue(c)));
}

// The 6 x 4 frame of the animations at (4, 2) on a white canvas.
QRgb FrameOnWhite(int x, int y)
{
    if (x >= 4 && x < 10 && y >= 2 && y < 6)
        return MakeSeedRamp(6, 4).pixel(x - 4, y - 2);
    return qRgb(255, 255, 255);
}

const CSeedCase kSeeds[] = {
    {"interlaced.png", RampAt, 0},
    {"palette_trns_8bit.png", [](int x, int y) {
         const int i = (y * 16 + x) % 7;
         const int kAlphas[] = {0, 128, 255, 64};
         return PaletteOverWhite(i, i < 4 ? kAlphas[i] : 255);
     }, 0},
    {"palette_trns_2bit.png", [](int x, int y) {
         const int i = (y * 16 + x) % 4;
         const int kAlphas[] = {255, 0, 200, 255};
         return PaletteOverWhite(i, kAlphas[i]);
     }, 0},
    {"apng.png", RampAt, 0},
    // The default image, which is what a still viewer shows.
    {"apng_canvas_larger_than_frame.png", [](int, int) { return qRgb(0, 0, 0); }, 0},
    {"webp_animated.webp", FrameOnWhite, 0},
    // The 6 x 4 frame at (3, 2); around it the screen's background entry, black.
    {"gif_screen_larger_than_frame.gif", [](int x, int y) {
         const bool bInFrame = x >= 3 && x < 9 && y >= 2 && y < 6;
         return bInFrame ? SeedPalette()[std::size_t(((y - 2) * 6 + x - 3) % 7)] : SeedPalette()[0];
     }, 0},
    {"cmyk.jpg", RampAt, 3},
    // Progressive scans carry the same coefficients as a baseline file of the same quality.
    {"progressive.jpg", [](int x, int y) {
         static const QImage baseline = QImage::fromData(QtEncoded(MakeSeedRamp(16, 12), "jpeg", 90), "jpeg");
         return baseline.pixel(x, y);
     }, 0},
    {"planar.tif", RampAt, 0},
    {"float.tif", RampAt, 0},
};

class PictureSeed : public ::testing::TestWithParam<CSeedCase> {};

TEST_P(PictureSeed, LoadsAsThePictureItHolds)
{
    const CSeedCase& c = GetParam();
    QByteArray bytes;
    for (const CPictureSeed& seed : MakePictureSeeds())
        if (seed.strName == c.pszName)
            bytes = seed.bytes;
    ASSERT_FALSE(bytes.isEmpty());
    CTavroDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(WriteTempFile(QString::fromLatin1(c.pszName), bytes)));
    ASSERT_EQ(doc.PaneWidth(), 16);
    ASSERT_EQ(doc.PaneHeight(), 12);
    double dError = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            const COLORREF cGot = doc.GetPaneBitmap(0)->GetPixel(x, y);
            const QRgb want = c.expected(x, y);
            if (c.dMeanError == 0) {
                EXPECT_EQ(cGot, QRgbToColorRef(want)) << "at " << x << ", " << y;
            }
            dError += std::abs(int(GetRValue(cGot)) - qRed(want)) + std::abs(int(GetGValue(cGot)) - qGreen(want)) +
                      std::abs(int(GetBValue(cGot)) - qBlue(want));
        }
    EXPECT_LE(dError / (16 * 12 * 3), c.dMeanError);
}

INSTANTIATE_TEST_SUITE_P(Structures, PictureSeed, ::testing::ValuesIn(kSeeds), [](const auto& info) {
    std::string strName = info.param.pszName;
    for (char& ch : strName)
        if (ch == '.')
            ch = '_';
    return strName;
});

} // namespace
