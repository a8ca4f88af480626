// The view's drawing away from 100 %, on the document alone, into pictures: area averages
// when reduced (one-pixel lines stay visible), sharp squares with a grid and values when
// magnified, crisp squares and captions on a screen of device pixel ratio 2.
#include "tests/ui/window_fixture.h"

#include "view/grid_renderer.h"
#include "view/zoomed_view.h"

#include <atomic>
#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {
// The view drawn at zoom/scroll into a picture of sizeView (device pixels: sizeView * dDpr).
QImage DrawViewImage(const CTavroDoc& doc, const CZoom& zoom, const QPoint& ptScroll, const QSize& sizeView,
                     qreal dDpr = 1.0)
{
    return RenderView(doc, CViewTransform(zoom, ptScroll), sizeView, dDpr);
}

// Every pane drawn, without visible captions, each with its own colours.
void OpenFourPanes(CTavroDoc& doc, int W, int H, const std::function<COLORREF(int, int, int)>& fn)
{
    OpenPicture(doc, W, H, [&fn](int x, int y) { return fn(0, x, y); });
    for (int p = 1; p < 4; ++p)
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y)
                doc.SetColor(p, x, y, fn(p, x, y));
    for (int p = 0; p < 4; ++p)
        doc.SetCaption(p, " ");
}

// What a view pixel of a reduced view must show, worked out pixel by pixel: the average of
// the pane pixels that its box [s d / n, (s + 1) d / n) covers, each weighted by how much of
// it the box covers, within the pane of the pixel under the box's centre.
QRgb ReferenceAverage(const CTavroDoc& doc, const CZoom& zoom, int sx, int sy)
{
    const int W = doc.PaneWidth(), H = doc.PaneHeight();
    const double n = zoom.nNum, d = zoom.nDen;
    const double cx = (sx + 0.5) * d / n, cy = (sy + 0.5) * d / n;
    const int nPane = (cx >= W ? 1 : 0) + (cy >= H ? 2 : 0);
    const int x0 = (nPane % 2) * W, y0 = (nPane / 2) * H;
    double adSum[3] = {0, 0, 0}, dTotal = 0;
    for (int y = y0; y < y0 + H; ++y)
        for (int x = x0; x < x0 + W; ++x) {
            const double wx = std::max(0.0, std::min(x + 1.0, (sx + 1) * d / n) - std::max(double(x), sx * d / n));
            const double wy = std::max(0.0, std::min(y + 1.0, (sy + 1) * d / n) - std::max(double(y), sy * d / n));
            if (wx * wy <= 0)
                continue;
            const COLORREF c = doc.GetPaneBitmap(nPane)->GetPixel(x - x0, y - y0);
            adSum[0] += wx * wy * GetRValue(c);
            adSum[1] += wx * wy * GetGValue(c);
            adSum[2] += wx * wy * GetBValue(c);
            dTotal += wx * wy;
        }
    auto level = [&](int i) { return int(std::floor(adSum[i] / dTotal + 0.5 + 1e-9)); };
    return qRgb(level(0), level(1), level(2));
}

COLORREF Noise(int nPane, int x, int y)
{
    std::uint32_t v = std::uint32_t(nPane * 7919 + x * 104729 + y * 1299709);
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    v ^= v >> 15;
    return v & 0xFFFFFF;
}
} // namespace

struct ReduceCase {
    const char* pszName;
    CZoom zoom;
    QPoint ptScroll;
};

class ReducedDrawing : public ::testing::TestWithParam<ReduceCase> {};

TEST_P(ReducedDrawing, EveryViewPixelIsTheAreaAverageOfItsBox)
{
    CTavroDoc doc;
    const int W = 23, H = 17;  // boxes that straddle the panes' edges at every zoom below
    OpenFourPanes(doc, W, H, Noise);
    const ReduceCase& c = GetParam();
    const CViewTransform xf(c.zoom, c.ptScroll);
    const QSize sizeContent = xf.ContentSize(QSize(2 * W, 2 * H));
    const QSize sizeView = sizeContent - QSize(c.ptScroll.x(), c.ptScroll.y());
    const QImage img = DrawViewImage(doc, c.zoom, c.ptScroll, sizeView);
    for (int y = 0; y < sizeView.height(); ++y)
        for (int x = 0; x < sizeView.width(); ++x)
            ASSERT_EQ(img.pixel(x, y), ReferenceAverage(doc, c.zoom, x + c.ptScroll.x(), y + c.ptScroll.y()))
                << "view " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Zooms, ReducedDrawing,
                         ::testing::Values(ReduceCase{"half", {1, 2}, {0, 0}}, ReduceCase{"third", {1, 3}, {0, 0}},
                                           ReduceCase{"two_thirds", {2, 3}, {0, 0}},
                                           ReduceCase{"two_thirds_scrolled", {2, 3}, {5, 3}},
                                           ReduceCase{"sixth_scrolled", {1, 6}, {2, 1}}),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(ReducedDrawing, OnePixelLineStaysVisibleAsGreyAtEveryScrollPosition)
{
    // An edge result: white with one black column and one black row.
    CTavroDoc doc;
    OpenFourPanes(doc, 64, 48, [](int, int x, int y) { return x == 21 || y == 30 ? RGB(0, 0, 0) : RGB(255, 255, 255); });
    for (int xScroll : {0, 1, 2, 3}) {
        const QImage img = DrawViewImage(doc, {1, 4}, QPoint(xScroll, 0), QSize(24, 24));
        // Column 21 is in view column 5 - xScroll: a quarter of its box is black.
        const int xLine = 5 - xScroll;
        if (xLine < 0)
            continue;
        EXPECT_EQ(img.pixel(xLine, 2), qRgb(191, 191, 191)) << xScroll;
        EXPECT_EQ(img.pixel(xLine == 0 ? 1 : xLine - 1, 2), qRgb(255, 255, 255)) << xScroll;
        EXPECT_EQ(img.pixel(10, 7), qRgb(191, 191, 191)) << xScroll;  // row 30 in view row 7
    }
}

struct OverlayCase {
    const char* pszName;
    CZoom zoom;
    bool bGrid, bValues;
};

class MagnifiedOverlays : public ::testing::TestWithParam<OverlayCase> {};

// A flat pane stays flat inside its squares until the zooms that add the grid and the values.
TEST_P(MagnifiedOverlays, GridFrom8xAndValuesFrom32x)
{
    const OverlayCase& c = GetParam();
    CTavroDoc doc;
    OpenFourPanes(doc, 4, 3, [](int nPane, int, int) { return nPane % 2 ? RGB(230, 230, 230) : RGB(20, 60, 110); });
    const int nCell = c.zoom.nNum;
    const QImage img = DrawViewImage(doc, c.zoom, QPoint(0, 0), QSize(8 * nCell, 6 * nCell));
    for (int nPane = 0; nPane < 4; ++nPane) {
        // Pixel (1, 0) of the pane: away from the captions' bottom line.
        const QPoint ptCell(((nPane % 2) * 4 + 1) * nCell, (nPane / 2) * 3 * nCell);
        const QRgb rgbPane = nPane % 2 ? qRgb(230, 230, 230) : qRgb(20, 60, 110);
        bool bEdgeDiffers = false;
        std::set<QRgb> inside;
        for (int y = 0; y < nCell; ++y)
            for (int x = 0; x < nCell; ++x) {
                const QRgb rgb = img.pixel(ptCell + QPoint(x, y));
                if (x == 0 || y == 0)
                    bEdgeDiffers |= rgb != rgbPane;
                else
                    inside.insert(rgb);
            }
        EXPECT_EQ(bEdgeDiffers, c.bGrid) << "pane " << nPane;
        EXPECT_EQ(inside.size() > 1, c.bValues) << "pane " << nPane;
        if (c.bValues) {
            // Dark text on the light pane, light text on the dark one.
            bool bContrast = false;
            for (QRgb rgb : inside)
                bContrast |= nPane % 2 ? qGray(rgb) < 100 : qGray(rgb) > 180;
            EXPECT_TRUE(bContrast) << "pane " << nPane;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, MagnifiedOverlays,
                         ::testing::Values(OverlayCase{"x6", {6, 1}, false, false}, OverlayCase{"x8", {8, 1}, true, false},
                                           OverlayCase{"x24", {24, 1}, true, false},
                                           OverlayCase{"x32", {32, 1}, true, true}),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(HighDensityScreen, SquaresStayCrispAndCaptionsSharpAtRatio2)
{
    CTavroDoc doc;
    const int W = 20, H = 15;
    OpenFourPanes(doc, W, H, [](int nPane, int x, int y) { return RGB(10 * x, 12 * y, 60 * nPane); });
    doc.SetCaption(3, "Sobel 算子");
    for (const CZoom zoom : {CZoom{1, 1}, CZoom{4, 1}, CZoom{3, 1}}) {
        const int z = zoom.nNum;
        const QImage img = DrawViewImage(doc, zoom, QPoint(0, 0), QSize(2 * W * z, 2 * H * z), 2.0);
        // Each picture pixel of pane 0 is a 2z x 2z block of device pixels, all of its colour.
        for (int y = 0; y < H - 2; ++y)
            for (int x = 0; x < W; ++x)
                for (int j = 0; j < 2 * z; ++j)
                    for (int i = 0; i < 2 * z; ++i)
                        ASSERT_EQ(img.pixel(2 * z * x + i, 2 * z * y + j), ColorRefToQRgb(RGB(10 * x, 12 * y, 0)))
                            << "zoom " << z << " pixel " << x << "," << y;
        // The caption is drawn at the device's resolution without smoothing: pure red or the
        // pane's own colour, nothing between.
        int nRed = 0;
        const QRect rcPane3(2 * z * W, 2 * z * H, 2 * z * W, 2 * z * H);
        for (int y = std::max(rcPane3.top(), rcPane3.bottom() - 40); y <= rcPane3.bottom(); ++y)
            for (int x = rcPane3.left(); x <= rcPane3.right(); ++x) {
                const QRgb rgb = img.pixel(x, y);
                const int px = (x - rcPane3.left()) / (2 * z), py = (y - rcPane3.top()) / (2 * z);
                if (rgb == qRgb(255, 0, 0))
                    ++nRed;
                else
                    ASSERT_EQ(rgb, ColorRefToQRgb(RGB(10 * px, 12 * py, 180))) << "zoom " << z << " at " << x << "," << y;
            }
        EXPECT_GT(nRed, 100) << "zoom " << z;
    }
}

// The view's drawing on its own may run on several threads at once (the report draws its
// parts so): each drawing is then exactly what it is alone. The pictures differ in size, so
// that the drawings' working memory differs too.
TEST(ZoomedDrawingOnThreads, EachDrawsWhatItDrawsAlone)
{
    struct CJob {
        CTavroDoc doc;
        CZoom zoom;
        QSize sizeView;
        QImage expected;
    };
    constexpr int kThreads = 4;
    std::vector<CJob> jobs(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        CJob& job = jobs[std::size_t(t)];
        const int W = 30 + 17 * t, H = 20 + 11 * t;
        OpenFourPanes(job.doc, W, H, [t](int nPane, int x, int y) {
            return RGB((7 * x + 40 * t) % 256, (5 * y + 60 * nPane) % 256, (x * y + t) % 256);
        });
        // Magnified: every pane is copied through the drawing's own buffer.
        job.zoom = CZoom{2 + t % 2, 1};
        job.sizeView = QSize(2 * W * job.zoom.nNum, 2 * H * job.zoom.nNum);
        job.expected = DrawViewImage(job.doc, job.zoom, QPoint(0, 0), job.sizeView);
        ASSERT_FALSE(job.expected.isNull());
    }
    std::atomic<int> anDiffering[kThreads] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            const CJob& job = jobs[std::size_t(t)];
            for (int i = 0; i < 40; ++i)
                if (DrawViewImage(job.doc, job.zoom, QPoint(0, 0), job.sizeView) != job.expected)
                    ++anDiffering[t];
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(anDiffering[t].load(), 0) << "drawing " << t;
}
