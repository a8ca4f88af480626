// Grey conversion, pseudo-colour and the threshold split, level by level.
#include "tests/support/test_doc.h"

#include <gtest/gtest.h>

namespace {
// One column of every level 0..255.
void OpenAllLevels(CTavroDoc& doc, COLORREF (*colourOf)(int))
{
    // The row number is passed as the level, so row y holds level y and a test reads level L back
    // at pixel (0, L).
    OpenPicture(doc, 1, 256, [colourOf](int, int y) { return colourOf(y); });
}
} // namespace

struct PseudoCase {
    int nLevel;
    COLORREF expected;
};

class PseudoColorLevels : public ::testing::TestWithParam<PseudoCase> {};

// The expected colours fit four ramps of 64 levels, in each of which one channel moves by 255 * k
// / 63, cut to a whole number, with k = level % 64. Level 100 has k = 36, so blue falls by 145 to
// 110; level 200 has k = 8, so green falls by 32 to 223.
TEST_P(PseudoColorLevels, MapsLevelToScale)
{
    CTavroDoc doc;
    OpenAllLevels(doc, [](int L) { return GrayColor(L); });
    doc.OnCmdMsg(ID_OTHER_PSEUDOCOLOR);
    const PseudoCase& c = GetParam();
    const COLORREF got = doc.GetPaneBitmap(2)->GetPixel(0, c.nLevel);
    EXPECT_EQ(got, c.expected) << "level " << c.nLevel << ": " << GetRValue(got) << ","
                               << GetGValue(got) << "," << GetBValue(got);
}

// The cases crowd the seams: 63 and 64, 127 and 128, 191 and 192 share a colour, because one ramp
// ends where the next begins.
INSTANTIATE_TEST_SUITE_P(
    Levels, PseudoColorLevels,
    ::testing::Values(PseudoCase{0, RGB(0, 0, 255)}, PseudoCase{1, RGB(0, 4, 255)},
                      PseudoCase{10, RGB(0, 40, 255)}, PseudoCase{63, RGB(0, 255, 255)},
                      PseudoCase{64, RGB(0, 255, 255)}, PseudoCase{65, RGB(0, 255, 251)},
                      PseudoCase{100, RGB(0, 255, 110)}, PseudoCase{127, RGB(0, 255, 0)},
                      PseudoCase{128, RGB(0, 255, 0)}, PseudoCase{129, RGB(4, 255, 0)},
                      PseudoCase{160, RGB(129, 255, 0)}, PseudoCase{191, RGB(255, 255, 0)},
                      PseudoCase{192, RGB(255, 255, 0)}, PseudoCase{193, RGB(255, 251, 0)},
                      PseudoCase{200, RGB(255, 223, 0)}, PseudoCase{224, RGB(255, 126, 0)},
                      PseudoCase{255, RGB(255, 0, 0)}),
    [](const auto& info) { return "L" + std::to_string(info.param.nLevel); });

TEST(PseudoColor, DependsOnRedAloneAndLeavesOtherPanes)
{
    CTavroDoc doc;
    // Both pixels have red 200 but opposite extremes of green and blue, so a mapping that used
    // either of those would give two different colours.
    OpenPicture(doc, 2, 1, [](int x, int) { return x ? RGB(200, 255, 255) : RGB(200, 0, 0); });
    // The split runs first to fill panes 2 and 3; the second command must then replace pane 2's
    // caption and leave pane 3's.
    doc.OnCmdMsg(ID_SEG_THRESHOLD);
    doc.OnCmdMsg(ID_OTHER_PSEUDOCOLOR);
    EXPECT_EQ(doc.GetPaneBitmap(2)->GetPixel(0, 0), RGB(255, 223, 0));
    EXPECT_EQ(doc.GetPaneBitmap(2)->GetPixel(1, 0), RGB(255, 223, 0));
    EXPECT_STREQ(doc.GetCaption(2), "伪彩色指定");
    EXPECT_STREQ(doc.GetCaption(3), "深色部分");
    EXPECT_EQ(doc.GetCaption(1), nullptr);
}

struct SplitCase {
    int nLevel, nLight, nDark;
};

class ThresholdSplitLevels : public ::testing::TestWithParam<SplitCase> {};

// Level 160 belongs to both sides and shows up in both panes. Below it only pane 3 keeps the
// level, above it only pane 2, and the other pane gets 0.
TEST_P(ThresholdSplitLevels, KeepsLevelOnItsSidesOfOneSixty)
{
    CTavroDoc doc;
    // Green runs against red and blue is constant, so the expected greys come out only if red
    // alone is used.
    OpenAllLevels(doc, [](int L) { return RGB(L, 255 - L, 3); });
    doc.OnCmdMsg(ID_SEG_THRESHOLD);
    const SplitCase& c = GetParam();
    EXPECT_EQ(doc.GetPaneBitmap(2)->GetPixel(0, c.nLevel), GrayColor(c.nLight));
    EXPECT_EQ(doc.GetPaneBitmap(3)->GetPixel(0, c.nLevel), GrayColor(c.nDark));
}

INSTANTIATE_TEST_SUITE_P(Levels, ThresholdSplitLevels,
                         ::testing::Values(SplitCase{0, 0, 0}, SplitCase{159, 0, 159},
                                           SplitCase{160, 160, 160}, SplitCase{161, 161, 0},
                                           SplitCase{255, 255, 0}),
                         [](const auto& info) { return "L" + std::to_string(info.param.nLevel); });

TEST(ThresholdSplit, CaptionsAndUntouchedPanes)
{
    CTavroDoc doc;
    OpenPicture(doc, 3, 3, [](int, int) { return RGB(170, 0, 0); });
    doc.OnCmdMsg(ID_SEG_THRESHOLD);
    EXPECT_STREQ(doc.GetCaption(2), "浅色部分");
    EXPECT_STREQ(doc.GetCaption(3), "深色部分");
    EXPECT_EQ(doc.GetCaption(1), nullptr);
    EXPECT_EQ(doc.GetPaneBitmap(1)->GetPixel(1, 1), RGB(0, 0, 0));
}

TEST(ConvertToGray, PaneZeroTurnsGreyAndBufferHoldsBareLevel)
{
    CTavroDoc doc;
    OpenPicture(doc, 2, 2, [](int x, int y) { return x + y ? RGB(200, 10, 30) : RGB(7, 8, 9); });
    CRecordingLink link;
    // Attached after the picture is opened, so the four echoes counted below come from the
    // conversion alone, one per pixel.
    doc.SetEchoTarget(&link);
    doc.OnCmdMsg(ID_OTHER_GRAY);
    EXPECT_EQ(doc.GetPaneBitmap(0)->GetPixel(1, 0), RGB(200, 200, 200));
    // COLORREF keeps red in its low byte, so the bare level 200 still reads as red 200 and a
    // repeated conversion finds the same level.
    EXPECT_EQ(doc.SourceColumn(1)[0], COLORREF(200));  // (1, 0): green and blue gone
    EXPECT_EQ(doc.GetGray(1, 0, 0), 200);
    EXPECT_EQ(doc.GetPaneBitmap(0)->GetPixel(0, 0), RGB(7, 7, 7));
    EXPECT_EQ(link.echoes.size(), 4u);
    EXPECT_EQ(link.echoes[1].yGrid, 1);  // column by column: (0, 1) second

    // A second conversion changes nothing, and pseudo-colour sees the same levels as before.
    doc.OnCmdMsg(ID_OTHER_GRAY);
    EXPECT_EQ(doc.SourceColumn(1)[0], COLORREF(200));
    doc.OnCmdMsg(ID_OTHER_PSEUDOCOLOR);
    EXPECT_EQ(doc.GetPaneBitmap(2)->GetPixel(1, 0), RGB(255, 223, 0));
}

TEST(PointOps, OnePixelPicture)
{
    CTavroDoc doc;
    OpenPicture(doc, 1, 1, [](int, int) { return RGB(160, 1, 2); });
    doc.OnCmdMsg(ID_SEG_THRESHOLD);
    doc.OnCmdMsg(ID_OTHER_PSEUDOCOLOR);
    // Level 160 went to both panes, but pseudo-colour has since overwritten pane 2, so the split
    // is checked in pane 3.
    EXPECT_EQ(doc.GetPaneBitmap(3)->GetPixel(0, 0), GrayColor(160));
    EXPECT_EQ(doc.GetPaneBitmap(2)->GetPixel(0, 0), RGB(129, 255, 0));
}
