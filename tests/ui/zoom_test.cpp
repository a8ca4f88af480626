// Zooming the real window: the start rule and "fit", the zoom kept across commands, the
// commands and keys, Ctrl + wheel about the pointer, squares and values on screen, the echo and
// the readout at other zooms, and the zoom in status pane 0.
#include "tests/ui/window_fixture.h"

#include "app/status_bar.h"
#include "output/image_export.h"
#include "view/four_pane_view.h"
#include "view/grid_renderer.h"
#include "view/pixel_readout.h"
#include "view/zoomed_view.h"

#include <QFile>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <chrono>
#include <set>
#include <string>
#include <thread>

namespace {
// 7 and 11 are odd, so red runs through all 256 levels before repeating along a row, and green
// does the same down a column. Two pixels less than 256 apart in both directions therefore differ
// in colour, and a picture drawn shifted shows up in a comparison. Pixel (40, 30) gives 280 & 255
// = 24, 330 & 255 = 74 and 1200 & 255 = 176.
COLORREF Distinct(int x, int y)
{
    return RGB((x * 7) & 0xFF, (y * 11) & 0xFF, (x * y) & 0xFF);
}

// The ratio is written as stored, not reduced, so a failed comparison prints both numbers and 2/2
// would not pass for 1/1.
QString ZoomName(const CZoom& zoom)
{
    return QStringLiteral("%1/%2").arg(zoom.nNum).arg(zoom.nDen);
}
} // namespace

class ZoomWindow : public CWindowTest
{
protected:
    CTavroView& View() { return *Frame().GetView(); }
    QString StatusZero() { return Frame().GetStatusBar()->GetPaneText(0); }
    // Sends the event straight to the viewport, with Ctrl held and no pixel delta or scroll phase,
    // as a plain mouse wheel would. An angle of 120 is one notch. The event is handled before
    // sendEvent returns; ProcessEvents then lets the repaint and other queued work finish.
    void Wheel(const QPoint& ptView, int nAngle)
    {
        QWheelEvent event(QPointF(ptView), QPointF(View().viewport()->mapToGlobal(ptView)), QPoint(),
                          QPoint(0, nAngle), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(View().viewport(), &event);
        ProcessEvents();
    }
};

TEST_F(ZoomWindow, SmallPictureOpensAtActualSizeLargeOneAtFitAndAChosenZoomOutlastsCommands)
{
    ASSERT_TRUE(Start(WriteBmpFile("zoom_small.bmp", 40, 30, Distinct)));
    EXPECT_EQ(ZoomName(View().GetZoom()), "1/1");
    EXPECT_EQ(StatusZero(), QStringLiteral("就绪"));

    // Four steps from 1/1 pass 3/2, 2/1 and 3/1 and end at 4/1. The grid is two panes by two of 40
    // x 30, so 80 x 60, and becomes 320 x 240.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(ChooseMenuItem(ID_VIEW_ZOOM_IN));
    EXPECT_EQ(ZoomName(View().GetZoom()), "4/1");
    EXPECT_EQ(View().GetTotalSize(), QSize(320, 240));
    EXPECT_EQ(StatusZero(), QStringLiteral("缩放 400%"));
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_SOBEL));
    ProcessEvents();
    EXPECT_EQ(ZoomName(View().GetZoom()), "4/1");
    EXPECT_EQ(View().GetTotalSize(), QSize(320, 240));

    // A grid four times the window's size: "fit", whole in the view without scroll bars.
    ASSERT_TRUE(m_pApp->OpenDocumentFile(WriteBmpFile("zoom_large.bmp", 1200, 900, Distinct)));
    ProcessEvents();
    const CZoom fit = View().GetZoom();
    EXPECT_TRUE(fit.IsReduced()) << ZoomName(fit).toStdString();
    // A maximum of 0 means there is nothing to scroll: the whole 2400 x 1800 grid fits in the
    // viewport.
    EXPECT_EQ(View().horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(View().verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(StatusZero(), QStringLiteral("缩放 %1%").arg(fit.Percent()));

    // Back to a small picture: 100 % again.
    ASSERT_TRUE(m_pApp->OpenDocumentFile(WriteBmpFile("zoom_small2.bmp", 40, 30, Distinct)));
    EXPECT_EQ(ZoomName(View().GetZoom()), "1/1");
    EXPECT_EQ(View().GetTotalSize(), QSize(80, 60));
}

TEST_F(ZoomWindow, KeysZoomAndTheCommandsAreOffWithoutAPicture)
{
    ASSERT_TRUE(Start());
    for (UINT nID : {ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT, ID_VIEW_ZOOM_ACTUAL, ID_VIEW_ZOOM_FIT})
        EXPECT_FALSE(Frame().IsCommandEnabled(nID)) << nID;
    ASSERT_TRUE(m_pApp->OpenDocumentFile(WriteBmpFile("zoom_keys.bmp", 40, 30, Distinct)));
    // The order matters, as each key starts from the zoom the one before it left: 1/1 to 3/2 to
    // 2/1, back to 3/2, then 1/1. The last key goes from 1/1 to 8/1 in one step, where the 80 x 60
    // grid takes 640 x 480.
    const std::pair<Qt::Key, const char*> keys[] = {
        {Qt::Key_Equal, "3/2"}, {Qt::Key_Plus, "2/1"}, {Qt::Key_Minus, "3/2"}, {Qt::Key_0, "1/1"}, {Qt::Key_9, "8/1"}};
    for (const auto& [key, pszZoom] : keys) {
        QTest::keyClick(&Frame(), key, Qt::ControlModifier);
        ProcessEvents();
        EXPECT_EQ(ZoomName(View().GetZoom()), QString::fromLatin1(pszZoom)) << pszZoom;
    }
}

struct FitWindowCase {
    const char* pszName;
    // Size of the picture, which is one pane; the grid is twice as wide and twice as high.
    int nWidth, nHeight;
};

// The parameter comes in through WithParamInterface because the fixture is already a gtest Test;
// TestWithParam would add a second Test base.
class ZoomFitWindow : public ZoomWindow, public ::testing::WithParamInterface<FitWindowCase> {};

TEST_P(ZoomFitWindow, FitShowsTheWholeGridAtTheLargestLevelThatFits)
{
    ASSERT_TRUE(Start(WriteBmpFile("zoom_fit.bmp", GetParam().nWidth, GetParam().nHeight, Distinct)));
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_ZOOM_FIT));
    ProcessEvents();
    const QSize sizeView = View().viewport()->size();
    const QSize sizeGrid(2 * GetParam().nWidth, 2 * GetParam().nHeight);
    const CZoom zoom = View().GetZoom();
    const QSize sizeShown = View().GetTotalSize();
    EXPECT_EQ(sizeShown, CViewTransform(zoom, QPoint()).ContentSize(sizeGrid));
    EXPECT_LE(sizeShown.width(), sizeView.width());
    EXPECT_LE(sizeShown.height(), sizeView.height());
    // One level further in must overflow in at least one direction, which proves the chosen level
    // is the largest. Either direction is enough: the grid of "tall" is 120 x 3000, so its height
    // sets the limit while its width has room to spare.
    const QSize sizeNext = CViewTransform(zoom.NextIn(), QPoint()).ContentSize(sizeGrid);
    EXPECT_TRUE(sizeNext.width() > sizeView.width() || sizeNext.height() > sizeView.height());
    // The grid's far corner is on screen, at its place.
    const QImage shown = ViewportOnScreen();
    // PlaceOf turns pane 0's rectangle in the grid into its rectangle in the view.
    // QRect::bottomRight is the last pixel inside it, so the probe lies one pixel further in on
    // both axes.
    const QRect rcPane0 = View().GetTransform().PlaceOf(QRect(0, 0, GetParam().nWidth, GetParam().nHeight));
    EXPECT_NE(shown.pixel(rcPane0.bottomRight() - QPoint(1, 1)), kGridBackground);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ZoomFitWindow,
                         ::testing::Values(FitWindowCase{"tall", 60, 1500}, FitWindowCase{"wide", 1500, 40},
                                           FitWindowCase{"stamp", 30, 20}),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(ZoomWindow, AtActualSizeAfterZoomingTheViewIsTheGridAsEverDrawn)
{
    ASSERT_TRUE(Start(WriteBmpFile("zoom_back.bmp", 150, 100, Distinct)));
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_THRESHOLD));
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_ZOOM_OUT));
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_ZOOM_IN));
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_ZOOM_IN));
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_ZOOM_ACTUAL));
    ProcessEvents();
    // The copy below starts at the viewport's corner, so it lines up with the grid only when
    // nothing is scrolled.
    EXPECT_EQ(View().GetScrollPosition(), QPoint(0, 0));
    // 300 x 200 is the whole grid of four 150 x 100 panes, compared pixel for pixel with the grid
    // rendered without the view.
    EXPECT_EQ(ViewportOnScreen().copy(0, 0, 300, 200), RenderGrid(Doc()));
}

TEST_F(ZoomWindow, At4xEveryPixelIsA4x4SquareOfItsColourInEveryPane)
{
    const int W = 40, H = 30;
    ASSERT_TRUE(Start(WriteBmpFile("zoom_x4.bmp", W, H, Distinct)));
    ASSERT_TRUE(ChooseMenuItem(ID_OTHER_PSEUDOCOLOR));
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_THRESHOLD));
    View().SetZoom(CZoom{4, 1}, QPoint(0, 0));
    ProcessEvents();
    ASSERT_EQ(View().GetScrollPosition(), QPoint(0, 0));
    const QImage shown = ViewportOnScreen();
    // The whole grid, 320 x 240 at this zoom, must be on screen, or the loops below would read
    // outside the image.
    ASSERT_GE(shown.width(), 8 * W);
    ASSERT_GE(shown.height(), 8 * H);
    for (int nPane = 0; nPane < 4; ++nPane) {
        const CPaneBitmap* pBmp = Doc().GetPaneBitmap(nPane);
        ASSERT_NE(pBmp, nullptr);
        // A pane without a caption is expected to show the background, whatever its bitmap holds.
        const bool bDrawn = Doc().GetCaption(nPane) != nullptr;
        // The rows above the caption's line.
        for (int y = 0; y < H - 4; ++y)
            for (int x = 0; x < W; ++x) {
                const QRgb rgb = bDrawn ? ColorRefToQRgb(pBmp->GetPixel(x, y)) : kGridBackground;
                // The remainder by 2 gives the pane's column and the quotient its row. Pixel (5,
                // 2) of pane 3 starts at 4 * (40 + 5) = 180 across and 4 * (30 + 2) = 128 down.
                const QPoint pt(4 * ((nPane % 2) * W + x), 4 * ((nPane / 2) * H + y));
                for (int j = 0; j < 4; ++j)
                    for (int i = 0; i < 4; ++i)
                        ASSERT_EQ(shown.pixel(pt + QPoint(i, j)), rgb) << "pane " << nPane << " pixel " << x << "," << y;
            }
    }
}

TEST_F(ZoomWindow, At32xEveryPaneShowsItsValuesInItsSquares)
{
    // A flat grey picture; Sobel makes three flat panes of it.
    ASSERT_TRUE(Start(WriteBmpFile("zoom_x32.bmp", 4, 3, [](int, int) { return RGB(100, 100, 100); })));
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_SOBEL));
    View().SetZoom(CZoom{32, 1}, QPoint(0, 0));
    ProcessEvents();
    const QImage shown = ViewportOnScreen();
    for (int nPane = 0; nPane < 4; ++nPane) {
        const QRgb rgbPane = ColorRefToQRgb(Doc().GetPaneBitmap(nPane)->GetPixel(1, 0));
        // The square of pixel (1, 0) in each 4 x 3 pane. For pane 3 it starts at 32 * 5 = 160
        // across and 32 * 3 = 96 down.
        const QPoint ptCell(32 * ((nPane % 2) * 4 + 1), 32 * ((nPane / 2) * 3));
        std::set<QRgb> colours;
        int nPaneColoured = 0;
        // Starting at 2 keeps the grid lines along the square's edges out of the count, which
        // leaves 30 x 30 = 900 samples.
        for (int y = 2; y < 32; ++y)
            for (int x = 2; x < 32; ++x) {
                colours.insert(shown.pixel(ptCell + QPoint(x, y)));
                nPaneColoured += shown.pixel(ptCell + QPoint(x, y)) == rgbPane;
            }
        // The pane's colour and a single second colour would not be enough; the value must add at
        // least two more. The next check wants over 450 of the 900 samples in the pane's own
        // colour, so the text may not cover the square.
        EXPECT_GT(colours.size(), 2u) << "pane " << nPane;
        EXPECT_GT(nPaneColoured, 30 * 30 / 2) << "pane " << nPane;
    }
}

TEST_F(ZoomWindow, CtrlWheelKeepsThePixelUnderThePointer)
{
    // As large as still fits at 100 %, so that the scroll range leaves the point room to stay.
    ASSERT_TRUE(Start(WriteBmpFile("zoom_wheel.bmp", 340, 280, Distinct)));
    ASSERT_GE(View().viewport()->width(), 680);
    ASSERT_GE(View().viewport()->height(), 560);
    ASSERT_EQ(ZoomName(View().GetZoom()), "1/1");
    const QPoint ptPointer(237, 151);
    QTest::mouseMove(View().viewport(), ptPointer);
    ProcessEvents();
    const QPoint ptGrid = View().GetTransform().ViewToGrid(ptPointer);
    // At 100 % and unscrolled, view and grid coordinates are the same, so this point serves as the
    // reference for each wheel step below.
    ASSERT_EQ(ptGrid, ptPointer);
    const QString strReadout = StatusZero();
    ASSERT_TRUE(strReadout.startsWith(QStringLiteral("(237, 151)")));

    QStringList zooms;
    // Six notches in reach 8/1 and three out return to 3/1. The first 60 is half a notch and
    // leaves 3/1 standing; the second completes the notch and gives 4/1. The last three end at
    // 3/2, still magnified, which the scrolling check after the loop needs.
    for (int nAngle : {120, 120, 120, 120, 120, 120, -120, -120, -120, 60, 60, -120, -120, -120}) {
        Wheel(ptPointer, nAngle);
        zooms << ZoomName(View().GetZoom());
        EXPECT_EQ(View().GetTransform().ViewToGrid(ptPointer), ptGrid) << zooms.last().toStdString();
        // The pointer stays on the same pixel, so the pane must go on showing the readout and not
        // the new zoom.
        EXPECT_EQ(StatusZero(), strReadout) << zooms.last().toStdString();
    }
    EXPECT_EQ(zooms, (QStringList{"3/2", "2/1", "3/1", "4/1", "6/1", "8/1", "6/1", "4/1", "3/1", "3/1", "4/1", "3/1",
                                  "2/1", "3/2"}));
    // Without Ctrl the wheel scrolls, as before.
    QWheelEvent plain(QPointF(ptPointer), QPointF(View().viewport()->mapToGlobal(ptPointer)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    const QPoint ptBefore = View().GetScrollPosition();
    QCoreApplication::sendEvent(View().viewport(), &plain);
    ProcessEvents();
    EXPECT_EQ(ZoomName(View().GetZoom()), "3/2");
    EXPECT_GT(View().GetScrollPosition().y(), ptBefore.y());
}

struct ReadoutZoomCase {
    const char* pszName;
    CZoom zoom;
    // Three coordinate systems: ptScroll is in zoomed pixels from the content's corner, ptView in
    // viewport pixels, and ptGrid in grid pixels at 100 %.
    QPoint ptScroll, ptView, ptGrid;
};

class ZoomReadout : public ZoomWindow, public ::testing::WithParamInterface<ReadoutZoomCase> {};

TEST_P(ZoomReadout, ReportsThePixelOfThePictureUnderThePointer)
{
    const ReadoutZoomCase& c = GetParam();
    ASSERT_TRUE(Start(WriteBmpFile("zoom_readout.bmp", 240, 160, Distinct)));
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_THRESHOLD));
    View().SetZoom(c.zoom, QPoint(0, 0));
    View().ScrollToPosition(c.ptScroll);
    ProcessEvents();
    // A position outside the scroll range would not be reached, and the grid point given by the
    // case would then be wrong.
    ASSERT_EQ(View().GetScrollPosition(), c.ptScroll);
    QTest::mouseMove(View().viewport(), c.ptView);
    ProcessEvents();
    EXPECT_EQ(StatusZero(), PixelReadoutText(Doc(), c.ptGrid));
    // The readout counts within the pane, so the pane's size, 240 x 160, is taken off: grid point
    // (282, 202) reads as (42, 42).
    const QPoint ptPane(c.ptGrid.x() % 240, c.ptGrid.y() % 160);
    EXPECT_TRUE(StatusZero().startsWith(QStringLiteral("(%1, %2)").arg(ptPane.x()).arg(ptPane.y())))
        << StatusZero().toStdString();
}

// When reduced, the expected pixel is the one under the centre of the view pixel: (13 + 0.5) * 4 =
// 54 and (9 + 0.5) * 4 = 38. When magnified, it is the square the point falls in: (1000 + 21) / 8
// gives 127 and (800 + 13) / 8 gives 101.
INSTANTIATE_TEST_SUITE_P(
    Zooms, ZoomReadout,
    ::testing::Values(ReadoutZoomCase{"quarter", {1, 4}, {0, 0}, {13, 9}, {54, 38}},
                      ReadoutZoomCase{"quarter_pane3", {1, 4}, {0, 0}, {70, 50}, {282, 202}},
                      ReadoutZoomCase{"x8_scrolled", {8, 1}, {1000, 800}, {21, 13}, {127, 101}},
                      ReadoutZoomCase{"x8_pane2", {8, 1}, {0, 1400}, {44, 9}, {5, 176}}),
    [](const auto& info) { return std::string(info.param.pszName); });

// The echo at other zooms: the columns a running command has written show where the view
// draws those pixels.
struct EchoZoomCase {
    const char* pszName;
    CZoom zoom;
    QPoint ptScroll;
};

class ZoomEcho : public ZoomWindow, public ::testing::WithParamInterface<EchoZoomCase> {};

TEST_P(ZoomEcho, WrittenColumnsLandOnTheirPixelsOnScreen)
{
    const int W = 200, H = 200;
    ASSERT_TRUE(Start(WriteBmpFile("zoom_echo.bmp", W, H, Distinct)));
    const EchoZoomCase& c = GetParam();
    View().SetZoom(c.zoom, QPoint(0, 0));
    View().ScrollToPosition(c.ptScroll);
    ProcessEvents();
    ASSERT_EQ(View().GetScrollPosition(), c.ptScroll);
    // Pane 3 must start undrawn, since the checks below expect the background wherever nothing was
    // written.
    ASSERT_EQ(Doc().GetCaption(3), nullptr);

    const COLORREF cInk = RGB(1, 200, 3);
    auto writeColumns = [&](int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < H; ++y)
                Doc().SetColor(3, x, y, cInk);
    };
    writeColumns(0, 96);
    // Waits out the frame interval, so that the writes that follow are not too soon for a new
    // frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(CEchoTracker::kFrameIntervalMs + 15));
    // The division rounds down, so the 2 extra columns make the second batch larger than
    // kEchoInterval pixels whatever its value. The batch must also stay clear of the column probed
    // as unwritten: at 1/4, column 130 shares its view pixel with columns 128 to 131, so xEnd may
    // not pass 128.
    const int xEnd = 96 + CEchoTracker::kEchoInterval / H + 2;
    writeColumns(96, xEnd);
    ASSERT_GE(View().FrameCount(), 1);

    const QImage shown = ViewportOnScreen();
    const QRect rcView(QPoint(0, 0), View().viewport()->size());
    // Where pane 3's pixel (x, y) is, worked out from the zoom by hand.
    auto viewOf = [&](int x, int y) {
        const int n = c.zoom.nNum, d = c.zoom.nDen;
        // Multiplies before dividing, to round only once. Pixel (10, 21) lands at (52, 55) at 1/4,
        // and at 4x scrolled by 760 at (840 - 760, 884 - 760) = (80, 124).
        return QPoint((W + x) * n / d, (H + y) * n / d) - c.ptScroll;
    };
    int nChecked = 0;
    // These columns all belong to the first batch. Even at 1/4 the last one shares its view pixel
    // only with columns 88 to 91, below 96.
    for (int x : {2, 10, 50, 88})
        for (int y : {2, 21, 39, 122}) {
            const QPoint pt = viewOf(x, y);
            if (!rcView.contains(pt))
                continue;
            ++nChecked;
            EXPECT_EQ(shown.pixel(pt), ColorRefToQRgb(cInk)) << x << "," << y;
        }
    // Points outside the viewport are skipped, so at least half of the 16 must have been compared
    // for the test to count.
    EXPECT_GE(nChecked, 8);
    ASSERT_TRUE(rcView.contains(viewOf(130, 30)));
    EXPECT_EQ(shown.pixel(viewOf(130, 30)), kGridBackground);
    // Pane 2 beside it, which the command did not write, shows the background.
    ASSERT_TRUE(rcView.contains(viewOf(-6, 30)));
    EXPECT_EQ(shown.pixel(viewOf(-6, 30)), kGridBackground);

    // Once the echo is dropped, the repaint goes by the document's state: pane 3 still has no
    // caption, so the written columns give way to the background.
    Doc().InvalidateEchoTarget();
    ProcessEvents();
    EXPECT_EQ(ViewportOnScreen().pixel(viewOf(10, 21)), kGridBackground);
}

INSTANTIATE_TEST_SUITE_P(Zooms, ZoomEcho,
                         ::testing::Values(EchoZoomCase{"quarter", {1, 4}, {0, 0}},
                                           EchoZoomCase{"x4_scrolled", {4, 1}, {760, 760}}),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(ZoomWindow, ReducedViewShowsWhatACommandWroteAfterItEnds)
{
    // The reduced copies are rebuilt after a command: an edge result, not the picture before.
    ASSERT_TRUE(Start(WriteBmpFile("zoom_reduced.bmp", 120, 90, [](int x, int) { return x < 60 ? RGB(0, 0, 0) : RGB(250, 250, 250); })));
    // The zoom is set and painted before the commands run, so the view has already drawn this
    // document reduced when its panes change.
    View().SetZoom(CZoom{1, 2}, QPoint(0, 0));
    ProcessEvents();
    const QImage before = ViewportOnScreen();
    EXPECT_EQ(before.pixel(10, 10), qRgb(0, 0, 0));
    ASSERT_TRUE(ChooseMenuItem(ID_OTHER_PSEUDOCOLOR));
    ProcessEvents();
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_THRESHOLD));  // light part in pane 2, dark in pane 3
    ProcessEvents();
    const QImage after = ViewportOnScreen();
    // What the view shows drawn afresh, with copies built from the panes as they are now.
    EXPECT_EQ(after, RenderView(Doc(), View().GetTransform(), after.size()));
    // At 1/2 the lower panes start at view row 45. The 40 rows compared lie wholly within them, so
    // the change must come from what the commands drew there.
    EXPECT_NE(after.copy(0, 45, 120, 40), before.copy(0, 45, 120, 40));
}

TEST_F(ZoomWindow, ExportWritesTheGridAtActualSizeWhateverTheZoom)
{
    ASSERT_TRUE(Start(WriteBmpFile("zoom_export.bmp", 40, 30, Distinct)));
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_SOBEL));
    ProcessEvents();
    auto exportAt = [&](const CZoom& zoom, const char* pszName) {
        View().SetZoom(zoom);
        ProcessEvents();
        const QString strPath = TempDir() + QStringLiteral("/zoom_export_%1.bmp").arg(QLatin1String(pszName));
        // A file left by an earlier run must not be read back as this export's result.
        QFile::remove(strPath);
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this lambda
        // returns the file's bytes.
        EXPECT_TRUE(Frame().ExportTo(CExportChoice{true, 0}, strPath)) << pszName;
        QFile file(strPath);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << pszName;
        return file.readAll();
    };
    const QByteArray actual = exportAt(CZoom{1, 1}, "actual");
    // Without this, exports that all came back empty would compare equal and pass.
    ASSERT_FALSE(actual.isEmpty());
    EXPECT_EQ(QImage::fromData(actual).size(), QSize(80, 60));
    // Compares the files byte for byte, headers included, with the export made at 1/1.
    EXPECT_EQ(exportAt(CZoom{4, 1}, "x4"), actual);
    EXPECT_EQ(exportAt(CZoom{1, 2}, "half"), actual);
    // Exporting at actual size must leave the view at the zoom last set.
    EXPECT_EQ(ZoomName(View().GetZoom()), "1/2");
}
