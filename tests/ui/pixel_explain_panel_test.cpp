// The 像素详解 dock in the real window: closed by default and then without effect on the view;
// opened from the View menu, a click, Enter or a Shift-move explains the pixel and outlines it
// and its source window on the view, without changing what the panes show.
#include "tests/ui/window_fixture.h"

#include "app/pixel_explain_panel.h"
#include "doc/image_document.h"
#include "doc/pixel_explain.h"
#include "lang/language.h"
#include "view/four_pane_view.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>

namespace {
COLORREF Stripes(int x, int y)
{
    return GrayColor((x / 3) % 2 ? 200 : 30 + y);
}

class PixelExplainWindow : public CWindowTest
{
protected:
    // Every test leaves the program in Chinese, as the others expect it.
    void TearDown() override
    {
        CWindowTest::TearDown();
        SetUiLanguage(EUiLanguage::Chinese);
        QCoreApplication::processEvents();
    }
    void OpenAndRun(UINT nID)
    {
        ASSERT_TRUE(Start(WriteBmpFile("explain.bmp", 24, 18, Stripes)));
        ASSERT_TRUE(ChooseMenuItem(nID));
        ProcessEvents();
    }
    CPixelExplainPanel& Panel() { return *Frame().GetPixelExplainPanel(); }
    CTavroView& View() { return *Frame().GetView(); }
    QWidget* Viewport() { return View().viewport(); }
    void OpenPanel()
    {
        ASSERT_TRUE(ChooseMenuItem(ID_VIEW_PIXEL_EXPLAIN));
        ProcessEvents();
        ASSERT_TRUE(Panel().isVisible());
    }
    // A grid point of pane nPane in viewport coordinates (the view is not scrolled).
    QPoint At(int nPane, int x, int y) { return QPoint((nPane % 2) * 24 + x, (nPane / 2) * 18 + y); }
};

TEST_F(PixelExplainWindow, ClosedByDefaultAndThenTheViewIgnoresClicks)
{
    OpenAndRun(ID_SEG_SOBEL);
    EXPECT_FALSE(Panel().isVisible());
    EXPECT_FALSE(View().IsChoosingPixels());
    QMenu* pMenu = OpenPopupOf(ID_VIEW_PIXEL_EXPLAIN);
    ASSERT_NE(pMenu, nullptr);
    QAction* pItem = Frame().FindMenuItem(ID_VIEW_PIXEL_EXPLAIN);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->text(), QStringLiteral("像素详解(&E)"));
    EXPECT_TRUE(pItem->isCheckable());
    EXPECT_FALSE(pItem->isChecked());
    pMenu->hide();

    const QImage before = ViewportOnScreen();
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(1, 5, 5));
    QTest::keyClick(Viewport(), Qt::Key_Return);
    ProcessEvents();
    EXPECT_FALSE(Panel().HasExplanation());
    EXPECT_FALSE(View().Marks().bShown);
    EXPECT_EQ(ViewportOnScreen(), before);
}

TEST_F(PixelExplainWindow, ClickExplainsAndOutlinesWithoutTouchingThePixels)
{
    OpenAndRun(ID_SEG_SOBEL);
    OpenPanel();
    OpenPopupOf(ID_VIEW_PIXEL_EXPLAIN)->hide();
    EXPECT_TRUE(Frame().FindMenuItem(ID_VIEW_PIXEL_EXPLAIN)->isChecked());
    const QImage before = ViewportOnScreen();
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(2, 7, 6));
    ProcessEvents();
    ASSERT_TRUE(Panel().HasExplanation());
    const CPixelExplanation& e = Panel().Explanation();
    EXPECT_EQ(e.status, EExplainStatus::Explained);
    EXPECT_EQ(e.nPane, 2);
    EXPECT_EQ(QPoint(e.x, e.y), QPoint(7, 6));
    EXPECT_EQ(e.color, Doc().GetPaneBitmap(2)->GetPixel(7, 6));
    EXPECT_TRUE(Panel().Text().contains(QStringLiteral("T=40"))) << Panel().Text().toStdString();

    EXPECT_TRUE(View().Marks().bShown);
    EXPECT_EQ(View().Marks().ptPixel, QPoint(7, 6));
    EXPECT_EQ(View().Marks().rcSource, QRect(6, 5, 3, 3));
    const QImage after = ViewportOnScreen();
    // The outline runs around the pixel on every pane: the pixel itself shows as it was, the
    // ring around it does not. On pane 0 the source window's outline frames it.
    for (int nPane = 1; nPane < 4; ++nPane) {
        const QPoint pt = At(nPane, 7, 6);
        EXPECT_EQ(after.pixel(pt), before.pixel(pt)) << nPane;
        EXPECT_NE(after.pixel(pt + QPoint(-1, 0)), before.pixel(pt + QPoint(-1, 0))) << nPane;
    }
    // The source window's cells on pane 0 show as they were; the outline is outside them.
    for (int x = 6; x < 9; ++x)
        for (int y = 5; y < 8; ++y)
            EXPECT_EQ(after.pixel(x, y), before.pixel(x, y)) << x << ',' << y;
    EXPECT_NE(after.pixel(5, 8), before.pixel(5, 8));
    EXPECT_NE(after.pixel(9, 4), before.pixel(9, 4));

    // Closed again: no outlines, and the grid shows as it did (the view is wider now).
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_PIXEL_EXPLAIN));
    ProcessEvents();
    EXPECT_FALSE(Panel().isVisible());
    EXPECT_FALSE(View().Marks().bShown);
    EXPECT_EQ(ViewportOnScreen().copy(0, 0, 48, 36), before.copy(0, 0, 48, 36));
}

TEST_F(PixelExplainWindow, EnterAndShiftMoveChooseThePixelUnderThePointer)
{
    OpenAndRun(ID_SMOOTH_MEDIAN_RECT);
    OpenPanel();
    QTest::mouseMove(Viewport(), At(1, 10, 3));
    ProcessEvents();
    EXPECT_FALSE(Panel().HasExplanation());  // moving alone explains nothing
    View().setFocus();
    QTest::keyClick(Viewport(), Qt::Key_Return);
    ProcessEvents();
    ASSERT_TRUE(Panel().HasExplanation());
    EXPECT_EQ(QPoint(Panel().Explanation().x, Panel().Explanation().y), QPoint(10, 3));
    EXPECT_TRUE(Panel().Text().contains(QStringLiteral("排序"))) << Panel().Text().toStdString();

    // With Shift held the explanation follows the pointer.
    QMouseEvent move(QEvent::MouseMove, At(1, 12, 9), Viewport()->mapToGlobal(At(1, 12, 9)), Qt::NoButton,
                     Qt::NoButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(Viewport(), &move);
    ProcessEvents();
    EXPECT_EQ(QPoint(Panel().Explanation().x, Panel().Explanation().y), QPoint(12, 9));
    EXPECT_EQ(Panel().Explanation().color, Doc().GetPaneBitmap(1)->GetPixel(12, 9));

    // Pixels the window cannot reach are said to be left alone.
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(1, 0, 0));
    ProcessEvents();
    EXPECT_EQ(Panel().Explanation().status, EExplainStatus::NotWritten);
    EXPECT_FALSE(Panel().Text().isEmpty());
}

// A border pixel the 3 x 3 window cannot reach: why, and the colour it keeps, in the panel;
// long steps wrap at the panel's edge.
TEST_F(PixelExplainWindow, APixelTheCommandLeavesAloneSaysWhatItKeeps)
{
    OpenAndRun(ID_SEG_SOBEL);
    OpenPanel();
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(1, 0, 4));
    ProcessEvents();
    ASSERT_EQ(Panel().Explanation().status, EExplainStatus::NotWritten);
    const COLORREF c = Doc().GetPaneBitmap(1)->GetPixel(0, 4);
    EXPECT_EQ(Panel().Explanation().color, c);
    EXPECT_TRUE(Panel().Text().endsWith(
        QStringLiteral("此像素保留的颜色：RGB(%1, %2, %3)").arg(GetRValue(c)).arg(GetGValue(c)).arg(GetBValue(c))))
        << Panel().Text().toStdString();
    const auto* pSteps = Panel().findChild<QPlainTextEdit*>();
    ASSERT_NE(pSteps, nullptr);
    EXPECT_EQ(pSteps->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

TEST_F(PixelExplainWindow, ANewCommandOnThePaneIsExplainedAfresh)
{
    OpenAndRun(ID_SEG_SOBEL);
    OpenPanel();
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(1, 4, 4));
    ProcessEvents();
    ASSERT_EQ(Panel().Explanation().writer.pCmd->nID, UINT(ID_SEG_SOBEL));
    ASSERT_TRUE(ChooseMenuItem(ID_SMOOTH_LOWPASS));
    ProcessEvents();
    EXPECT_EQ(Panel().Explanation().writer.pCmd->nID, UINT(ID_SMOOTH_LOWPASS));
    EXPECT_EQ(Panel().Explanation().color, Doc().GetPaneBitmap(1)->GetPixel(4, 4));
}

// Roberts then Sobel, both writing panes 1 to 3: the right-hand column only Roberts writes, so a
// pixel there is Roberts' and says so; inside, Sobel's, and no word on the chain.
TEST_F(PixelExplainWindow, AChainsPixelIsExplainedByTheCommandThatLastWroteIt)
{
    OpenAndRun(ID_SEG_ROBERTS);
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_SOBEL));
    ProcessEvents();
    OpenPanel();
    for (int nPane : {1, 3}) {
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(nPane, 23, 5));
        ProcessEvents();
        ASSERT_EQ(Panel().Explanation().status, EExplainStatus::Explained) << nPane;
        ASSERT_NE(Panel().Explanation().writer.pCmd, nullptr);
        EXPECT_EQ(Panel().Explanation().writer.pCmd->nID, UINT(ID_SEG_ROBERTS)) << nPane;
        EXPECT_EQ(Panel().Explanation().color, Doc().GetPaneBitmap(nPane)->GetPixel(23, 5)) << nPane;
        EXPECT_TRUE(Panel().Text().endsWith(ExplanationChainLine(0, 2))) << Panel().Text().toStdString();
    }
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(1, 5, 5));
    ProcessEvents();
    EXPECT_EQ(Panel().Explanation().writer.pCmd->nID, UINT(ID_SEG_SOBEL));
    EXPECT_FALSE(Panel().Text().contains(ExplanationChainLine(1, 2))) << Panel().Text().toStdString();
}
} // namespace

namespace {
// Magnified, a click anywhere on a pixel's block explains that pixel, and its outline runs
// round the whole block.
TEST_F(PixelExplainWindow, ZoomedViewChoosesAndOutlinesWholePixels)
{
    OpenAndRun(ID_SEG_SOBEL);
    OpenPanel();
    View().SetZoom(CZoom{4, 1}, QPoint(0, 0));
    View().ScrollToPosition(QPoint(0, 0));
    ProcessEvents();
    const CViewTransform xf = View().GetTransform();
    const QRect rcBlock = xf.GridToView(QRect(24 + 5, 6, 1, 1));  // pane 1, pixel (5, 6)
    ASSERT_EQ(rcBlock.size(), QSize(4, 4));
    const QImage before = ViewportOnScreen();
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, rcBlock.bottomRight());
    ProcessEvents();
    ASSERT_TRUE(Panel().HasExplanation());
    EXPECT_EQ(Panel().Explanation().nPane, 1);
    EXPECT_EQ(QPoint(Panel().Explanation().x, Panel().Explanation().y), QPoint(5, 6));
    const QImage after = ViewportOnScreen();
    for (int x = rcBlock.left(); x <= rcBlock.right(); ++x)
        for (int y = rcBlock.top(); y <= rcBlock.bottom(); ++y)
            EXPECT_EQ(after.pixel(x, y), before.pixel(x, y)) << x << ',' << y;
    EXPECT_NE(after.pixel(rcBlock.left() - 1, rcBlock.top()), before.pixel(rcBlock.left() - 1, rcBlock.top()));
    EXPECT_NE(after.pixel(rcBlock.right() + 1, rcBlock.bottom()), before.pixel(rcBlock.right() + 1, rcBlock.bottom()));
}
} // namespace

namespace {
TEST_F(PixelExplainWindow, AnotherLanguageRetranslatesTheExplanation)
{
    OpenAndRun(ID_SEG_SOBEL);
    OpenPanel();
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(1, 4, 4));
    ProcessEvents();
    ASSERT_TRUE(Panel().Text().contains(QStringLiteral("门限")));
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_LANGUAGE_EN));
    ProcessEvents();
    EXPECT_EQ(Panel().windowTitle(), QStringLiteral("Explain Pixel"));
    EXPECT_TRUE(Panel().Text().contains(QStringLiteral("threshold = 4 × T"))) << Panel().Text().toStdString();
}
} // namespace
