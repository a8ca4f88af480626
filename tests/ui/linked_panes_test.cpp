// View -> 联动窗格 in the real window: four quadrants showing the same region of their panes at
// the same zoom, scrolled together, each with its caption, the readout and the explanation's
// outlines at the same place in all four; and the first Ctrl + wheel step from "fit".
#include "tests/ui/window_fixture.h"

#include "app/pixel_explain_panel.h"
#include "app/status_bar.h"
#include "view/four_pane_view.h"
#include "view/grid_renderer.h"
#include "view/linked_panes.h"

#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {
// Every pixel of the picture its own colour, so a pixel shown out of place cannot pass.
COLORREF Distinct(int x, int y)
{
    return RGB((x * 7) & 0xFF, (y * 11) & 0xFF, (x * y + 40) & 0xFF);
}

constexpr int kW = 200, kH = 150;

QRgb ShownColor(COLORREF c)
{
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}
} // namespace

class LinkedPanes : public CWindowTest, public ::testing::WithParamInterface<int>
{
protected:
    CTavroView& View() { return *Frame().GetView(); }
    void StartLinked()
    {
        ASSERT_TRUE(Start(WriteBmpFile("linked.bmp", kW, kH, Distinct)));
        ASSERT_TRUE(Frame().SendCommand(ID_SEG_SOBEL));
        ASSERT_FALSE(View().ShowsLinkedPanes());
        ASSERT_TRUE(ChooseMenuItem(ID_VIEW_LINKED_PANES));
        ProcessEvents();
        ASSERT_TRUE(View().ShowsLinkedPanes());
        ASSERT_TRUE(Frame().FindMenuItem(ID_VIEW_LINKED_PANES)->isChecked());
    }
    // Where pane point ptPane of pane nPane shows, relative to its quadrant.
    QRect InQuadrant(int nPane, const QPoint& ptPane)
    {
        const CPanePlace place = View().PanePlace(nPane);
        const QRect rc = place.xf.GridToView(QRect(PaneRect(Doc(), nPane).topLeft() + ptPane, QSize(1, 1)));
        return rc.translated(-place.rcView.topLeft());
    }
};

TEST_P(LinkedPanes, EveryQuadrantShowsTheSamePointOfItsPaneAtTheSamePlace)
{
    StartLinked();
    const int nZoom = GetParam();
    View().SetZoom(CZoom{nZoom, 1});
    // Into the middle of the picture, by the scroll bars as the keys and the wheel do.
    View().horizontalScrollBar()->setValue(23 * nZoom);
    View().verticalScrollBar()->setValue(17 * nZoom);
    ProcessEvents();
    const QImage shown = ViewportOnScreen();
    const QRect rcQuadrant = View().PanePlace(0).rcView;
    // The first pane pixel at the quadrant's top-left corner, and a few beyond it.
    const QPoint ptFirst(23, 17);
    for (const QPoint& ptStep : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 2), QPoint(3, 1)}) {
        const QPoint ptPane = ptFirst + ptStep;
        const QRect rc0 = InQuadrant(0, ptPane);
        ASSERT_TRUE(QRect(QPoint(0, 0), rcQuadrant.size()).contains(rc0)) << ptPane.x() << ", " << ptPane.y();
        EXPECT_EQ(rc0.topLeft(), ptStep * nZoom);
        for (int nPane = 0; nPane < 4; ++nPane) {
            EXPECT_EQ(InQuadrant(nPane, ptPane), rc0) << "pane " << nPane;
            // Off the grid line along the square's top and left edge and off its values.
            const QPoint ptSample = View().PanePlace(nPane).rcView.topLeft() + rc0.topLeft() + QPoint(2, 2);
            EXPECT_EQ(shown.pixel(ptSample), ShownColor(Doc().GetPaneBitmap(nPane)->GetPixel(ptPane.x(), ptPane.y())))
                << "pane " << nPane << " at " << ptPane.x() << ", " << ptPane.y();
        }
    }
    // Each quadrant keeps its caption: red at the bottom of every quadrant.
    for (int nPane = 0; nPane < 4; ++nPane) {
        const QRect rc = View().PanePlace(nPane).rcView;
        int nRed = 0;
        for (int y = rc.bottom() - 16; y <= rc.bottom(); ++y)
            for (int x = rc.left(); x <= rc.right(); ++x)
                nRed += shown.pixel(x, y) == qRgb(255, 0, 0);
        EXPECT_GT(nRed, 20) << "pane " << nPane;
    }
}

TEST_P(LinkedPanes, ReadoutAndOutlinesAreAtTheSamePlaceInAllFour)
{
    StartLinked();
    const int nZoom = GetParam();
    View().SetZoom(CZoom{nZoom, 1});
    View().horizontalScrollBar()->setValue(19 * nZoom);
    View().verticalScrollBar()->setValue(14 * nZoom);
    ProcessEvents();
    // The pointer over pane 3's quadrant names the pane point under it.
    const QPoint ptPane(21, 16);
    const QPoint ptPointer = View().PanePlace(3).rcView.topLeft() + InQuadrant(3, ptPane).center();
    QTest::mouseMove(View().viewport(), ptPointer);
    ProcessEvents();
    EXPECT_TRUE(Frame().GetStatusBar()->GetPaneText(0).startsWith(QStringLiteral("(21, 16)")))
        << Frame().GetStatusBar()->GetPaneText(0).toStdString();

    // The explanation of pane 1's pixel: its ring in all four quadrants at the same place.
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_PIXEL_EXPLAIN));
    ProcessEvents();
    Frame().GetPixelExplainPanel()->ExplainAt(1, ptPane.x(), ptPane.y());
    ProcessEvents();
    const QImage shown = ViewportOnScreen();
    for (int nPane = 1; nPane < 4; ++nPane) {
        const QRect rc = InQuadrant(nPane, ptPane).translated(View().PanePlace(nPane).rcView.topLeft());
        EXPECT_EQ(shown.pixel(rc.left() - 1, rc.top() + 2), qRgb(255, 128, 0)) << "pane " << nPane;
        EXPECT_EQ(shown.pixel(rc.right() + 1, rc.top() + 2), qRgb(255, 128, 0)) << "pane " << nPane;
    }
    // The window Sobel read, around the same point of the picture.
    const QRect rcWindow = InQuadrant(0, ptPane - QPoint(1, 1)).united(InQuadrant(0, ptPane + QPoint(1, 1)));
    EXPECT_EQ(shown.pixel(rcWindow.left() - 1, rcWindow.center().y()), qRgb(0, 160, 255));
}

INSTANTIATE_TEST_SUITE_P(Zooms, LinkedPanes, ::testing::Values(4, 32),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "x"; });

TEST_F(LinkedPanes, OffAgainTheGridIsDrawnAsEver)
{
    StartLinked();
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_LINKED_PANES));
    ProcessEvents();
    EXPECT_FALSE(View().ShowsLinkedPanes());
    EXPECT_EQ(View().GetTotalSize(), QSize(2 * kW, 2 * kH));
    EXPECT_EQ(ViewportOnScreen().copy(0, 0, 2 * kW, 2 * kH), RenderGrid(Doc()).convertToFormat(QImage::Format_RGB32));
}

TEST(LinkedQuadrants, FourEqualQuadrantsPartedByOnePixel)
{
    for (const QSize& size : {QSize(801, 601), QSize(800, 600), QSize(3, 3)}) {
        const QRect rc0 = LinkedQuadrant(size, 0), rc3 = LinkedQuadrant(size, 3);
        EXPECT_EQ(rc0.topLeft(), QPoint(0, 0));
        EXPECT_EQ(rc0.size(), rc3.size());
        EXPECT_EQ(rc3.topLeft(), QPoint(rc0.right() + 2, rc0.bottom() + 2));
        EXPECT_LE(rc3.right(), size.width() - 1);
        EXPECT_LE(rc3.bottom(), size.height() - 1);
        EXPECT_GE(rc3.right(), size.width() - 2);
    }
}

class WheelFromFit : public CWindowTest {};

TEST_F(WheelFromFit, TheFirstStepKeepsThePointUnderThePointerWhereTheGridIsNarrower)
{
    // Twice as large as the window: "fit" leaves the grid narrower than the view.
    ASSERT_TRUE(Start(WriteBmpFile("wheel_fit.bmp", 900, 760, Distinct)));
    CTavroView& view = *Frame().GetView();
    const CZoom fit = view.GetZoom();
    ASSERT_TRUE(fit.IsReduced());
    const QSize sizeGrid = view.GetTotalSize();
    ASSERT_LT(sizeGrid.width(), view.viewport()->width());
    // Near the grid's right and bottom edges, where a clamped scroll would move the point most.
    for (const QPoint& ptPointer : {QPoint(sizeGrid.width() - 3, sizeGrid.height() - 4), QPoint(5, 6),
                                    QPoint(sizeGrid.width() / 2 + 7, 9)}) {
        view.OnZoomCommand(ID_VIEW_ZOOM_FIT);
        ProcessEvents();
        const QPoint ptGrid = view.GetTransform().ViewToGrid(ptPointer);
        QWheelEvent event(QPointF(ptPointer), QPointF(view.viewport()->mapToGlobal(ptPointer)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view.viewport(), &event);
        ProcessEvents();
        ASSERT_EQ(view.GetZoom(), fit.NextIn());
        // Still reduced: the view pixel under the pointer stands for a box of picture pixels,
        // and the point is in it.
        EXPECT_TRUE(view.GetTransform().ViewToGrid(QRect(ptPointer, QSize(1, 1))).contains(ptGrid))
            << ptPointer.x() << ", " << ptPointer.y();
        // Scrolled back into the grid's range, the room made for the point goes again.
        view.horizontalScrollBar()->setValue(0);
        view.verticalScrollBar()->setValue(0);
        EXPECT_EQ(view.horizontalScrollBar()->minimum(), 0);
        EXPECT_EQ(view.verticalScrollBar()->minimum(), 0);
        EXPECT_EQ(view.horizontalScrollBar()->maximum(), view.GetTotalSize().width() - view.viewport()->width());
    }
}
