/*
 * Turns grid pixels into view pixels and back with exact integer fractions, so neighbouring
 * results never drift apart by rounding; the QPointF forms alone use floating point. Pixel lookup
 * and placement rest on GridAt and ContentEdge, which apply the same pixel-centre rule in opposite
 * directions. Scroll is added before a view position is converted and subtracted after a grid
 * position has been.
 */
#include "view/view_transform.h"

#include <algorithm>
#include <cstdint>

namespace {
// Division rounding down and up, right for negative numerators too (points left of or above
// the grid).
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    // C++ division truncates towards zero: -1 / 2 gives 0 with a remainder and differing signs, so
    // 1 is taken off to reach -1.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
std::int64_t CeilDiv(std::int64_t a, std::int64_t b)
{
    return -FloorDiv(-a, b);
}

// Must stay in ascending order: NextIn, NextOut and Fit each depend on it when they scan.
constexpr CZoom kLevels[] = {
    {1, 32}, {1, 24}, {1, 16}, {1, 12}, {1, 8}, {1, 6}, {1, 4}, {1, 3}, {1, 2}, {2, 3}, {1, 1}, {3, 2},
    {2, 1},  {3, 1},  {4, 1},  {6, 1},  {8, 1}, {12, 1}, {16, 1}, {24, 1}, {32, 1}, {48, 1}, {64, 1},
};

bool Less(const CZoom& a, const CZoom& b)
{
    // Cross-multiplied to compare without rounding; this holds only while both denominators are
    // positive.
    return std::int64_t(a.nNum) * b.nDen < std::int64_t(b.nNum) * a.nDen;
}
} // namespace

// --- Levels ------------------------------------------------------------------------------------

std::span<const CZoom> CZoom::Levels()
{
    return kLevels;
}

CZoom CZoom::NextIn() const
{
    for (const CZoom& level : kLevels)
        if (Less(*this, level))
            return level;
    return kLevels[std::size(kLevels) - 1];
}

CZoom CZoom::NextOut() const
{
    for (auto it = std::rbegin(kLevels); it != std::rend(kLevels); ++it)
        if (Less(*it, *this))
            return *it;
    return kLevels[0];
}

CZoom CZoom::Fit(const QSize& sizeGrid, const QSize& sizeView)
{
    CZoom best = kLevels[0];
    for (const CZoom& level : kLevels) {
        // The scroll position does not enter into the size, so an empty one will do.
        const QSize size = CViewTransform(level, QPoint()).ContentSize(sizeGrid);
        if (size.width() <= sizeView.width() && size.height() <= sizeView.height())
            best = level;
    }
    return best;
}

// --- One axis ----------------------------------------------------------------------------------

int CViewTransform::GridAt(int s) const
{
    // The centre of content column s is at (s + 1/2) d / n grid columns.
    return int(FloorDiv((2 * std::int64_t(s) + 1) * m_zoom.nDen, 2 * std::int64_t(m_zoom.nNum)));
}

// At 3/2 the edges of grid columns 0, 1, 2, 3 are 0, 1, 3, 4, so drawn pixels alternate between
// one and two wide.
int CViewTransform::ContentEdge(int g) const
{
    // The smallest s with (s + 1/2) d / n >= g.
    return int(CeilDiv(2 * std::int64_t(m_zoom.nNum) * g - m_zoom.nDen, 2 * std::int64_t(m_zoom.nDen)));
}

void CViewTransform::ContentSpan(int g0, int g1, int& s0, int& s1) const
{
    if (!m_zoom.IsReduced()) {
        s0 = ContentEdge(g0);
        s1 = ContentEdge(g1 + 1) - 1;
        return;
    }
    // Content column s covers grid columns [s d / n, (s + 1) d / n).
    s0 = int(FloorDiv(std::int64_t(g0) * m_zoom.nNum, m_zoom.nDen));
    // Spans of neighbours may overlap: at 2/3 grid column 1 touches content columns 0 and 1, and
    // both need repainting when it changes.
    s1 = int(CeilDiv((std::int64_t(g1) + 1) * m_zoom.nNum, m_zoom.nDen)) - 1;
}

// --- Points ------------------------------------------------------------------------------------

QPoint CViewTransform::ViewToGrid(const QPoint& ptView) const
{
    return QPoint(GridAt(ptView.x() + m_ptScroll.x()), GridAt(ptView.y() + m_ptScroll.y()));
}

QPointF CViewTransform::GridToView(const QPointF& ptGrid) const
{
    return ptGrid * m_zoom.Factor() - QPointF(m_ptScroll);
}

QPointF CViewTransform::ViewToGrid(const QPointF& ptView) const
{
    return (ptView + QPointF(m_ptScroll)) / m_zoom.Factor();
}

QRectF CViewTransform::GridToView(const QRectF& rcGrid) const
{
    return QRectF(GridToView(rcGrid.topLeft()), GridToView(rcGrid.bottomRight()));
}

// --- Rectangles --------------------------------------------------------------------------------

QRect CViewTransform::GridToView(const QRect& rcGrid) const
{
    if (rcGrid.isEmpty())
        return QRect();
    int x0, x1, y0, y1;
    ContentSpan(rcGrid.left(), rcGrid.right(), x0, x1);
    ContentSpan(rcGrid.top(), rcGrid.bottom(), y0, y1);
    return QRect(QPoint(x0, y0), QPoint(x1, y1)).translated(-m_ptScroll);
}

QRect CViewTransform::ViewToGrid(const QRect& rcView) const
{
    if (rcView.isEmpty())
        return QRect();
    const QRect rc = rcView.translated(m_ptScroll);
    if (!m_zoom.IsReduced())
        return QRect(QPoint(GridAt(rc.left()), GridAt(rc.top())), QPoint(GridAt(rc.right()), GridAt(rc.bottom())));
    const int n = m_zoom.nNum, d = m_zoom.nDen;
    auto first = [n, d](int s) { return int(FloorDiv(std::int64_t(s) * d, n)); };
    // Rounded outwards, so at 2/3 view column 0 takes grid columns 0 to 1 and column 1 takes 1 to
    // 2.
    auto last = [n, d](int s) { return int(CeilDiv((std::int64_t(s) + 1) * d, n)) - 1; };
    return QRect(QPoint(first(rc.left()), first(rc.top())), QPoint(last(rc.right()), last(rc.bottom())));
}

QRect CViewTransform::PlaceOf(const QRect& rcGrid) const
{
    if (rcGrid.isEmpty())
        return QRect();
    const QPoint ptTopLeft(ContentEdge(rcGrid.left()), ContentEdge(rcGrid.top()));
    // The exclusive end is the next rectangle's start, which keeps places disjoint. Reduced, a
    // place can be empty: at 1/4 grid column 0 alone has both edges at 0.
    const QPoint ptEnd(ContentEdge(rcGrid.right() + 1), ContentEdge(rcGrid.bottom() + 1));
    return QRect(ptTopLeft, QSize(ptEnd.x() - ptTopLeft.x(), ptEnd.y() - ptTopLeft.y())).translated(-m_ptScroll);
}

QSize CViewTransform::ContentSize(const QSize& sizeGrid) const
{
    // A small grid can vanish: at 1/32 a width of 16 gives 0, and 17 gives 1.
    return QSize(std::max(0, ContentEdge(sizeGrid.width())), std::max(0, ContentEdge(sizeGrid.height())));
}
