// The numbers of the statistics panel and --stats, against values worked out by hand on a
// six-pixel pane.
#include "ops/pane_statistics.h"

#include <array>
#include <cmath>

#include <gtest/gtest.h>

namespace {
// A 3 x 2 pane; the grey level is the red byte, so green and blue carry noise that must not count.
struct CSixPixels {
    CPaneBitmap bmp;
    explicit CSixPixels(const std::array<int, 6>& anLevel)
    {
        EXPECT_TRUE(bmp.Create(3, 2));
        for (int i = 0; i < 6; ++i)
            bmp.SetPixel(i % 3, i / 3, RGB(anLevel[std::size_t(i)], (i * 41) & 0xFF, 200 - i));
    }
};
} // namespace

TEST(PaneStatistics, RangeMeanDeviationLevelsAndCountsAsWorkedOutByHand)
{
    const CPaneStatistics s = ComputePaneStatistics(CSixPixels({0, 10, 255, 10, 20, 255}).bmp);
    EXPECT_EQ(s.nPixels, 6);
    EXPECT_EQ(s.nMin, 0);
    EXPECT_EQ(s.nMax, 255);
    // 550 / 6; the squares about it: 8402.78 + 2 x 6669.44 + 5136.11 + 2 x 26677.78, over 6.
    EXPECT_DOUBLE_EQ(s.dMean, 550.0 / 6.0);
    EXPECT_NEAR(s.dStdDev, 115.638325058011, 1e-9);
    EXPECT_EQ(s.nLevels, 4);
    EXPECT_EQ(s.anCount[0], 1);
    EXPECT_EQ(s.anCount[10], 2);
    EXPECT_EQ(s.anCount[20], 1);
    EXPECT_EQ(s.anCount[255], 2);
    EXPECT_EQ(s.anCount[200], 0);  // the blue of a pixel is no level
}

TEST(PaneStatistics, FlatPaneHasNoDeviationAndOneLevel)
{
    const CPaneStatistics s = ComputePaneStatistics(CSixPixels({77, 77, 77, 77, 77, 77}).bmp);
    EXPECT_EQ(s.nMin, 77);
    EXPECT_EQ(s.nMax, 77);
    EXPECT_DOUBLE_EQ(s.dMean, 77.0);
    EXPECT_DOUBLE_EQ(s.dStdDev, 0.0);
    EXPECT_EQ(s.nLevels, 1);
}

TEST(PaneStatistics, PsnrAsWorkedOutByHand)
{
    const CSixPixels pane({0, 10, 255, 10, 20, 255});
    const CPaneBitmap& a = pane.bmp;
    // Every level 5 away: MSE 25, 10 log10(65025 / 25) = 10 log10(2601).
    EXPECT_NEAR(GreyPsnr(CSixPixels({5, 15, 250, 5, 25, 250}).bmp, a), 34.1514035219587, 1e-9);
    // Differences 1, 2, 3 and three zeros: MSE 14 / 6.
    EXPECT_NEAR(GreyPsnr(CSixPixels({1, 12, 255, 13, 20, 255}).bmp, a), 44.4510357557332, 1e-9);
    EXPECT_TRUE(std::isinf(GreyPsnr(a, a)));
    CPaneBitmap wider;
    ASSERT_TRUE(wider.Create(4, 2));
    EXPECT_TRUE(std::isnan(GreyPsnr(wider, a)));
    EXPECT_TRUE(std::isnan(GreyPsnr(CPaneBitmap(), a)));
}
