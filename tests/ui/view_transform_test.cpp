// The view transform on its own: which grid pixel a view pixel shows and where a grid pixel
// is drawn, at zooms up, down and between, scrolled or not; the zoom levels and "fit".
#include "view/view_transform.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>

// In the reduced cases ptGrid is the grid pixel under the view pixel's centre and rcGridShown is
// that single view pixel; when magnified, rcGridShown is the whole block and may start left of the
// viewport, as x32_scrolled does at -4.
struct TransformCase {
    const char* pszName;
    CZoom zoom;
    QPoint ptScroll;
    QPoint ptView;
    QPoint ptGrid;      // the grid pixel ptView shows
    QRect rcGridShown;  // where that grid pixel is drawn (view coordinates)
};

class ViewTransformTable : public ::testing::TestWithParam<TransformCase> {};

// Checks each case in both directions, so an error in adding or subtracting the scroll position
// can't cancel itself out.
TEST_P(ViewTransformTable, ViewPointToGridPixelAndBack)
{
    const TransformCase& c = GetParam();
    const CViewTransform xf(c.zoom, c.ptScroll);
    EXPECT_EQ(xf.ViewToGrid(c.ptView), c.ptGrid);
    const QRect rcShown = xf.GridToView(QRect(c.ptGrid, QSize(1, 1)));
    EXPECT_EQ(rcShown, c.rcGridShown);
    EXPECT_TRUE(rcShown.contains(c.ptView));
    // Every view pixel where the grid pixel is drawn shows that grid pixel when magnified;
    // reduced, the one view pixel stands for a box that holds it.
    for (int y = rcShown.top(); y <= rcShown.bottom(); ++y)
        for (int x = rcShown.left(); x <= rcShown.right(); ++x) {
            // At 1/4 the view pixel (3, 2) stands for grid columns 12 to 15 and rows 8 to 11. The
            // point form names just one of these, so the rectangle form is asked whether the box
            // holds ptGrid.
            if (c.zoom.IsReduced()) {
                EXPECT_TRUE(xf.ViewToGrid(QRect(x, y, 1, 1)).contains(c.ptGrid)) << x << "," << y;
            } else {
                EXPECT_EQ(xf.ViewToGrid(QPoint(x, y)), c.ptGrid) << x << "," << y;
            }
        }
    // The continuous form goes there and back.
    const QPointF ptF(c.ptGrid.x() + 0.25, c.ptGrid.y() + 0.75);
    // The fractions 0.25 and 0.75 would be lost if either step rounded to whole pixels. The
    // tolerance covers zooms such as 2/3 that floating point can't hold exactly.
    const QPointF ptBack = xf.ViewToGrid(xf.GridToView(ptF));
    EXPECT_NEAR(ptBack.x(), ptF.x(), 1e-9);
    EXPECT_NEAR(ptBack.y(), ptF.y(), 1e-9);
}

// Scroll is added before dividing: in x4_scrolled (9 + 10) / 4 gives column 4, drawn from 4 * 4 -
// 10 = 6. Reduced zooms take the centre: in quarter_scrolled view column 3 + 5 = 8 covers grid
// columns 32 to 35 and reports 34.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewTransformTable,
    ::testing::Values(
        TransformCase{"actual_size", {1, 1}, {0, 0}, {7, 5}, {7, 5}, {7, 5, 1, 1}},
        TransformCase{"actual_size_scrolled", {1, 1}, {30, 40}, {7, 5}, {37, 45}, {7, 5, 1, 1}},
        TransformCase{"x4", {4, 1}, {0, 0}, {9, 3}, {2, 0}, {8, 0, 4, 4}},
        TransformCase{"x4_scrolled", {4, 1}, {10, 6}, {9, 3}, {4, 2}, {6, 2, 4, 4}},
        TransformCase{"x3_over_2", {3, 2}, {0, 0}, {2, 4}, {1, 3}, {1, 4, 2, 2}},
        TransformCase{"x32_scrolled", {32, 1}, {100, 64}, {0, 0}, {3, 2}, {-4, 0, 32, 32}},
        TransformCase{"x64_scrolled", {64, 1}, {1000, 70}, {500, 300}, {23, 5}, {472, 250, 64, 64}},
        TransformCase{"quarter", {1, 4}, {0, 0}, {3, 2}, {14, 10}, {3, 2, 1, 1}},
        TransformCase{"quarter_scrolled", {1, 4}, {5, 1}, {3, 2}, {34, 14}, {3, 2, 1, 1}},
        TransformCase{"two_thirds", {2, 3}, {0, 0}, {1, 0}, {2, 0}, {1, 0, 1, 1}},
        TransformCase{"one_32nd_scrolled", {1, 32}, {10, 3}, {0, 0}, {336, 112}, {0, 0, 1, 1}}),
    [](const auto& info) { return std::string(info.param.pszName); });

// Sizes that don't divide evenly matter here: 4000 / 6 is not whole, so rounding each pane's width
// on its own could open a seam.
TEST(ViewTransform, PanesGetNeighbouringPlacesThatAddUpToTheContentSize)
{
    // A 4000 x 3000 picture's grid at 1/6: the panes' places meet without a gap or overlap.
    for (const CZoom& zoom : CZoom::Levels()) {
        const CViewTransform xf(zoom, QPoint(0, 0));
        const int W = 4000, H = 3000;
        const QRect rc0 = xf.PlaceOf(QRect(0, 0, W, H)), rc3 = xf.PlaceOf(QRect(W, H, W, H));
        EXPECT_EQ(rc0.topLeft(), QPoint(0, 0)) << zoom.nNum << "/" << zoom.nDen;
        // QRect::bottomRight is the last pixel inside, hence the added (1, 1). At 1/2 pane 0 ends
        // at (1999, 1499) and pane 3 starts at (2000, 1500).
        EXPECT_EQ(rc3.topLeft(), rc0.bottomRight() + QPoint(1, 1)) << zoom.nNum << "/" << zoom.nDen;
        EXPECT_EQ(rc3.bottomRight() + QPoint(1, 1), QPoint(xf.ContentSize(QSize(2 * W, 2 * H)).width(),
                                                            xf.ContentSize(QSize(2 * W, 2 * H)).height()));
    }
}

// Both walks take one step more than there are levels, so the repeated last entry shows that
// stepping stops at the ends.
TEST(ZoomLevels, StepsRunFromOne32ndTo64AndBack)
{
    CZoom zoom;
    QStringList steps;
    // The level is recorded before the step, so the list begins with the default zoom, 1/1.
    for (int i = 0; i < 14; ++i, zoom = zoom.NextIn())
        steps << QStringLiteral("%1/%2").arg(zoom.nNum).arg(zoom.nDen);
    EXPECT_EQ(steps, (QStringList{"1/1", "3/2", "2/1", "3/1", "4/1", "6/1", "8/1", "12/1", "16/1", "24/1", "32/1",
                                  "48/1", "64/1", "64/1"}));
    zoom = CZoom();
    steps.clear();
    for (int i = 0; i < 12; ++i, zoom = zoom.NextOut())
        steps << QStringLiteral("%1/%2").arg(zoom.nNum).arg(zoom.nDen);
    EXPECT_EQ(steps, (QStringList{"1/1", "2/3", "1/2", "1/3", "1/4", "1/6", "1/8", "1/12", "1/16", "1/24", "1/32",
                                  "1/32"}));
    // Percentages round to the nearest whole number: 16.67 becomes 17 and 3.125 becomes 3.
    EXPECT_EQ((CZoom{1, 6}).Percent(), 17);
    EXPECT_EQ((CZoom{1, 32}).Percent(), 3);
    EXPECT_EQ((CZoom{3, 2}).Percent(), 150);
}

// sizeGrid is the two-by-two grid, twice the picture each way.
struct FitCase {
    const char* pszName;
    QSize sizeGrid, sizeView;
    CZoom fit;
};

class ZoomFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ZoomFit, LargestLevelAtWhichTheGridFits)
{
    const FitCase& c = GetParam();
    const CZoom fit = CZoom::Fit(c.sizeGrid, c.sizeView);
    EXPECT_EQ(fit.nNum, c.fit.nNum);
    EXPECT_EQ(fit.nDen, c.fit.nDen);
}

// The tighter side decides: the photo at 1/6 is 1000 high and just fits, while 1/4 would need
// 1500. An exact match counts as fitting, and a grid too wide even at 1/32 still gets 1/32.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomFit,
    ::testing::Values(FitCase{"photo_4000x3000", {8000, 6000}, {1600, 1000}, {1, 6}},
                      FitCase{"tall", {120, 2400}, {780, 560}, {1, 6}},
                      FitCase{"wide", {3000, 100}, {780, 560}, {1, 4}},
                      FitCase{"stamp_40x30", {80, 60}, {1600, 1000}, {16, 1}},
                      FitCase{"exactly_actual_size", {800, 600}, {800, 600}, {1, 1}},
                      FitCase{"too_large_for_any", {800000, 10}, {100, 100}, {1, 32}}),
    [](const auto& info) { return std::string(info.param.pszName); });
