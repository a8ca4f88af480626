// The frequency-domain commands and Hough as their menu items run them: without a picture they
// write nothing and still set their captions; on the smallest pictures they fill every pane.
#include "tests/support/test_doc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CommandCase {
    UINT nID;
    const char* pszIdName;
    const char* apszCaption[3];  // panes 1, 2, 3 at the defaults
};

class FrequencyCommand : public testing::TestWithParam<CommandCase>
{
};

TEST_P(FrequencyCommand, WithoutAPictureOnlySetsCaptions)
{
    const CommandCase& c = GetParam();
    CTavroDoc doc;
    CRecordingLink link;
    doc.SetEchoTarget(&link);
    ASSERT_TRUE(doc.OnCmdMsg(c.nID));
    EXPECT_TRUE(link.echoes.empty());
    EXPECT_EQ(link.nInvalidates, 1);
    for (int nPane = 1; nPane <= 3; ++nPane)
        EXPECT_STREQ(doc.GetCaption(nPane), c.apszCaption[nPane - 1]) << "pane " << nPane;
}

// One pixel wide, one high, or both: every pane is written (in a colour other than the one it
// was filled with), except pane 1 of Hough, whose 3 x 3 windows do not fit.
TEST_P(FrequencyCommand, TinyPicturesFillTheirPanes)
{
    const CommandCase& c = GetParam();
    for (auto [W, H] : {std::pair{1, 1}, std::pair{1, 5}, std::pair{6, 1}, std::pair{2, 2}}) {
        CTavroDoc doc;
        OpenPicture(doc, W, H, [](int x, int y) { return GrayColor(40 + 30 * x + 50 * y); });
        const COLORREF kUnwritten = RGB(1, 2, 3);
        for (int nPane = 1; nPane <= 3; ++nPane)
            FillPane(doc, nPane, kUnwritten);
        ASSERT_TRUE(doc.OnCmdMsg(c.nID));
        for (int nPane = c.nID == ID_SEG_HOUGH ? 2 : 1; nPane <= 3; ++nPane)
            for (int x = 0; x < W; ++x)
                for (int y = 0; y < H; ++y)
                    EXPECT_NE(doc.GetPaneBitmap(nPane)->GetPixel(x, y), kUnwritten)
                        << W << "x" << H << " pane " << nPane << " at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FrequencyCommand,
    testing::Values(CommandCase{ID_FREQ_SPECTRUM, "ID_FREQ_SPECTRUM", {"频谱（对数幅度）", "相位", "仅由相位重建"}},
                    CommandCase{ID_FREQ_LOWPASS, "ID_FREQ_LOWPASS",
                                {"理想低通 D0=30", "巴特沃斯低通 D0=30 n=2", "高斯低通 D0=30"}},
                    CommandCase{ID_FREQ_HIGHPASS, "ID_FREQ_HIGHPASS",
                                {"理想高通 D0=30 (+128)", "巴特沃斯高通 D0=30 n=2 (+128)", "高斯高通 D0=30 (+128)"}},
                    CommandCase{ID_SEG_HOUGH, "ID_SEG_HOUGH", {"Sobel 边缘 T=40", "Hough 累加器", "最强的 5 条直线"}}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.pszIdName); });

} // namespace
