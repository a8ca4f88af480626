// Linked panes: the viewport split into four quadrants, quadrant p showing pane p, all four at
// one zoom and one scroll position, so that the same region of every pane is side by side
// however far the view is zoomed in. The scroll position is then one pane's content point
// (the pane drawn at the zoom) at a quadrant's top-left corner.
#pragma once

#include "view/view_transform.h"

#include <QPoint>
#include <QRect>
#include <QSize>

// One pane's place on the screen: the part of the viewport it may draw in, and the transform
// of its grid pixels there.
struct CPanePlace {
    QRect rcView;
    CViewTransform xf;
};

// Quadrant nPane (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right) of a viewport of
// sizeView. The four have one size; a one-pixel line parts them.
QRect LinkedQuadrant(const QSize& sizeView, int nPane);

// Where the grid pixels of the pane whose top-left grid pixel is ptPaneOrigin are drawn in
// quadrant rcQuadrant, with the panes scrolled to ptScroll: the pane's own pixel (0, 0) lands
// on the same view pixel, relative to its quadrant, in all four.
CViewTransform LinkedTransform(const CZoom& zoom, const QPoint& ptPaneOrigin, const QRect& rcQuadrant,
                               const QPoint& ptScroll);

// The scroll size of the linked panes: one pane of sizePane drawn at the zoom.
QSize LinkedContentSize(const CZoom& zoom, const QSize& sizePane);
