#include "view/linked_panes.h"

#include <algorithm>

QRect LinkedQuadrant(const QSize& sizeView, int nPane)
{
    const int nWidth = std::max(0, (sizeView.width() - 1) / 2);
    const int nHeight = std::max(0, (sizeView.height() - 1) / 2);
    return QRect((nPane % 2) * (nWidth + 1), (nPane / 2) * (nHeight + 1), nWidth, nHeight);
}

CViewTransform LinkedTransform(const CZoom& zoom, const QPoint& ptPaneOrigin, const QRect& rcQuadrant,
                               const QPoint& ptScroll)
{
    // Pane pixel p is grid pixel origin + p, drawn from content column ContentEdge(origin + p);
    // measuring from the pane's own first column puts every pane's pixel p at one place.
    const CViewTransform xfUnscrolled(zoom, QPoint());
    const QPoint ptPaneContent(xfUnscrolled.ContentEdge(ptPaneOrigin.x()), xfUnscrolled.ContentEdge(ptPaneOrigin.y()));
    return CViewTransform(zoom, ptPaneContent + ptScroll - rcQuadrant.topLeft());
}

QSize LinkedContentSize(const CZoom& zoom, const QSize& sizePane)
{
    return CViewTransform(zoom, QPoint()).ContentSize(sizePane);
}
