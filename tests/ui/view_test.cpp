// The four-pane view in the real frame: image information and scroll size, what it paints
// (scrolled or not), the live echo while a command runs, and repaints on a desktop change.
#include "tests/ui/window_fixture.h"

#include "app/status_bar.h"
#include "view/four_pane_view.h"
#include "view/grid_renderer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>

#include <chrono>
#include <thread>

namespace {
COLORREF Gradient(int x, int y)
{
    return RGB((x * 3) & 0xFF, (y * 5) & 0xFF, 90);
}

// Counts the paints a widget gets.
class CPaintCounter : public QObject
{
public:
    explicit CPaintCounter(QWidget* pWidget) { pWidget->installEventFilter(this); }
    int n = 0;

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            ++n;
        return false;
    }
};
} // namespace

class ViewTest : public CWindowTest
{
protected:
    CTavroView& View() { return *Frame().GetView(); }
    QString PaneOneText() { return Frame().GetStatusBar()->GetPaneText(1); }
};

TEST_F(ViewTest, ImageInfoAndScrollSizeFollowOpenNewAndFailedOpen)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(PaneOneText(), QString());
    EXPECT_EQ(View().GetTotalSize(), QSize(0, 0));

    ASSERT_TRUE(m_pApp->OpenDocumentFile(WriteBmpFile("view_info.bmp", 41, 29, Gradient)));
    EXPECT_EQ(PaneOneText(), QStringLiteral("\t41 x 29, 32 bpp"));
    EXPECT_EQ(View().GetTotalSize(), QSize(82, 58));

    // A failed open gives the view no initial update: both stay.
    ASSERT_FALSE(m_pApp->OpenDocumentFile(WriteTempFile(QStringLiteral("view_text.bmp"), "no picture")));
    EXPECT_EQ(m_messages.messages.size(), 1);
    EXPECT_EQ(PaneOneText(), QStringLiteral("\t41 x 29, 32 bpp"));
    EXPECT_EQ(View().GetTotalSize(), QSize(82, 58));

    ASSERT_TRUE(Frame().SendCommand(ID_FILE_NEW));
    EXPECT_EQ(PaneOneText(), QString());
    EXPECT_EQ(View().GetTotalSize(), QSize(0, 0));
    ProcessEvents();
    const QImage shown = ViewportOnScreen();
    EXPECT_EQ(shown.pixel(0, 0), kGridBackground);
    EXPECT_EQ(shown.pixel(40, 28), kGridBackground);
}

TEST_F(ViewTest, PaintsTheGridAtTheScrollPosition)
{
    // A grid larger than the viewport, so that it scrolls both ways.
    ASSERT_TRUE(Start(WriteBmpFile("view_scroll.bmp", 600, 400, Gradient)));
    // Too large to fit, so it opened at "fit": seen at 100 % from here on.
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_ZOOM_ACTUAL));
    ASSERT_TRUE(ChooseMenuItem(ID_OTHER_PSEUDOCOLOR));
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_THRESHOLD));
    ProcessEvents();
    const QImage grid = RenderGrid(Doc());
    const QSize sizeView = View().viewport()->size();
    ASSERT_LT(sizeView.width(), 1200);
    ASSERT_LT(sizeView.height(), 800);
    // The scroll range ends with the grid's last pixel in the viewport's corner.
    EXPECT_EQ(View().horizontalScrollBar()->maximum(), 1200 - sizeView.width());
    EXPECT_EQ(View().verticalScrollBar()->maximum(), 800 - sizeView.height());

    const QPoint ptEnd(1200 - sizeView.width(), 800 - sizeView.height());
    for (const QPoint& ptScroll : {QPoint(0, 0), QPoint(301, 157), ptEnd}) {
        View().ScrollToPosition(ptScroll);
        ASSERT_EQ(View().GetScrollPosition(), ptScroll);
        ProcessEvents();
        ASSERT_EQ(ViewportOnScreen(), grid.copy(QRect(ptScroll, sizeView))) << ptScroll.x() << "," << ptScroll.y();
    }
}

TEST_F(ViewTest, ProcessingCommandWithoutAPictureSetsCaptionsAndRepaints)
{
    ASSERT_TRUE(Start());
    CPaintCounter paints(View().viewport());
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_THRESHOLD));
    ProcessEvents();
    EXPECT_GT(paints.n, 0);
    EXPECT_STREQ(Doc().GetCaption(2), "浅色部分");
    EXPECT_EQ(ViewportOnScreen().pixel(5, 5), kGridBackground);

    // The split-merge command does nothing, not even a repaint.
    paints.n = 0;
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_SPLITMERGE));
    ProcessEvents();
    EXPECT_EQ(paints.n, 0);
}

TEST_F(ViewTest, DesktopThemeOrPaletteChangeRepaintsTheView)
{
    ASSERT_TRUE(Start(WriteBmpFile("view_theme.bmp", 20, 10, Gradient)));
    CPaintCounter paints(View().viewport());
    for (QEvent::Type type : {QEvent::ThemeChange, QEvent::ApplicationPaletteChange}) {
        paints.n = 0;
        QEvent event(type);
        QCoreApplication::sendEvent(&Frame(), &event);
        ProcessEvents();
        EXPECT_GT(paints.n, 0) << type;
    }
}

// The echo: a command that runs long enough gets frames while it runs, each showing the columns
// written so far from the pane's bitmap, at the place the view draws them, scrolled or not.
class ViewEcho : public ViewTest, public ::testing::WithParamInterface<QPoint> {};

TEST_P(ViewEcho, WrittenColumnsShowWhileTheCommandRuns)
{
    const int W = 200, H = 200;
    ASSERT_TRUE(Start(WriteBmpFile("view_echo.bmp", W, H, Gradient)));
    Frame().resize(360, 320);
    ProcessEvents();
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_ZOOM_ACTUAL));  // the grid does not fit: seen at 100 %
    ProcessEvents();
    const QRect rcView(QPoint(0, 0), View().viewport()->size());
    ASSERT_GE(rcView.width(), 340);
    ASSERT_GE(rcView.height(), 200);
    const QPoint ptScroll = GetParam();
    View().ScrollToPosition(ptScroll);
    ASSERT_EQ(View().GetScrollPosition(), ptScroll);
    ProcessEvents();
    ASSERT_EQ(Doc().GetCaption(3), nullptr);  // pane 3 is not drawn yet

    // A slow "command" writing pane 3 column by column: 96 columns, then a pause longer than a
    // frame, then more columns so that a write is reported after the pause.
    const COLORREF cInk = RGB(1, 200, 3);
    auto writeColumns = [&](int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < H; ++y)
                Doc().SetColor(3, x, y, cInk);
    };
    writeColumns(0, 96);
    std::this_thread::sleep_for(std::chrono::milliseconds(CEchoTracker::kFrameIntervalMs + 15));
    // Enough columns for at least one reported write after the pause.
    const int xEnd = 96 + CEchoTracker::kEchoInterval / H + 2;
    ASSERT_LT(xEnd, 125);
    writeColumns(96, xEnd);
    ASSERT_GE(View().FrameCount(), 1);
    ASSERT_TRUE(View().IsEchoing());

    const QImage shown = ViewportOnScreen();
    // Pane 3 starts at grid (W, H); the viewport shows the grid from ptScroll on.
    auto screenOf = [&](int x, int y) { return QPoint(W + x, H + y) - ptScroll; };
    int nChecked = 0;
    for (int x : {0, 3, 50, 90})
        for (int y : {0, 20, 39, 120}) {
            const QPoint pt = screenOf(x, y);
            if (!rcView.contains(pt))
                continue;
            ++nChecked;
            EXPECT_EQ(shown.pixel(pt), ColorRefToQRgb(cInk)) << x << "," << y;
        }
    EXPECT_GE(nChecked, 8);
    // A column not written yet still shows what was there: the hidden pane's background.
    ASSERT_TRUE(rcView.contains(screenOf(125, 30)));
    EXPECT_EQ(shown.pixel(screenOf(125, 30)), kGridBackground);

    // The command's end: a normal repaint, in which the hidden pane shows nothing.
    Doc().InvalidateEchoTarget();
    EXPECT_FALSE(View().IsEchoing());
    ProcessEvents();
    EXPECT_EQ(ViewportOnScreen(), RenderGrid(Doc()).copy(QRect(ptScroll, rcView.size())));
}

INSTANTIATE_TEST_SUITE_P(Scroll, ViewEcho, ::testing::Values(QPoint(0, 0), QPoint(20, 100)),
                         [](const auto& info) { return "scrolled_" + std::to_string(info.param.x()) + "_" + std::to_string(info.param.y()); });

TEST_F(ViewTest, ShortCommandGetsNoEchoFrame)
{
    ASSERT_TRUE(Start(WriteBmpFile("view_short.bmp", 64, 48, Gradient)));
    CPaintCounter paints(View().viewport());
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_THRESHOLD));
    EXPECT_EQ(View().FrameCount(), 0);
    ProcessEvents();
    EXPECT_GT(paints.n, 0);
    EXPECT_EQ(ViewportOnScreen().copy(0, 0, 128, 96), RenderGrid(Doc()));
}
