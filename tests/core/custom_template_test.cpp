#include "ops/custom_template.h"
#include "tests/core/grey_picture.h"

#include <gtest/gtest.h>

namespace {
constexpr int L = kLeft;

struct TemplateCase {
    const char* pszName;
    CCustomTemplate tpl;
    CLevelRows source;
    CLevelRows clamped, absolute, offset;
};

const CCustomTemplate kLaplacian{};  // 0 -1 0 / -1 4 -1 / 0 -1 0, divisor 1

// Expected sums worked out by hand, and for the two rounding cases with exact fractions
// beside Python's doubles, which add in the same order and round the same way.
const TemplateCase kCases[] = {
    // Too narrow for one window: nothing is written.
    {"2x3", kLaplacian, {{9, 9}, {9, 9}, {9, 9}}, {{L, L}, {L, L}, {L, L}}, {{L, L}, {L, L}, {L, L}},
     {{L, L}, {L, L}, {L, L}}},
    {"1x1", kLaplacian, {{200}}, {{L}}, {{L}}, {{L}}},
    // One window: 4 * 100 - 20 - 40 - 60 - 10 = 270, above 255 in all three panes.
    {"3x3_bright_centre", kLaplacian, {{0, 20, 0}, {40, 100, 60}, {0, 10, 0}},
     {{L, L, L}, {L, 255, L}, {L, L, L}}, {{L, L, L}, {L, 255, L}, {L, L, L}},
     {{L, L, L}, {L, 255, L}, {L, L, L}}},
    // 4 * 10 - 130 = -90: 0, |s| = 90, -90 + 128 = 38.
    {"3x3_dark_centre", kLaplacian, {{0, 20, 0}, {40, 10, 60}, {0, 10, 0}},
     {{L, L, L}, {L, 0, L}, {L, L, L}}, {{L, L, L}, {L, 90, L}, {L, L, L}},
     {{L, L, L}, {L, 38, L}, {L, L, L}}},
    // A flat picture under the Laplacian sums to 0 everywhere: 0, 0, 128 inside the frame.
    {"flat_4x4", kLaplacian, {{50, 50, 50, 50}, {50, 50, 50, 50}, {50, 50, 50, 50}, {50, 50, 50, 50}},
     {{L, L, L, L}, {L, 0, 0, L}, {L, 0, 0, L}, {L, L, L, L}},
     {{L, L, L, L}, {L, 0, 0, L}, {L, 0, 0, L}, {L, L, L, L}},
     {{L, L, L, L}, {L, 128, 128, L}, {L, 128, 128, L}, {L, L, L, L}}},
    // Weights of 1/9 (the double nearest) on a flat 7: nine roundings leave 6.999999999999999,
    // so 6; near 135 the doubles are too coarse for the shortfall, and s + 128 is 135.0.
    {"mean_of_flat_7", {{1, 1, 1, 1, 1, 1, 1, 1, 1}, 9}, {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}},
     {{L, L, L}, {L, 6, L}, {L, L, L}}, {{L, L, L}, {L, 6, L}, {L, L, L}},
     {{L, L, L}, {L, 135, L}, {L, L, L}}},
    // Exactly 65 as a fraction, 64.99999999999999 in the template's column order: 64 and 64;
    // adding 128 in double rounds to 193.0, so the offset pane shows 193, not 64 + 128.
    {"column_order_just_below", {{5, 15, -1, -1, 24, -10, 17, -9, -30}, 88},
     {{148, 102, 56}, {128, 234, 82}, {19, 95, 21}},
     {{L, L, L}, {L, 64, L}, {L, L, L}}, {{L, L, L}, {L, 64, L}, {L, L, L}},
     {{L, L, L}, {L, 193, L}, {L, L, L}}},
    // Exactly 9, and 9.0 in column order; row by row the sum would be 8.999999999999996.
    {"column_order_not_row_order", {{-23, 1, 25, -17, 6, 16, -21, 27, 12}, 98},
     {{178, 145, 89}, {212, 255, 63}, {23, 85, 155}},
     {{L, L, L}, {L, 9, L}, {L, L, L}}, {{L, L, L}, {L, 9, L}, {L, L, L}},
     {{L, L, L}, {L, 137, L}, {L, L, L}}},
    // The centre alone: 0 and 255, and 255 + 128 saturates the offset pane.
    {"saturating", {{0, 0, 0, 0, 1, 0, 0, 0, 0}, 1}, {{0, 0, 0, 0}, {0, 0, 255, 0}, {0, 0, 0, 0}},
     {{L, L, L, L}, {L, 0, 255, L}, {L, L, L, L}}, {{L, L, L, L}, {L, 0, 255, L}, {L, L, L, L}},
     {{L, L, L, L}, {L, 128, 255, L}, {L, L, L, L}}},
    // -32 / 4 * 40 = -320: 0, |s| saturates at 255, -192 is 0.
    {"negative_weight_saturating", {{0, 0, 0, 0, -32, 0, 0, 0, 0}, 4}, {{0, 0, 0}, {0, 40, 0}, {0, 0, 0}},
     {{L, L, L}, {L, 0, L}, {L, L, L}}, {{L, L, L}, {L, 255, L}, {L, L, L}},
     {{L, L, L}, {L, 0, L}, {L, L, L}}},
};

class CustomTemplateCase : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(CustomTemplateCase, ThreeResponses)
{
    const TemplateCase& c = GetParam();
    const CGreyPicture pic(c.source);
    const ETemplateResponse responses[3] = {ETemplateResponse::Clamped, ETemplateResponse::Absolute,
                                            ETemplateResponse::Offset};
    const CLevelRows* expected[3] = {&c.clamped, &c.absolute, &c.offset};
    for (int k = 0; k < 3; ++k) {
        CPaneBuffer pane = pic.NewPane();
        ApplyCustomTemplate(pic.View(), c.tpl, responses[k], pane);
        EXPECT_EQ(LevelRows(pane, pic.Width(), pic.Height()), *expected[k]) << "pane " << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, CustomTemplateCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(CustomTemplate, WeightsAreTakenRowByRowFromTheTopLeft)
{
    // Weight 1 on one element at a time picks that neighbour of the centre: element e is row
    // e / 3, column e % 3 of the window.
    const CGreyPicture pic({{11, 12, 13}, {21, 22, 23}, {31, 32, 33}});
    for (int e = 0; e < 9; ++e) {
        CCustomTemplate tpl;
        std::fill(std::begin(tpl.anWeight), std::end(tpl.anWeight), 0);
        tpl.anWeight[e] = 1;
        CPaneBuffer pane = pic.NewPane();
        ApplyCustomTemplate(pic.View(), tpl, ETemplateResponse::Clamped, pane);
        EXPECT_EQ(LevelRows(pane, 3, 3)[1][1], 10 * (e / 3 + 1) + e % 3 + 1) << "element " << e;
    }
}

TEST(CustomTemplate, EverySumMatchesTheWindowSumOfItsAnchor)
{
    // The column loop against the one-window sum the explanation shows, on a picture tall
    // enough for the loop's vector stretches, with weights that make the order matter.
    const int W = 7, H = 70;
    CLevelRows rows(H, std::vector<int>(W));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            rows[y][x] = (x * 37 + y * 101 + x * y * 13) % 256;
    const CGreyPicture pic(rows);
    const CCustomTemplate tpl{{-23, 1, 25, -17, 6, 16, -21, 27, 12}, 98};
    double t[9];
    CustomTemplateWeights(tpl, t);
    CPaneBuffer pane = pic.NewPane();
    ApplyCustomTemplate(pic.View(), tpl, ETemplateResponse::Offset, pane);
    const CLevelRows out = LevelRows(pane, W, H);
    for (int x = 0; x + 3 <= W; ++x)
        for (int y = 0; y + 3 <= H; ++y)
            ASSERT_EQ(out[y + 1][x + 1],
                      CustomTemplateLevel(CustomTemplateSum(pic.View(), t, x, y), ETemplateResponse::Offset))
                << "anchor " << x + 1 << "," << y + 1;
}
} // namespace
