// The parameter panel as a user works it: closed until opened from the View menu, it follows the
// command last run, previews each new value (panes and captions exactly as the command run with
// that value gives them, the last value winning), resets to the defaults and applies for real.
#include "tests/ui/window_fixture.h"

#include "app/param_panel.h"
#include "doc/command_values.h"
#include "lang/language.h"
#include "view/four_pane_view.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTest>

namespace {
COLORREF Texture(int x, int y)
{
    const int v = (x * 23 + y * 7 + (x * y) % 37) % 256;
    return (x / 9 + y / 6) % 2 ? RGB(v, 200 - v / 2, v / 3) : RGB(v / 2 + 60, v, 255 - v);
}

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// Panes 1..3 and every caption of two documents are the same.
void ExpectSamePanes(const CTavroDoc& actual, const CTavroDoc& expected)
{
    for (int nPane = 1; nPane < 4; ++nPane) {
        const CPaneBitmap* pA = actual.GetPaneBitmap(nPane);
        const CPaneBitmap* pE = expected.GetPaneBitmap(nPane);
        ASSERT_TRUE(pA && pE && pA->HasBits() && pE->HasBits()) << "pane " << nPane;
        int nDiffer = 0;
        for (int x = 0; x < pE->Width(); ++x)
            for (int y = 0; y < pE->Height(); ++y)
                nDiffer += pA->GetPixel(x, y) != pE->GetPixel(x, y);
        EXPECT_EQ(nDiffer, 0) << "pane " << nPane;
    }
    for (int nPane = 0; nPane < 4; ++nPane)
        EXPECT_STREQ(actual.GetCaption(nPane), expected.GetCaption(nPane)) << "pane " << nPane;
}

class ParamPanelTest : public CWindowTest
{
protected:
    void StartWithPicture()
    {
        m_strFile = WriteBmpFile("param_panel.bmp", kWidth, kHeight, Texture);
        ASSERT_TRUE(Start(m_strFile));
        ASSERT_TRUE(ChooseMenuItem(ID_VIEW_PARAM_PANEL));
        ASSERT_TRUE(Panel().isVisible());
    }
    CParamPanel& Panel() { return *Frame().GetParamPanel(); }
    // Waits until a preview has been put in place.
    bool WaitForPreview(QSignalSpy& spy)
    {
        return spy.count() > 0 || spy.wait(10000);
    }
    // The document shows the same picture after command nID ran from its menu item and then
    // with each of the values in turn (pixels a run leaves alone keep what the one before wrote).
    void ExpectShows(UINT nID, std::initializer_list<CParamValues> runs)
    {
        CTavroDoc expected;
        ASSERT_TRUE(expected.OnOpenDocument(m_strFile));
        expected.OnCmdMsg(nID);
        for (const CParamValues& values : runs)
            expected.RunCommand(*FindCommandDesc(nID), values);
        ExpectSamePanes(Doc(), expected);
    }

    QString m_strFile;
};

TEST_F(ParamPanelTest, ClosedAtStartAndOpenedByItsCheckItem)
{
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Frame().GetParamPanel()->isVisible());
    EXPECT_EQ(Frame().GetParamPanel()->windowTitle(), QString("参数"));
    QMenu* pView = OpenPopupOf(ID_VIEW_PARAM_PANEL);
    ASSERT_NE(pView, nullptr);
    QAction* pItem = Frame().FindMenuItem(ID_VIEW_PARAM_PANEL);
    EXPECT_EQ(pItem->text(), QString("参数面板(&P)"));
    EXPECT_TRUE(pItem->isCheckable());
    EXPECT_FALSE(pItem->isChecked());
    // After the zoom items, the linked panes and a separator.
    const QList<QAction*> items = pView->actions();
    const qsizetype nAt = items.indexOf(pItem);
    ASSERT_GE(nAt, 3);
    EXPECT_TRUE(items[nAt - 1]->isSeparator());
    EXPECT_EQ(items[nAt - 2]->data().toUInt(), ID_VIEW_LINKED_PANES);
    EXPECT_EQ(items[nAt - 3]->data().toUInt(), ID_VIEW_ZOOM_FIT);

    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_PARAM_PANEL));
    EXPECT_TRUE(Frame().GetParamPanel()->isVisible());
    OpenPopupOf(ID_VIEW_PARAM_PANEL);
    EXPECT_TRUE(pItem->isChecked());
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_PARAM_PANEL));
    EXPECT_FALSE(Frame().GetParamPanel()->isVisible());
    OpenPopupOf(ID_VIEW_PARAM_PANEL);
    EXPECT_FALSE(pItem->isChecked());
}

TEST_F(ParamPanelTest, ShowsTheParametersOfTheCommandLastRun)
{
    StartWithPicture();
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_SOBEL));
    CParamPanel& panel = Panel();
    EXPECT_EQ(panel.CommandID(), ID_SEG_SOBEL);
    EXPECT_EQ(panel.CommandList()->currentText(), QString("Sobel 算子分割"));
    const double adDefault[] = {10, 40, 70};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(panel.SpinBox(i), nullptr);
        EXPECT_EQ(panel.SpinBox(i)->value(), adDefault[i]);
        EXPECT_EQ(panel.SpinBox(i)->minimum(), 0);
        EXPECT_EQ(panel.SpinBox(i)->maximum(), 255);
        EXPECT_EQ(panel.Slider(i)->value(), int(adDefault[i]));
        EXPECT_EQ(panel.DefaultLabel(i)->text(), QString("默认 %1").arg(adDefault[i]));
    }
    EXPECT_EQ(panel.SpinBox(3), nullptr);
    EXPECT_FALSE(panel.ResetButton()->isEnabled());

    // A command without parameters says so; its list entry is there all the same.
    ASSERT_TRUE(ChooseMenuItem(ID_SMOOTH_LOWPASS));
    EXPECT_EQ(panel.CommandID(), ID_SMOOTH_LOWPASS);
    EXPECT_EQ(panel.SpinBox(0), nullptr);
    EXPECT_EQ(panel.CommandList()->count(), int(CommandTable().size()));
}

struct CPreviewCase {
    const char* pszName;
    UINT nID;
    int nParam;
    double dValue;
    bool bBySlider;  // moved with the slider rather than typed into the spin box
    const char* pszCaption;  // the caption of pane 1 afterwards
};

void PrintTo(const CPreviewCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

class PanelPreview : public ParamPanelTest, public ::testing::WithParamInterface<CPreviewCase> {};

TEST_P(PanelPreview, ShowsWhatTheCommandGivesWithTheValue)
{
    const CPreviewCase& c = GetParam();
    StartWithPicture();
    ASSERT_TRUE(ChooseMenuItem(c.nID));
    CParamPanel& panel = Panel();
    ASSERT_EQ(panel.CommandID(), c.nID);
    QSignalSpy spy(&panel, &CParamPanel::PreviewShown);
    if (c.bBySlider) {
        const CParamDesc& param = FindCommandDesc(c.nID)->aParam[c.nParam];
        panel.Slider(c.nParam)->setValue(int(std::lround((c.dValue - param.dMin) / param.dStep)));
    } else {
        panel.SpinBox(c.nParam)->setValue(c.dValue);
    }
    ASSERT_TRUE(WaitForPreview(spy));
    CParamValues values = DefaultValues(*FindCommandDesc(c.nID));
    values[c.nParam] = c.dValue;
    EXPECT_EQ(panel.Values(), values);
    ExpectShows(c.nID, {values});
    EXPECT_STREQ(Doc().GetCaption(1), c.pszCaption);
    EXPECT_EQ(Doc().LastCommand(), (CCommandCall{c.nID, values}));
    EXPECT_TRUE(panel.ResetButton()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PanelPreview,
    ::testing::Values(CPreviewCase{"ID_SEG_SOBEL_T1", ID_SEG_SOBEL, 0, 25, false, "Sobel 算子勾勒边界 T=25"},
                      CPreviewCase{"ID_SMOOTH_MEDIAN_RECT_n", ID_SMOOTH_MEDIAN_RECT, 1, 7, true,
                                   "平滑_中值滤波(矩形窗) 3*7"},
                      CPreviewCase{"ID_SEG_REGIONGROW_T1", ID_SEG_REGIONGROW, 0, 255, true, "区域生长法 T=255"},
                      CPreviewCase{"ID_SHARPEN_COMPARE_a", ID_SHARPEN_COMPARE, 0, 1.25, true,
                                   "拉普拉斯4邻模板锐化 a=1.25"},
                      CPreviewCase{"ID_HIST_AUTOSTRETCH_p", ID_HIST_AUTOSTRETCH, 0, 12, false,
                                   "直方图自动线性拉伸 12%"},
                      CPreviewCase{"ID_SHARPEN_CUSTOM_w5", ID_SHARPEN_CUSTOM, 4, 5, false, "自定义模板"},
                      CPreviewCase{"ID_SEG_ERODE_DILATE_m", ID_SEG_ERODE_DILATE, 0, 7, true, "腐蚀 m=7"}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(ParamPanelTest, ATemplatesWeightsAreAGridOfSpinBoxesAsTheTemplateIsLaidOut)
{
    StartWithPicture();
    ASSERT_TRUE(ChooseMenuItem(ID_SHARPEN_CUSTOM));
    CParamPanel& panel = Panel();
    panel.show();
    ProcessEvents();
    const double adDefault[] = {0, -1, 0, -1, 4, -1, 0, -1, 0};
    for (int i = 0; i < 9; ++i) {
        ASSERT_NE(panel.SpinBox(i), nullptr);
        EXPECT_EQ(panel.SpinBox(i)->value(), adDefault[i]) << "w" << i + 1;
        EXPECT_EQ(panel.Slider(i), nullptr) << "w" << i + 1;
        // Row i / 3, column i % 3: left of its right-hand neighbour, above the one below.
        const QRect rc = panel.SpinBox(i)->geometry();
        if (i % 3 < 2) {
            EXPECT_EQ(panel.SpinBox(i + 1)->geometry().top(), rc.top()) << "w" << i + 1;
            EXPECT_GT(panel.SpinBox(i + 1)->geometry().left(), rc.left()) << "w" << i + 1;
        }
        if (i < 6) {
            EXPECT_EQ(panel.SpinBox(i + 3)->geometry().left(), rc.left()) << "w" << i + 1;
            EXPECT_GT(panel.SpinBox(i + 3)->geometry().top(), rc.top()) << "w" << i + 1;
        }
    }
    // The divisor is an ordinary row with its slider.
    ASSERT_NE(panel.Slider(9), nullptr);
    EXPECT_EQ(panel.SpinBox(9)->value(), 1);
    // A typed weight is run at once: w5 = 5 makes the template 5 - 4 neighbours.
    QSignalSpy spy(&panel, &CParamPanel::PreviewShown);
    panel.SpinBox(4)->setValue(5);
    ASSERT_TRUE(WaitForPreview(spy));
    CParamValues values = DefaultValues(*FindCommandDesc(ID_SHARPEN_CUSTOM));
    values[4] = 5;
    ExpectShows(ID_SHARPEN_CUSTOM, {values});
    // Another command's rows take the grid's place.
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_SOBEL));
    ASSERT_NE(panel.Slider(0), nullptr);
    EXPECT_EQ(panel.SpinBox(3), nullptr);
}

// The slider dragged across many values before any run could finish: what ends up in place is
// the last value's result under the last value's caption, and nothing older comes after it.
TEST_F(ParamPanelTest, LastValueWinsWhenTheSliderMovesQuickly)
{
    StartWithPicture();
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_REGIONGROW));
    CParamPanel& panel = Panel();
    QSignalSpy spy(&panel, &CParamPanel::PreviewShown);
    for (int t = 0; t <= 120; t += 3)
        panel.Slider(1)->setValue(t);
    ASSERT_TRUE(WaitForPreview(spy));
    ProcessEvents();
    CParamValues values = DefaultValues(*FindCommandDesc(ID_SEG_REGIONGROW));
    values[1] = 120;
    ExpectShows(ID_SEG_REGIONGROW, {values});
    EXPECT_STREQ(Doc().GetCaption(2), "区域生长法 T=120");
    EXPECT_EQ(panel.SpinBox(1)->value(), 120);
}

TEST_F(ParamPanelTest, ResetBringsBackTheMenuCommandsResult)
{
    StartWithPicture();
    ASSERT_TRUE(ChooseMenuItem(ID_SMOOTH_MEDIAN_CROSS));
    CParamPanel& panel = Panel();
    QSignalSpy spy(&panel, &CParamPanel::PreviewShown);
    panel.SpinBox(2)->setValue(9);
    ASSERT_TRUE(WaitForPreview(spy));
    EXPECT_STREQ(Doc().GetCaption(2), "平滑_中值滤波(十字窗) 9*3");
    spy.clear();
    panel.ResetButton()->click();
    ASSERT_TRUE(WaitForPreview(spy));
    EXPECT_EQ(panel.SpinBox(2)->value(), 1);
    EXPECT_FALSE(panel.ResetButton()->isEnabled());
    CParamValues changed = DefaultValues(*FindCommandDesc(ID_SMOOTH_MEDIAN_CROSS));
    changed[2] = 9;
    ExpectShows(ID_SMOOTH_MEDIAN_CROSS, {changed, DefaultValues(*FindCommandDesc(ID_SMOOTH_MEDIAN_CROSS))});
    EXPECT_STREQ(Doc().GetCaption(2), "平滑_中值滤波(十字窗) 1*3");
}

// A drag of the handle moves the value by at most one step a pixel, on a slider narrower than
// the range; a click beside the handle moves it a page.
TEST_F(ParamPanelTest, SliderDragMovesAStepAPixelAtMostAndAClickAPage)
{
    StartWithPicture();
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_REGIONGROW));
    ProcessEvents();
    QSlider* pSlider = Panel().Slider(1);
    ASSERT_LT(pSlider->width(), pSlider->maximum() - pSlider->minimum());
    QStyleOptionSlider opt;
    opt.initFrom(pSlider);
    opt.orientation = pSlider->orientation();
    opt.minimum = pSlider->minimum();
    opt.maximum = pSlider->maximum();
    opt.sliderPosition = pSlider->sliderPosition();
    opt.sliderValue = pSlider->value();
    opt.pageStep = pSlider->pageStep();
    opt.singleStep = pSlider->singleStep();
    const QRect rcHandle = pSlider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, pSlider);
    const int nBefore = pSlider->value();  // T2 = 50
    QTest::mousePress(pSlider, Qt::LeftButton, Qt::NoModifier, rcHandle.center());
    for (int dx = 5; dx <= 35; dx += 5)
        QTest::mouseMove(pSlider, rcHandle.center() + QPoint(dx, 0));
    QTest::mouseRelease(pSlider, Qt::LeftButton, Qt::NoModifier, rcHandle.center() + QPoint(35, 0));
    ProcessEvents();
    EXPECT_EQ(pSlider->value(), nBefore + 35);
    EXPECT_EQ(Panel().SpinBox(1)->value(), nBefore + 35);

    // Beside the handle, towards the end: one page on.
    const int nDragged = pSlider->value();
    QTest::mouseClick(pSlider, Qt::LeftButton, Qt::NoModifier, QPoint(pSlider->width() - 3, rcHandle.center().y()));
    ProcessEvents();
    EXPECT_EQ(pSlider->value(), nDragged + pSlider->pageStep());
    EXPECT_GT(pSlider->pageStep(), 1);
}

// A value typed into a spin box is previewed once the typing pauses, before Enter.
TEST_F(ParamPanelTest, TypedValueIsPreviewedAfterAPause)
{
    StartWithPicture();
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_REGIONGROW));
    CParamPanel& panel = Panel();
    QSignalSpy spy(&panel, &CParamPanel::PreviewShown);
    QLineEdit* pEdit = panel.SpinBox(2)->findChild<QLineEdit*>();
    ASSERT_NE(pEdit, nullptr);
    panel.SpinBox(2)->setFocus();
    pEdit->selectAll();
    QTest::keyClicks(pEdit, QStringLiteral("97"));
    EXPECT_EQ(panel.Values()[2], 80);  // not at once, while it may be the start of a longer number
    ASSERT_TRUE(WaitForPreview(spy));
    ProcessEvents();
    EXPECT_EQ(panel.Values()[2], 97);
    EXPECT_STREQ(Doc().GetCaption(3), "区域生长法 T=97");
}

// A window size takes odd values only: one typed between two steps goes to the nearest.
TEST_F(ParamPanelTest, TypedWindowSizeGoesOntoItsStep)
{
    StartWithPicture();
    ASSERT_TRUE(ChooseMenuItem(ID_SMOOTH_MEDIAN_RECT));
    CParamPanel& panel = Panel();
    QSignalSpy spy(&panel, &CParamPanel::PreviewShown);
    panel.SpinBox(0)->setValue(6);
    ASSERT_TRUE(WaitForPreview(spy));
    EXPECT_EQ(panel.SpinBox(0)->value(), 7);
    EXPECT_EQ(panel.Values()[0], 7);
    EXPECT_EQ(panel.Slider(0)->value(), 3);
    EXPECT_STREQ(Doc().GetCaption(1), "平滑_中值滤波(矩形窗) 7*3");
}

// Apply runs the command on the document with the echo, as a menu item does.
TEST_F(ParamPanelTest, ApplyRunsTheCommandWithTheEcho)
{
    StartWithPicture();
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_THRESHOLD));
    CParamPanel& panel = Panel();
    CRecordingLink link;
    Doc().SetEchoTarget(&link);
    panel.SetValue(0, 90);
    panel.Preview().WaitForResult();
    panel.ApplyButton()->click();
    Doc().SetEchoTarget(Frame().GetView());
    ProcessEvents();
    EXPECT_FALSE(link.echoes.empty());
    EXPECT_EQ(link.nInvalidates, 1);
    CParamValues values = DefaultValues(*FindCommandDesc(ID_SEG_THRESHOLD));
    values[0] = 90;
    ExpectShows(ID_SEG_THRESHOLD, {values});
    EXPECT_STREQ(Doc().GetCaption(3), "深色部分 T=90");
    EXPECT_EQ(Doc().LastCommand(), (CCommandCall{ID_SEG_THRESHOLD, values}));
}

// The panel speaks the interface's language, and changes with it.
TEST_F(ParamPanelTest, FollowsTheLanguageOfTheInterface)
{
    StartWithPicture();
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_SOBEL));
    CParamPanel& panel = Panel();
    SetUiLanguage(EUiLanguage::English);
    ProcessEvents();
    const QString strTitle = panel.windowTitle(), strReset = panel.ResetButton()->text(),
                  strDefault = panel.DefaultLabel(1)->text(), strCommand = panel.CommandList()->currentText();
    SetUiLanguage(EUiLanguage::Chinese);
    ProcessEvents();
    EXPECT_EQ(strTitle, QString("Parameters"));
    EXPECT_EQ(strReset, QString("Restore Defaults"));
    EXPECT_EQ(strDefault, QString("default 40"));
    EXPECT_EQ(strCommand, QString("Sobel Edges"));
    EXPECT_EQ(panel.windowTitle(), QString("参数"));
    EXPECT_EQ(panel.DefaultLabel(1)->text(), QString("默认 40"));
}

// Without a picture there is nothing to preview or apply: the panel says so, and a value can
// still be set.
TEST_F(ParamPanelTest, WithoutAPictureNothingRuns)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_PARAM_PANEL));
    CParamPanel& panel = Panel();
    const int nSobel = panel.CommandList()->findData(ID_SEG_SOBEL);
    ASSERT_GE(nSobel, 0);
    panel.CommandList()->setCurrentIndex(nSobel);
    emit panel.CommandList()->activated(nSobel);
    ASSERT_EQ(panel.CommandID(), ID_SEG_SOBEL);
    EXPECT_FALSE(panel.ApplyButton()->isEnabled());
    QSignalSpy spy(&panel, &CParamPanel::PreviewShown);
    panel.SetValue(0, 30);
    EXPECT_EQ(panel.Values()[0], 30);
    ProcessEvents();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(Doc().LastCommand(), CCommandCall{});
    EXPECT_EQ(Doc().GetCaption(1), nullptr);
}
} // namespace
