// View -> 回放上一命令 in the real frame: when it is offered, what the view shows while it steps,
// its keys, and how commands, opens and a lack of memory end it or keep it from starting.
#include "tests/ui/window_fixture.h"

#include "app/param_panel.h"
#include "app/pixel_explain_panel.h"
#include "app/replay_bar.h"
#include "app/status_bar.h"
#include "view/four_pane_view.h"
#include "view/grid_renderer.h"
#include "view/view_transform.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <set>

namespace {
// Grey levels that the low-pass filter turns into greys that are neither white nor black.
COLORREF Levels(int x, int y)
{
    const int v = 20 + (x * 11 + y * 7) % 200;
    return RGB(v, v, v);
}

// Big enough for the captions to leave the panes' upper halves alone.
constexpr int kW = 40, kH = 40;
constexpr QRgb kBlank = 0xFFFFFFFF;
constexpr QRgb kOutline = 0xFFFF8000;  // the window and the current pixel

QRgb ShownColor(COLORREF c)
{
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}
} // namespace

class ReplayTest : public CWindowTest
{
protected:
    CReplayBar& Bar() { return *Frame().GetReplayBar(); }
    QString StatusText() { return Frame().GetStatusBar()->GetPaneText(0); }
    bool ReplayOffered()
    {
        OpenPopupOf(ID_VIEW_REPLAY);
        return Frame().FindMenuItem(ID_VIEW_REPLAY)->isEnabled();
    }
    // A key as the user presses it: to the widget with the focus.
    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* pTarget = QApplication::focusWidget();
        ASSERT_NE(pTarget, nullptr);
        QTest::keyClick(pTarget, key, modifiers);
        ProcessEvents();
    }
    void StartWithLowPass()
    {
        ASSERT_TRUE(Start(WriteBmpFile("replay_pic.bmp", kW, kH, Levels)));
        ASSERT_TRUE(Frame().SendCommand(ID_SMOOTH_LOWPASS));
        ProcessEvents();
    }
};

TEST_F(ReplayTest, OfferedOnlyWhileThePanesShowTheLastCommand)
{
    const QString strPic = WriteBmpFile("replay_offer.bmp", kW, kH, Levels);
    ASSERT_TRUE(Start(strPic));
    EXPECT_FALSE(ReplayOffered());  // a picture, but no command yet
    ASSERT_TRUE(Frame().SendCommand(ID_SEG_SOBEL));
    EXPECT_TRUE(ReplayOffered());
    // An open that finds no file leaves everything as it was.
    EXPECT_FALSE(m_pApp->OpenDocumentFile(TempDir() + QStringLiteral("/replay_missing.bmp")));
    EXPECT_TRUE(ReplayOffered());
    // Nor does one that finds no picture in the file.
    EXPECT_FALSE(m_pApp->OpenDocumentFile(WriteTempFile(QStringLiteral("replay_text.bmp"), "no picture")));
    EXPECT_TRUE(ReplayOffered());
    ASSERT_TRUE(m_pApp->OpenDocumentFile(strPic));
    ASSERT_TRUE(Frame().SendCommand(ID_SEG_REGIONGROW));
    EXPECT_TRUE(ReplayOffered());
    ASSERT_TRUE(Frame().SendCommand(ID_FILE_NEW));
    EXPECT_FALSE(ReplayOffered());
    EXPECT_FALSE(Frame().SendCommand(ID_VIEW_REPLAY));
    EXPECT_FALSE(Bar().IsReplaying());
    // The grey conversion changed the picture it would be replayed from.
    ASSERT_TRUE(m_pApp->OpenDocumentFile(strPic));
    ASSERT_TRUE(Frame().SendCommand(ID_OTHER_GRAY));
    EXPECT_FALSE(ReplayOffered());
}

TEST_F(ReplayTest, F5StartsOnBlankPanesAndTheKeysStepIt)
{
    StartWithLowPass();
    const CPaneBitmap& result = *Doc().GetPaneBitmap(1);
    PressKey(Qt::Key_F5);
    ASSERT_TRUE(Bar().IsReplaying());
    EXPECT_TRUE(Bar().isVisible());
    EXPECT_FALSE(Bar().IsPlaying());
    EXPECT_TRUE(StatusText().startsWith(QStringLiteral("回放 低通滤波法：窗格已清空"))) << StatusText().toStdString();
    QImage shown = ViewportOnScreen();
    for (int y = 0; y < kH / 2; ++y)
        for (int x = 0; x < kW; ++x)
            ASSERT_EQ(shown.pixel(kW + x, y), kBlank) << x << ", " << y;
    EXPECT_EQ(shown.pixel(5, 5), ShownColor(Levels(5, 5)));  // pane 0 as it is

    // One pixel, then on to the next column: its first write at (2, 1) is the current pixel.
    PressKey(Qt::Key_Right);
    EXPECT_EQ(Bar().Replay().Position().nShown, 1);
    PressKey(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Bar().Replay().Position().nShown, kH - 2 + 1);
    // Paused at the middle speed, sqrt(1444 / 2) writes a second.
    EXPECT_EQ(StatusText(), QStringLiteral("回放 低通滤波法：窗格 1 (2, 1)，第 39 / 1444 次写入，每秒 27 像素，已暂停"));
    shown = ViewportOnScreen();
    for (int y = 4; y < kH / 2; ++y) {
        EXPECT_EQ(shown.pixel(kW + 1, y), ShownColor(result.GetPixel(1, y))) << "written, row " << y;
        EXPECT_EQ(shown.pixel(kW + 2, y), kBlank) << "not yet, row " << y;
        EXPECT_EQ(shown.pixel(kW + 5, y), kBlank) << "not yet, row " << y;
    }
    // The 3 x 3 window from (1, 0) is outlined on pane 0 (its right edge in column 4), the
    // current pixel on pane 1 (the outline's right edge in column 3).
    EXPECT_EQ(shown.pixel(4, 2), kOutline);
    EXPECT_EQ(shown.pixel(kW + 3, 1), kOutline);

    PressKey(Qt::Key_Space);
    EXPECT_TRUE(Bar().IsPlaying());
    PressKey(Qt::Key_Space);
    EXPECT_FALSE(Bar().IsPlaying());

    // Esc: the document's own panes again, all of them, and the status pane's idle text.
    PressKey(Qt::Key_Escape);
    EXPECT_FALSE(Bar().IsReplaying());
    EXPECT_FALSE(Bar().isVisible());
    EXPECT_EQ(StatusText(), QStringLiteral("就绪"));
    ProcessEvents();
    EXPECT_EQ(ViewportOnScreen().copy(0, 0, 2 * kW, 2 * kH), RenderGrid(Doc()).convertToFormat(QImage::Format_RGB32));
    // Without a replay the arrow keys are the view's again: Right scrolls, it does not start one.
    PressKey(Qt::Key_Right);
    EXPECT_FALSE(Bar().IsReplaying());
}

// Where the focus is when F5 is pressed: the replay's keys work at once in every case.
enum class EFocusAt { MenuBar, ParamPanel, View };

class ReplayKeys : public ReplayTest, public ::testing::WithParamInterface<EFocusAt> {};

TEST_P(ReplayKeys, SpaceRightShiftRightAndEscWorkRightAfterF5)
{
    ASSERT_TRUE(Start(WriteBmpFile("replay_keys.bmp", kW, kH, Levels)));
    switch (GetParam()) {
    case EFocusAt::MenuBar:
        // Sobel from the keyboard: Alt+D opens the segmentation menu, S runs it.
        PressKeyAsUser(Qt::Key_D, Qt::AltModifier);
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        PressKeyAsUser(Qt::Key_S);
        ProcessEvents();
        ASSERT_STREQ(Doc().GetCaption(3), "Sobel 算子勾勒边界 T=70");
        break;
    case EFocusAt::ParamPanel: {
        ASSERT_TRUE(Frame().SendCommand(ID_SEG_SOBEL));
        ASSERT_TRUE(ChooseMenuItem(ID_VIEW_PARAM_PANEL));
        ProcessEvents();
        QWidget* pSpin = Frame().GetParamPanel()->SpinBox(0);
        ASSERT_NE(pSpin, nullptr);
        pSpin->setFocus();
        ProcessEvents();
        // The spin box or its line edit: either takes Space and the arrows for itself.
        ASSERT_TRUE(QApplication::focusWidget() == pSpin || QApplication::focusWidget()->parentWidget() == pSpin);
        break;
    }
    case EFocusAt::View:
        ASSERT_TRUE(Frame().SendCommand(ID_SEG_SOBEL));
        Frame().GetView()->setFocus();
        break;
    }
    ProcessEvents();
    PressKeyAsUser(Qt::Key_F5);
    ASSERT_TRUE(Bar().IsReplaying());
    PressKeyAsUser(Qt::Key_Space);
    EXPECT_TRUE(Bar().IsPlaying());
    PressKeyAsUser(Qt::Key_Space);
    EXPECT_FALSE(Bar().IsPlaying());
    const qint64 nBefore = Bar().Replay().Position().nShown;
    PressKeyAsUser(Qt::Key_Right);
    EXPECT_EQ(Bar().Replay().Position().nShown, nBefore + 1);
    PressKeyAsUser(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_GT(Bar().Replay().Position().nShown, nBefore + 1);
    PressKeyAsUser(Qt::Key_Escape);
    EXPECT_FALSE(Bar().IsReplaying());
}

INSTANTIATE_TEST_SUITE_P(Focus, ReplayKeys, ::testing::Values(EFocusAt::MenuBar, EFocusAt::ParamPanel, EFocusAt::View),
                         [](const ::testing::TestParamInfo<EFocusAt>& info) {
                             switch (info.param) {
                             case EFocusAt::MenuBar:
                                 return std::string("MenuBar");
                             case EFocusAt::ParamPanel:
                                 return std::string("ParamPanel");
                             case EFocusAt::View:
                                 break;
                             }
                             return std::string("View");
                         });

TEST_F(ReplayTest, ACommandOrAnOpenDuringAReplayEndsItFirst)
{
    StartWithLowPass();
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_REPLAY));
    ProcessEvents();
    ASSERT_TRUE(Bar().IsReplaying());
    Bar().StepGroup();
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_THRESHOLD));
    ProcessEvents();
    EXPECT_FALSE(Bar().IsReplaying());
    EXPECT_STREQ(Doc().GetCaption(2), "浅色部分");
    EXPECT_EQ(ViewportOnScreen().copy(0, 0, 2 * kW, 2 * kH), RenderGrid(Doc()).convertToFormat(QImage::Format_RGB32));
    // The replay now offered is the new command's.
    ASSERT_TRUE(Frame().SendCommand(ID_VIEW_REPLAY));
    EXPECT_EQ(Bar().Replay().Command()->nID, UINT(ID_SEG_THRESHOLD));
    ASSERT_TRUE(m_pApp->OpenDocumentFile(WriteBmpFile("replay_other.bmp", 8, 8, Levels)));
    EXPECT_FALSE(Bar().IsReplaying());
    EXPECT_FALSE(ReplayOffered());
}

// The panel's 应用 starts a command as a menu item does, and so ends the replay first. The grey
// conversion rewrites the picture the paused replay reads: left running, the replay would go on
// to show a low-pass result of a picture the low-pass never saw.
TEST_F(ReplayTest, ThePanelsApplyEndsItFirst)
{
    const QString strPic = WriteBmpFile("replay_apply.bmp", kW, kH, Levels);
    ASSERT_TRUE(Start(strPic));
    ASSERT_TRUE(Frame().SendCommand(ID_SMOOTH_LOWPASS));
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_PARAM_PANEL));
    ASSERT_TRUE(Frame().SendCommand(ID_VIEW_REPLAY));
    Bar().StepGroup();
    ASSERT_TRUE(Bar().IsReplaying());
    CParamPanel& panel = *Frame().GetParamPanel();
    ASSERT_TRUE(panel.ShowCommand(ID_OTHER_GRAY, CParamValues{}));
    ASSERT_TRUE(panel.ApplyButton()->isEnabled());
    panel.ApplyButton()->click();
    ProcessEvents();
    EXPECT_FALSE(Bar().IsReplaying());

    // What the window shows is what the two commands make of the picture.
    CTavroDoc expected;
    ASSERT_TRUE(expected.OnOpenDocument(strPic));
    expected.OnCmdMsg(ID_SMOOTH_LOWPASS);
    expected.OnCmdMsg(ID_OTHER_GRAY);
    const QImage grid = RenderGrid(expected).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(RenderGrid(Doc()).convertToFormat(QImage::Format_RGB32), grid);
    EXPECT_EQ(ViewportOnScreen().copy(0, 0, 2 * kW, 2 * kH), grid);
}

TEST_F(ReplayTest, ShiftRightNamesWhatItGoesOnTo)
{
    ASSERT_TRUE(Start(WriteBmpFile("replay_groups.bmp", 6, 4, Levels)));
    struct Case {
        UINT nID;
        int nColumns;       // groups by column first: the copy, the chart
        const char* pszThen;
    };
    for (const Case& c : {Case{ID_SEG_REGIONGROW, 6, "下一出队像素 (Shift+→)"}, Case{ID_SEG_LINES, 6, "下一条直线 (Shift+→)"}}) {
        ASSERT_TRUE(Frame().SendCommand(c.nID));
        ASSERT_TRUE(Frame().SendCommand(ID_VIEW_REPLAY));
        for (int i = 0; i < c.nColumns; ++i) {
            PressKey(Qt::Key_Right, Qt::ShiftModifier);
            EXPECT_EQ(Bar().StepGroupAction()->text(), QStringLiteral("下一列 (Shift+→)")) << c.nID << " column " << i;
        }
        PressKey(Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_EQ(Bar().StepGroupAction()->text(), QString::fromUtf8(c.pszThen)) << c.nID;
        PressKey(Qt::Key_Escape);
    }
}

TEST_F(ReplayTest, MagnifiedTheCurrentPixelStaysInSightWithItsOutlineAroundIt)
{
    StartWithLowPass();
    CTavroView& view = *Frame().GetView();
    view.SetZoom(CZoom{8, 1}, QPoint(0, 0));
    view.ScrollToPosition(QPoint(0, 0));
    ASSERT_FALSE(view.ShowsLinkedPanes());
    ASSERT_TRUE(Frame().SendCommand(ID_VIEW_REPLAY));
    // The grid is not in sight as a whole: the replay shows the linked panes.
    ASSERT_TRUE(view.ShowsLinkedPanes());
    PressKey(Qt::Key_Right);
    PressKey(Qt::Key_Right);  // (1, 2) of pane 1
    const CPanePlace place = view.PanePlace(1);
    const QRect rcPixel = place.xf.GridToView(QRect(kW + 1, 2, 1, 1));
    ASSERT_TRUE(place.rcView.contains(rcPixel.adjusted(-1, -1, 1, 1)));
    ProcessEvents();
    const QImage shown = ViewportOnScreen();
    EXPECT_EQ(shown.pixel(rcPixel.center()), ShownColor(Doc().GetPaneBitmap(1)->GetPixel(1, 2)));
    // The outline runs in the view pixels just outside the pixel's square.
    EXPECT_EQ(shown.pixel(rcPixel.left() - 1, rcPixel.center().y()), kOutline);
    EXPECT_EQ(shown.pixel(rcPixel.right() + 1, rcPixel.center().y()), kOutline);
    EXPECT_EQ(shown.pixel(rcPixel.center().x(), rcPixel.bottom() + 1), kOutline);
    // Below it, pane 1 is still blank.
    const QRect rcBelow = place.xf.GridToView(QRect(kW + 1, 4, 1, 1));
    ASSERT_TRUE(place.rcView.contains(rcBelow));
    EXPECT_EQ(shown.pixel(rcBelow.center()), kBlank);
    // Esc: the grid again, as it was before the replay.
    PressKey(Qt::Key_Escape);
    EXPECT_FALSE(view.ShowsLinkedPanes());
    EXPECT_EQ(view.GetTotalSize(), QSize(2 * kW * 8, 2 * kH * 8));
}

TEST_F(ReplayTest, At6xTheWindowAndTheWrittenPixelStayInSightForAWholeColumn)
{
    constexpr int n = 100;
    ASSERT_TRUE(Start(WriteBmpFile("replay_6x.bmp", n, n, Levels)));
    ASSERT_TRUE(Frame().SendCommand(ID_SMOOTH_LOWPASS));
    CTavroView& view = *Frame().GetView();
    view.SetZoom(CZoom{6, 1}, QPoint(0, 0));
    ASSERT_TRUE(Frame().SendCommand(ID_VIEW_REPLAY));
    ASSERT_TRUE(view.ShowsLinkedPanes());
    const int nStepsPerColumn = n - 2;
    std::set<int> scrollRows;
    for (int nStep = 0; nStep < nStepsPerColumn + 5; ++nStep) {
        PressKey(Qt::Key_Right);
        const CReplayPosition& pos = Bar().Replay().Position();
        ASSERT_GE(pos.nPane, 1);
        const CPanePlace placePixel = view.PanePlace(pos.nPane);
        const QRect rcPixel = placePixel.xf.GridToView(QRect(PaneRect(Doc(), pos.nPane).topLeft() + QPoint(pos.x, pos.y), QSize(1, 1)));
        const CPanePlace placeSource = view.PanePlace(0);
        const QRect rcWindow = placeSource.xf.GridToView(Bar().Replay().SourceWindow());
        ASSERT_TRUE(placePixel.rcView.contains(rcPixel.adjusted(-1, -1, 1, 1))) << "step " << nStep;
        // At the pane's edge the window's outline is cut off with the pane; the window itself shows.
        ASSERT_TRUE(placeSource.rcView.contains(rcWindow)) << "step " << nStep;
        const QImage shown = ViewportOnScreen();
        EXPECT_EQ(shown.pixel(rcPixel.center()), ShownColor(Doc().GetPaneBitmap(pos.nPane)->GetPixel(pos.x, pos.y)))
            << "step " << nStep;
        EXPECT_EQ(shown.pixel(rcPixel.left() - 1, rcPixel.center().y()), kOutline) << "step " << nStep;
        EXPECT_EQ(shown.pixel(rcWindow.right() + 1, rcWindow.center().y()), kOutline) << "step " << nStep;
        // The same place in the picture's quadrant as in the result's.
        EXPECT_EQ(rcPixel.topLeft() - placePixel.rcView.topLeft(),
                  placeSource.xf.GridToView(QRect(QPoint(pos.x, pos.y), QSize(1, 1))).topLeft() - placeSource.rcView.topLeft());
        scrollRows.insert(view.GetScrollPosition().y());
    }
    // The view followed the column down, but only when it was about to leave: a few moves, not
    // one a step.
    EXPECT_GE(scrollRows.size(), 2u);
    EXPECT_LE(scrollRows.size(), 6u);
}

TEST_F(ReplayTest, TheOpenPixelExplanationFollowsTheSteps)
{
    StartWithLowPass();
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_PIXEL_EXPLAIN));
    ProcessEvents();
    const CPixelExplainPanel& panel = *Frame().GetPixelExplainPanel();
    ASSERT_TRUE(panel.isVisible());
    ASSERT_TRUE(Frame().SendCommand(ID_VIEW_REPLAY));
    PressKey(Qt::Key_Right);
    PressKey(Qt::Key_Right);
    ASSERT_TRUE(panel.HasExplanation());
    EXPECT_EQ(panel.Explanation().nPane, 1);
    EXPECT_EQ(QPoint(panel.Explanation().x, panel.Explanation().y), QPoint(1, 2));
    PressKey(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(QPoint(panel.Explanation().x, panel.Explanation().y), QPoint(2, 1));
    EXPECT_EQ(panel.Explanation().color, Doc().GetPaneBitmap(1)->GetPixel(2, 1));
}

TEST_F(ReplayTest, APreviewPutInPlaceEndsItAndIsWhatIsReplayedNext)
{
    ASSERT_TRUE(Start(WriteBmpFile("replay_preview.bmp", kW, kH, Levels)));
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_PARAM_PANEL));
    ASSERT_TRUE(Frame().SendCommand(ID_SEG_SOBEL));
    ASSERT_TRUE(Frame().SendCommand(ID_VIEW_REPLAY));
    Bar().StepGroup();
    CParamPanel& panel = *Frame().GetParamPanel();
    QSignalSpy spy(&panel, &CParamPanel::PreviewShown);
    panel.SpinBox(0)->setValue(25);
    ASSERT_TRUE(spy.count() > 0 || spy.wait(10000));
    EXPECT_FALSE(Bar().IsReplaying());
    ASSERT_TRUE(Frame().SendCommand(ID_VIEW_REPLAY));
    EXPECT_EQ(Bar().Replay().Values()[0], 25);
}

TEST_F(ReplayTest, PlaysToTheEndAndThenShowsTheDocument)
{
    StartWithLowPass();
    ASSERT_TRUE(Frame().SendCommand(ID_VIEW_REPLAY));
    Bar().SetSpeedStep(CReplayBar::kSpeedSteps);  // the whole command in about two seconds
    EXPECT_NEAR(Bar().Speed(), 1444 / 2.0, 0.5);
    EXPECT_FALSE(Bar().ShowsOutlines() && Bar().IsPlaying());
    Bar().SetPlaying(true);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Bar().IsReplaying(); }, 10000));
    ProcessEvents();
    EXPECT_EQ(ViewportOnScreen().copy(0, 0, 2 * kW, 2 * kH), RenderGrid(Doc()).convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(ReplayOffered());  // and again, as often as wanted
}

TEST_F(ReplayTest, WithoutMemoryItSaysWhyAndTheProgramGoesOn)
{
    StartWithLowPass();
    Bar().SetAvailableMemory(kW * kH * 4 - 1);
    EXPECT_TRUE(Frame().SendCommand(ID_VIEW_REPLAY));
    EXPECT_FALSE(Bar().IsReplaying());
    EXPECT_FALSE(Bar().isVisible());
    EXPECT_EQ(StatusText(), QStringLiteral("内存不足，无法回放上一命令"));
    EXPECT_TRUE(m_messages.messages.isEmpty());
    ASSERT_TRUE(Frame().SendCommand(ID_SEG_SOBEL));
    EXPECT_STREQ(Doc().GetCaption(3), "Sobel 算子勾勒边界 T=70");
}
