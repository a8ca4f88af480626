#include "ops/morphology.h"
#include "tests/core/grey_picture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
struct MorphologyCase {
    const char* pszName;
    int nSize;
    CLevelRows source;
    CLevelRows eroded, dilated, gradient;
    CLevelRows opened, closed, topHat;
};

const CLevelRows kZero5 = {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}};
const CLevelRows kDot5 = {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 200, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}};
const CLevelRows kBlock5 = {{0, 0, 0, 0, 0}, {0, 200, 200, 200, 0}, {0, 200, 200, 200, 0}, {0, 200, 200, 200, 0},
                            {0, 0, 0, 0, 0}};

// Worked out by hand from the windows: the square around each pixel, cut off at the edges.
const MorphologyCase kCases[] = {
    {"1x1_m3", 3, {{77}}, {{77}}, {{77}}, {{0}}, {{77}}, {{77}}, {{0}}},
    // One bright pixel: erosion removes it, dilation makes it a 3 x 3 block; the opening is
    // empty, so the top-hat is the pixel itself; the closing gives it back.
    {"dot_5x5_m3", 3, kDot5, kZero5, kBlock5, kBlock5, kZero5, kDot5, kDot5},
    // With m = 5 the dilation of the centre reaches every pixel, and so does the closing.
    {"dot_5x5_m5", 5, kDot5, kZero5, CLevelRows(5, std::vector<int>(5, 200)),
     CLevelRows(5, std::vector<int>(5, 200)), kZero5, CLevelRows(5, std::vector<int>(5, 200)), kDot5},
    // A bright corner pixel: clipped windows, (0, 0) and its three neighbours see it.
    {"corner_3x3_m3", 3, {{90, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {{90, 90, 0}, {90, 90, 0}, {0, 0, 0}}, {{90, 90, 0}, {90, 90, 0}, {0, 0, 0}},
     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {{90, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {{90, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    // A flat picture stays flat to the edge: nothing dark is padded in around it.
    {"flat_4x2_m3", 3, {{200, 200, 200, 200}, {200, 200, 200, 200}}, {{200, 200, 200, 200}, {200, 200, 200, 200}},
     {{200, 200, 200, 200}, {200, 200, 200, 200}}, {{0, 0, 0, 0}, {0, 0, 0, 0}},
     {{200, 200, 200, 200}, {200, 200, 200, 200}}, {{200, 200, 200, 200}, {200, 200, 200, 200}},
     {{0, 0, 0, 0}, {0, 0, 0, 0}}},
    // A 9 x 9 window covers all of a 2 x 3 picture: least and greatest level everywhere.
    {"2x3_m9", 9, {{10, 50}, {30, 60}, {20, 40}}, {{10, 10}, {10, 10}, {10, 10}}, {{60, 60}, {60, 60}, {60, 60}},
     {{50, 50}, {50, 50}, {50, 50}}, {{10, 10}, {10, 10}, {10, 10}}, {{60, 60}, {60, 60}, {60, 60}},
     {{0, 40}, {20, 50}, {10, 30}}},
    // A dark pixel in a light 2 x 3 at m = 3: every window holds it, it spreads to all; the
    // closing fills it, the opening keeps the whole picture at 30.
    {"dark_pixel_2x3_m3", 3, {{90, 90}, {90, 30}, {90, 90}}, {{30, 30}, {30, 30}, {30, 30}},
     {{90, 90}, {90, 90}, {90, 90}}, {{60, 60}, {60, 60}, {60, 60}}, {{30, 30}, {30, 30}, {30, 30}},
     {{90, 90}, {90, 90}, {90, 90}}, {{60, 60}, {60, 0}, {60, 60}}},
};

class MorphologyPanes : public ::testing::TestWithParam<MorphologyCase> {};

TEST_P(MorphologyPanes, EveryKind)
{
    const MorphologyCase& c = GetParam();
    const CGreyPicture pic(c.source);
    const std::pair<EMorphology, const CLevelRows*> kinds[] = {
        {EMorphology::Erode, &c.eroded}, {EMorphology::Dilate, &c.dilated}, {EMorphology::Gradient, &c.gradient},
        {EMorphology::Open, &c.opened},  {EMorphology::Close, &c.closed},   {EMorphology::TopHat, &c.topHat}};
    for (const auto& [kind, pExpected] : kinds) {
        CPaneBuffer pane = pic.NewPane();
        MorphologyPane(pic.View(), kind, c.nSize, pane);
        EXPECT_EQ(LevelRows(pane, pic.Width(), pic.Height()), *pExpected) << "kind " << int(kind);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, MorphologyPanes, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

// The two-pass filter against the square's extreme taken pixel by pixel, on pictures whose
// sides are below, at and above the window, for every window size.
struct SizeCase {
    int nWidth, nHeight, nSize;
};
class MorphologyWindowSweep : public ::testing::TestWithParam<SizeCase> {};

TEST_P(MorphologyWindowSweep, EqualsTheClippedSquaresExtreme)
{
    const auto [W, H, m] = GetParam();
    CLevelRows rows(H, std::vector<int>(W));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            rows[y][x] = (x * 73 + y * 151 + x * y * 29) % 256;
    const CLevelPlane g = LevelPlaneOf(CGreyPicture(rows).View());
    const CLevelPlane eroded = MinMaxFilter(g, m, false), dilated = MinMaxFilter(g, m, true);
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) {
            const CLevelWindow w = MorphologyWindow(x, y, m, W, H);
            int lo = 255, hi = 0;
            for (int xs = w.x0; xs <= w.x1; ++xs)
                for (int ys = w.y0; ys <= w.y1; ++ys) {
                    lo = std::min(lo, rows[ys][xs]);
                    hi = std::max(hi, rows[ys][xs]);
                }
            ASSERT_EQ(eroded.At(x, y), lo) << x << "," << y;
            ASSERT_EQ(dilated.At(x, y), hi) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MorphologyWindowSweep,
    ::testing::Values(SizeCase{13, 11, 3}, SizeCase{13, 11, 5}, SizeCase{13, 11, 7}, SizeCase{13, 11, 9},
                      SizeCase{3, 40, 9}, SizeCase{40, 4, 7}, SizeCase{1, 9, 9}, SizeCase{9, 1, 3}),
    [](const auto& info) {
        return std::to_string(info.param.nWidth) + "x" + std::to_string(info.param.nHeight) + "_m" +
               std::to_string(info.param.nSize);
    });

TEST(MorphologyWindow, ClippedToThePicture)
{
    const CLevelWindow w = MorphologyWindow(1, 8, 5, 10, 10);
    EXPECT_EQ(w.x0, 0);
    EXPECT_EQ(w.x1, 3);
    EXPECT_EQ(w.y0, 6);
    EXPECT_EQ(w.y1, 9);
}
} // namespace
