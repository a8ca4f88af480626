// The course's further commands as their menu items run them: every pane they fill and every
// caption they set, on small pictures worked out by hand (the levels below come from the
// operations' own hand-worked tables; what is checked here is the command around them: which
// pane gets which step, the captions and their values, the frame a template leaves alone).
#include "tests/support/test_doc.h"

#include "doc/command_values.h"

#include <gtest/gtest.h>

namespace {
constexpr COLORREF kUntouched = RGB(1, 2, 3);

// Pane nPane row by row: grey levels, or 'w' white, 'b' blue, 'r' red and 'u' untouched as -1,
// -2, -3, -4 (a grey table cannot match them by accident; white only counts as such in a chart).
std::vector<std::vector<int>> PaneRows(const CTavroDoc& doc, int nPane, bool bChart)
{
    const CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
    std::vector<std::vector<int>> rows(pBmp->Height(), std::vector<int>(pBmp->Width()));
    for (int y = 0; y < pBmp->Height(); ++y)
        for (int x = 0; x < pBmp->Width(); ++x) {
            const COLORREF c = pBmp->GetPixel(x, y);
            int v = c == kUntouched ? -4 : c == GrayColor(GetRValue(c)) ? GetRValue(c) : -5;
            if (bChart)
                v = c == RGB(255, 255, 255) ? -1 : c == RGB(0, 0, 255) ? -2 : c == RGB(255, 0, 0) ? -3 : v;
            rows[y][x] = v;
        }
    return rows;
}
constexpr int w = -1, b = -2, r = -3, u = -4;

struct CommandCase {
    const char* pszName;
    UINT nID;
    const char* pszValues;  // NAME=VALUE ... ("" for the defaults)
    std::vector<std::vector<int>> source;
    std::vector<std::vector<int>> panes[3];  // panes 1, 2, 3
    bool abChart[3];
    const char* apszCaption[3];
};

const std::vector<std::vector<int>> kNoise = {{10, 0}, {200, 255}, {128, 77}};
const std::vector<std::vector<int>> kDot = {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 200, 0, 0}, {0, 0, 0, 0, 0},
                                            {0, 0, 0, 0, 0}};
const std::vector<std::vector<int>> kZero = std::vector<std::vector<int>>(5, std::vector<int>(5, 0));
const std::vector<std::vector<int>> kBlock = {{0, 0, 0, 0, 0}, {0, 200, 200, 200, 0}, {0, 200, 200, 200, 0},
                                              {0, 200, 200, 200, 0}, {0, 0, 0, 0, 0}};

const CommandCase kCases[] = {
    // c = 1, 3, 5, 6 of N = 6: 43, 128, 213, 255; the charts show levels 0 and 255, the peak 2.
    {"ID_HIST_EQUALIZE", ID_HIST_EQUALIZE, "", {{0, 50}, {50, 100}, {100, 255}},
     {{{43, 128}, {128, 213}, {213, 255}}, {{w, w}, {w, w}, {b, b}}, {{w, w}, {w, w}, {w, b}}},
     {false, true, true},
     {"直方图均衡化", "原图直方图", "均衡化后直方图"}},
    // 4 * 10 - 130 = -90 at the one anchor: 0, 90, 38; the frame is left alone.
    {"ID_SHARPEN_CUSTOM", ID_SHARPEN_CUSTOM, "", {{0, 20, 0}, {40, 10, 60}, {0, 10, 0}},
     {{{u, u, u}, {u, 0, u}, {u, u, u}}, {{u, u, u}, {u, 90, u}, {u, u, u}}, {{u, u, u}, {u, 38, u}, {u, u, u}}},
     {false, false, false},
     {"自定义模板", "响应的绝对值", "响应 + 128"}},
    // Every weight 2 over d = 18: the 3 x 3 mean, 50 + 128 = 178.
    {"ID_SHARPEN_CUSTOM_mean", ID_SHARPEN_CUSTOM, "w1=2 w2=2 w3=2 w4=2 w5=2 w6=2 w7=2 w8=2 w9=2 d=18",
     {{50, 50, 50}, {50, 50, 50}, {50, 50, 50}},
     {{{u, u, u}, {u, 50, u}, {u, u, u}}, {{u, u, u}, {u, 50, u}, {u, u, u}}, {{u, u, u}, {u, 178, u}, {u, u, u}}},
     {false, false, false},
     {"自定义模板", "响应的绝对值", "响应 + 128"}},
    // Seed 1's draws, worked out with Python (see the noise tests); the PSNRs against the
    // picture likewise: 10 log10(255^2 / MSE) to two decimals.
    {"ID_OTHER_SALTPEPPER", ID_OTHER_SALTPEPPER, "p1=50 p2=100 p3=20", kNoise,
     {{{255, 0}, {200, 0}, {0, 255}}, {{255, 0}, {0, 255}, {0, 255}}, {{10, 0}, {0, 255}, {128, 77}}},
     {false, false, false},
     {"椒盐噪声 p=50% PSNR=3.53dB", "椒盐噪声 p=100% PSNR=4.21dB", "椒盐噪声 p=20% PSNR=9.89dB"}},
    // No noise: the picture itself, with no difference to measure.
    {"ID_OTHER_SALTPEPPER_none", ID_OTHER_SALTPEPPER, "p1=0 p2=0 p3=0 seed=2147483647", kNoise,
     {kNoise, kNoise, kNoise},
     {false, false, false},
     {"椒盐噪声 p=0% PSNR=∞dB", "椒盐噪声 p=0% PSNR=∞dB", "椒盐噪声 p=0% PSNR=∞dB"}},
    {"ID_OTHER_GAUSSNOISE", ID_OTHER_GAUSSNOISE, "", kNoise,
     {{{10, 0}, {203, 251}, {126, 81}}, {{0, 3}, {204, 255}, {136, 69}}, {{40, 0}, {144, 241}, {128, 91}}},
     {false, false, false},
     {"高斯噪声 σ=5 PSNR=39.38dB", "高斯噪声 σ=15 PSNR=31.88dB", "高斯噪声 σ=30 PSNR=19.45dB"}},
    {"ID_SEG_ERODE_DILATE", ID_SEG_ERODE_DILATE, "", kDot, {kZero, kBlock, kBlock}, {false, false, false},
     {"腐蚀", "膨胀", "形态学梯度"}},
    {"ID_SEG_ERODE_DILATE_m5", ID_SEG_ERODE_DILATE, "m=5", kDot,
     {kZero, std::vector<std::vector<int>>(5, std::vector<int>(5, 200)), std::vector<std::vector<int>>(5, std::vector<int>(5, 200))},
     {false, false, false},
     {"腐蚀 m=5", "膨胀 m=5", "形态学梯度 m=5"}},
    {"ID_SEG_OPEN_CLOSE", ID_SEG_OPEN_CLOSE, "", kDot, {kZero, kDot, kDot}, {false, false, false},
     {"开运算", "闭运算", "顶帽"}},
    // 5 pixels at 85, 3 at 255: T* = 85, the least of the equal variances.
    {"ID_SEG_OTSU", ID_SEG_OTSU, "", {{85, 85, 85, 255}, {85, 85, 255, 255}},
     {{{0, 0, 0, 255}, {0, 0, 255, 255}}, {{w, r, b, w}, {w, r, b, w}}, {{w, r, w, w}, {w, r, w, b}}},
     {false, true, true},
     {"Otsu 门限 T=85", "类间方差", "直方图与门限"}},
};

class CourseCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CourseCommand, FillsItsPanesAndCaptionsThem)
{
    const CommandCase& c = GetParam();
    CTavroDoc doc;
    OpenGrayRows(doc, c.source);
    for (int nPane = 1; nPane <= 3; ++nPane)
        FillPane(doc, nPane, kUntouched);
    const CCommandDesc* pCmd = FindCommandDesc(c.nID);
    ASSERT_NE(pCmd, nullptr);
    CParamValues values = DefaultValues(*pCmd);
    for (const QString& strToken : QString::fromUtf8(c.pszValues).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString strError;
        ASSERT_TRUE(SetParamFromText(*pCmd, strToken.section(QLatin1Char('='), 0, 0), strToken.section(QLatin1Char('='), 1),
                                     values, strError))
            << strError.toStdString();
    }
    doc.RunCommand(*pCmd, values);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(PaneRows(doc, k + 1, c.abChart[k]), c.panes[k]) << "pane " << k + 1;
        if (c.apszCaption[k]) {
            EXPECT_STREQ(doc.GetCaption(k + 1), c.apszCaption[k]) << "pane " << k + 1;
        }
    }
    EXPECT_STREQ(doc.GetCaption(0), "原图");
}

INSTANTIATE_TEST_SUITE_P(Commands, CourseCommand, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

// Without a picture each command writes nothing and still sets its captions.
struct EmptyCase {
    UINT nID;
    const char* pszName;
    const char* apszCaption[3];
};
class CourseCommandWithoutPicture : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(CourseCommandWithoutPicture, SetsItsCaptions)
{
    CTavroDoc doc;
    ASSERT_TRUE(doc.OnCmdMsg(GetParam().nID));
    for (int k = 0; k < 3; ++k)
        EXPECT_STREQ(doc.GetCaption(k + 1), GetParam().apszCaption[k]) << "pane " << k + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CourseCommandWithoutPicture,
    ::testing::Values(EmptyCase{ID_HIST_EQUALIZE, "ID_HIST_EQUALIZE", {"直方图均衡化", "原图直方图", "均衡化后直方图"}},
                      EmptyCase{ID_OTHER_SALTPEPPER, "ID_OTHER_SALTPEPPER",
                                {"椒盐噪声 p=2% PSNR=∞dB", "椒盐噪声 p=5% PSNR=∞dB", "椒盐噪声 p=10% PSNR=∞dB"}},
                      EmptyCase{ID_SEG_OTSU, "ID_SEG_OTSU", {"Otsu 门限 T=0", "类间方差", "直方图与门限"}},
                      EmptyCase{ID_SHARPEN_CUSTOM, "ID_SHARPEN_CUSTOM", {"自定义模板", "响应的绝对值", "响应 + 128"}},
                      EmptyCase{ID_SEG_OPEN_CLOSE, "ID_SEG_OPEN_CLOSE", {"开运算", "闭运算", "顶帽"}}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST(CourseCommandCaption, ThePsnrComesBackInTheOtherLanguage)
{
    // The measured value is kept with the caption's form, so that the caption can be formed
    // again (in another language) without measuring anew.
    CTavroDoc doc;
    OpenGrayRows(doc, kNoise);
    ASSERT_TRUE(doc.OnCmdMsg(ID_OTHER_GAUSSNOISE));
    const CTavroDoc::CCaptionForm* pForm = doc.GetCaptionForm(3);
    ASSERT_NE(pForm, nullptr);
    EXPECT_EQ(pForm->strMeasure, QStringLiteral("19.45"));
    EXPECT_EQ(FormatCaption(*pForm->pCmd, *pForm->pCaption, pForm->values, pForm->strMeasure),
              QStringLiteral("高斯噪声 σ=30 PSNR=19.45dB"));
}
} // namespace
