#include "ops/equalize.h"
#include "tests/core/grey_picture.h"

#include <gtest/gtest.h>

namespace {
struct EqualizeCase {
    const char* pszName;
    CLevelRows source;
    CLevelRows equalized;
};

// s[k] = (510 c[k] + N) div 2N, worked out for each picture by hand.
const EqualizeCase kCases[] = {
    // c[0] = 1 = N: (510 + 1) div 2 = 255. Column 0 of a one-column chart shows level 0.
    {"1x1_black", {{0}}, {{255}}},
    {"1x1_grey", {{77}}, {{255}}},
    // N = 6; c = 1, 3, 5, 6 at levels 0, 50, 100, 255: (510 c + 6) div 12 = 43, 128, 213, 255
    // (43 from 42.5: a half rounds up).
    {"2x3", {{0, 50}, {50, 100}, {100, 255}}, {{43, 128}, {128, 213}, {213, 255}}},
    // A flat picture: every pixel at or below its level, (510 * 8 + 8) div 16 = 255.
    {"flat_4x2", {{100, 100, 100, 100}, {100, 100, 100, 100}}, {{255, 255, 255, 255}, {255, 255, 255, 255}}},
    // Two dark levels and one bright: 3 of 8 pixels at 0 go to (1530 + 8) div 16 = 96, the 4
    // at 85 with c = 7 to (3570 + 8) div 16 = 223, the one at 255 to 255.
    {"three_levels_4x2", {{0, 85, 85, 255}, {0, 0, 85, 85}}, {{96, 223, 223, 255}, {96, 96, 223, 223}}},
};

class EqualizeHistogramCase : public ::testing::TestWithParam<EqualizeCase> {};

TEST_P(EqualizeHistogramCase, WritesEveryPixelItsLevel)
{
    const EqualizeCase& c = GetParam();
    const CGreyPicture pic(c.source);
    CPaneBuffer pane = pic.NewPane();
    EqualizeHistogram(pic.View(), pane);
    EXPECT_EQ(LevelRows(pane, pic.Width(), pic.Height()), c.equalized);
}

INSTANTIATE_TEST_SUITE_P(Pictures, EqualizeHistogramCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(EqualizedLevels, CountsAcrossTwoToTheThirtyTwoDoNotOverflow)
{
    // 510 c would pass 2^31 from c = 4.2 million on; a 4000 x 3000 picture has 12 million.
    CLevelCounts64 counts{};
    counts[10] = 6'000'000;
    counts[200] = 6'000'000;
    const std::array<int, 256> s = EqualizedLevels(counts);
    EXPECT_EQ(s[10], 128);   // (510 * 6e6 + 12e6) div 24e6 = 128 (127.5 rounds up)
    EXPECT_EQ(s[200], 255);
    EXPECT_EQ(s[9], 0);      // (0 + 12e6) div 24e6
}

} // namespace
