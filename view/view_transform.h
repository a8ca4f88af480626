// How the view maps the 2W x 2H grid of panes onto the screen: one zoom and one scroll
// position. Everything that draws on the view or reads a point of it goes through here — the
// panes themselves, the live echo, the pixel readout, and anything drawn over a pane later —
// so that all of them agree, to the pixel, about where a picture's pixel is.
//
// Three coordinate systems:
//   grid     pixels of the grid at 100 %: pane p's pixel (x, y) is grid pixel
//            ((p mod 2) W + x, (p div 2) H + y);
//   content  pixels of the grid as drawn at the zoom, before scrolling; its size is the
//            scroll size;
//   view     pixels of the viewport: content minus the scroll position.
//
// A view pixel shows the grid pixel under its centre. Magnified, a grid pixel is the block of
// view pixels whose centres fall in it; reduced, a view pixel stands for the box of grid
// pixels it covers (averaged by the drawing) and the readout names the one under its centre.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <span>

// A zoom level as a fraction: nNum / nDen view pixels per grid pixel.
struct CZoom {
    int nNum = 1;
    int nDen = 1;

    bool IsActualSize() const { return nNum == nDen; }
    bool IsReduced() const { return nNum < nDen; }
    double Factor() const { return double(nNum) / double(nDen); }
    // The zoom as a whole percentage, as the status bar shows it (1/6 is 17).
    int Percent() const { return (200 * nNum + nDen) / (2 * nDen); }
    friend bool operator==(const CZoom& a, const CZoom& b) { return a.nNum * b.nDen == b.nNum * a.nDen; }

    // Every level the view offers, smallest first: 1/32 .. 64 in the steps 1, 1.5, 2, 3, 4, 6,
    // 8, ... and their reciprocals.
    static std::span<const CZoom> Levels();
    // The next level up or down from this one (which need not be a level itself); the same at
    // either end.
    CZoom NextIn() const;
    CZoom NextOut() const;
    // The largest level at which a grid of sizeGrid fits sizeView whole; the smallest level
    // when none does.
    static CZoom Fit(const QSize& sizeGrid, const QSize& sizeView);
};

class CViewTransform
{
public:
    CViewTransform() = default;
    CViewTransform(const CZoom& zoom, const QPoint& ptScroll) : m_zoom(zoom), m_ptScroll(ptScroll) {}

    const CZoom& Zoom() const { return m_zoom; }
    const QPoint& Scroll() const { return m_ptScroll; }

    // --- One axis ---------------------------------------------------------------------------
    // The grid column (or row) under the centre of content column s.
    int GridAt(int s) const;
    // The first content column whose centre lies in grid column g or beyond it: grid column g
    // is drawn on content columns ContentEdge(g) .. ContentEdge(g + 1) - 1 when magnified.
    int ContentEdge(int g) const;

    // --- Points -------------------------------------------------------------------------------
    // The grid pixel a view pixel shows (under its centre).
    QPoint ViewToGrid(const QPoint& ptView) const;
    // Continuous forms, for drawing over the picture: grid (0, 0) is the top-left corner of
    // the grid's first pixel, (1, 1) its bottom-right corner.
    QPointF GridToView(const QPointF& ptGrid) const;
    QPointF ViewToGrid(const QPointF& ptView) const;
    QRectF GridToView(const QRectF& rcGrid) const;

    // --- Rectangles of pixels -----------------------------------------------------------------
    // The view pixels that show any of the grid pixels in rcGrid (reduced: every view pixel
    // whose box takes in one of them). Empty for an empty rcGrid.
    QRect GridToView(const QRect& rcGrid) const;
    // The grid pixels the view pixels in rcView show (reduced: all of their boxes).
    QRect ViewToGrid(const QRect& rcView) const;

    // Where the rectangle of whole grid pixels rcGrid (a pane, say) is drawn: the view pixels
    // whose centres fall in it. Neighbouring rectangles get neighbouring, disjoint places.
    QRect PlaceOf(const QRect& rcGrid) const;

    // The size of the grid as drawn at the zoom: the scroll size.
    QSize ContentSize(const QSize& sizeGrid) const;

private:
    // The content columns whose boxes take in grid columns g0 .. g1.
    void ContentSpan(int g0, int g1, int& s0, int& s1) const;

    CZoom m_zoom;
    QPoint m_ptScroll;
};
