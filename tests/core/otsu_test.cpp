#include "ops/otsu.h"
#include "tests/core/grey_picture.h"

#include <gtest/gtest.h>

namespace {
struct OtsuCase {
    const char* pszName;
    CLevelRows source;
    int nThreshold;
    CLevelRows split;
    std::vector<std::string> varianceChart, histogramChart;
};

// The variances worked out by hand (w0 w1 (m0/w0 - m1/w1)^2); charts of W = 4 show levels
// 0, 85, 170 and 255, of W = 2 levels 0 and 255, of W = 1 level 0.
const OtsuCase kCases[] = {
    // Two levels, 5 at 85 and 3 at 255: every T from 85 to 254 splits them alike
    // (15 * 170^2 = 433500) and the least, 85, is taken; 0 and 255 leave a class empty.
    // The histogram's 3 pixels of 255 stand 3 * 2 / 5 = 1 high.
    {"two_levels_4x2", {{85, 85, 85, 255}, {85, 85, 255, 255}}, 85, {{0, 0, 0, 255}, {0, 0, 255, 255}},
     {".rb.", ".rb."}, {".r..", ".r.b"}},
    // 3 at 0, 2 at 100, 2 at 180, 1 at 255: T < 100 gives 15 * 163^2 = 398535, 100 <= T < 180
    // gives 15 * 165^2 = 408375, 180 <= T < 255 gives 7 * 175^2 = 214375. T* = 100 is in no
    // column; the variance bars are 398535 * 2 / 408375 = 1, 1, 2 and 0 high.
    {"four_levels_4x2", {{0, 0, 100, 180}, {0, 100, 180, 255}}, 100, {{0, 0, 0, 255}, {0, 0, 255, 255}},
     {"..b.", "bbb."}, {"b...", "b..."}},
    // 2 at 0, 1 at 100, 1 at 200: T < 100 gives 4 * 150^2 = 90000, more than the 83333.3 of
    // 100 <= T < 200, so T* = 0 and only level 0 stays black.
    {"three_levels_2x2", {{0, 100}, {0, 200}}, 0, {{0, 255}, {0, 255}}, {"r.", "r."}, {"r.", "r."}},
    // Nothing to separate: every variance is 0, T* = 0, the variance chart is white but for
    // the red column of level 0.
    {"flat_3x2", {{100, 100, 100}, {100, 100, 100}}, 0, {{255, 255, 255}, {255, 255, 255}}, {"r..", "r.."},
     {"r..", "r.."}},
    {"1x1", {{0}}, 0, {{0}}, {"r"}, {"r"}},
};

class OtsuPanes : public ::testing::TestWithParam<OtsuCase> {};

TEST_P(OtsuPanes, SplitVarianceAndHistogram)
{
    const OtsuCase& c = GetParam();
    const CGreyPicture pic(c.source);
    EXPECT_EQ(OtsuThreshold(CountGreyLevels(pic.View())).nThreshold, c.nThreshold);
    CPaneBuffer p1 = pic.NewPane(), p2 = pic.NewPane(), p3 = pic.NewPane();
    OtsuPane(pic.View(), EOtsuPane::Split, p1);
    OtsuPane(pic.View(), EOtsuPane::Variance, p2);
    OtsuPane(pic.View(), EOtsuPane::Histogram, p3);
    EXPECT_EQ(LevelRows(p1, pic.Width(), pic.Height()), c.split);
    EXPECT_EQ(ChartRows(p2, pic.Width(), pic.Height()), c.varianceChart);
    EXPECT_EQ(ChartRows(p3, pic.Width(), pic.Height()), c.histogramChart);
}

INSTANTIATE_TEST_SUITE_P(Pictures, OtsuPanes, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(OtsuThreshold, VariancesAreDoublesInTheGivenOrder)
{
    CLevelCounts64 counts{};
    counts[0] = 2;
    counts[100] = 1;
    counts[200] = 1;
    const COtsuResult r = OtsuThreshold(counts);
    EXPECT_EQ(r.dMaxVariance, 90000.0);
    // (3 * 1) * (100/3 - 200)^2 in doubles, as Python works it out: 83333.33333333331.
    EXPECT_EQ(r.adVariance[100], 83333.33333333331);
    EXPECT_EQ(r.adVariance[199], r.adVariance[100]);
    EXPECT_EQ(r.adVariance[200], 0.0);
}

TEST(OtsuThreshold, CountsPastTwoToTheThirtyTwo)
{
    // w0 w1 = 4e9 * 4e9 is beyond a signed 64-bit integer; as doubles it is exact, and the
    // threshold still falls between the two levels.
    CLevelCounts64 counts{};
    counts[40] = 4'000'000'000;
    counts[90] = 4'000'000'000;
    const COtsuResult r = OtsuThreshold(counts);
    EXPECT_EQ(r.nThreshold, 40);
    EXPECT_EQ(r.dMaxVariance, 1.6e19 * 2500.0);
}

TEST(OtsuPane, EveryColumnShowingTheThresholdIsRed)
{
    // 512 columns show level 0 in columns 0, 1 and 2; T* = 0 for a picture of levels 0 and 200.
    const int W = 512, H = 2;
    CLevelRows rows(H, std::vector<int>(W, 0));
    for (int x = W / 2; x < W; ++x)
        rows[0][x] = rows[1][x] = 200;
    const CGreyPicture pic(rows);
    CPaneBuffer p2 = pic.NewPane(), p3 = pic.NewPane();
    OtsuPane(pic.View(), EOtsuPane::Variance, p2);
    OtsuPane(pic.View(), EOtsuPane::Histogram, p3);
    for (const CPaneBuffer* pChart : {&p2, &p3}) {
        const std::vector<std::string> chart = ChartRows(*pChart, W, H);
        for (int x = 0; x < W; ++x)
            EXPECT_EQ(chart[0][x] == 'r' && chart[1][x] == 'r', x <= 2) << "column " << x;
    }
}
} // namespace
