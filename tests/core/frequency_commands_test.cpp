// The frequency-domain commands and Hough as their menu items run them: without a picture they
// write nothing and still set their captions; on the smallest pictures they fill every pane.
#include "doc/pixel_explain.h"
#include "tests/support/test_doc.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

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

// Every placeholder of an explanation's texts is filled, and with the values of the pixel
// asked about: a number written straight after a placeholder (a superscript two, say) would
// turn "%3" into another placeholder and shift every value after it.
TEST_P(FrequencyCommand, ExplanationStepsFillEveryPlaceholder)
{
    const CommandCase& c = GetParam();
    CTavroDoc doc;
    OpenPicture(doc, 9, 7, [](int x, int y) { return GrayColor((x == 4 || y == 3) ? 0 : 40 + 20 * x + 7 * y); });
    ASSERT_TRUE(doc.OnCmdMsg(c.nID));
    for (int nPane = 1; nPane <= 3; ++nPane) {
        const CPixelExplanation expl = ExplainPixel(doc, nPane, 3, 2);
        ASSERT_EQ(expl.status, EExplainStatus::Explained) << "pane " << nPane;
        for (const QString& strStep : expl.astrSteps)
            EXPECT_FALSE(strStep.contains(QRegularExpression(QStringLiteral("%\\d")))) << strStep.toStdString();
    }
}

TEST(FrequencyExplanation, NamesThePixelsOwnFrequencyAndDistance)
{
    CTavroDoc doc;
    OpenPicture(doc, 9, 7, [](int x, int y) { return GrayColor(10 * x + y); });
    ASSERT_TRUE(doc.OnCmdMsg(ID_FREQ_LOWPASS));
    // (3, 2): du = 3, dv = 2, D = sqrt(13).
    const CPixelExplanation expl = ExplainPixel(doc, 2, 3, 2);
    ASSERT_FALSE(expl.astrSteps.isEmpty());
    EXPECT_TRUE(expl.astrSteps[0].contains(QStringLiteral("(3, 2)"))) << expl.astrSteps[0].toStdString();
    EXPECT_TRUE(expl.astrSteps[0].contains(QStringLiteral("sqrt(3 × 3 + 2 × 2) = 3.605551275463989")))
        << expl.astrSteps[0].toStdString();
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
