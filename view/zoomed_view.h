// The view's drawing at any zoom, in view coordinates. At 100 % it is the grid drawing itself,
// scrolled. Magnified, every picture pixel is a sharp square (no smoothing); from 8x a thin
// grid parts the pixels and from 32x each carries its value(s). Reduced, the panes are area
// averages (see CReducedPaneCache). Captions keep their size at every zoom, at the bottom
// centre of their pane as drawn.
#pragma once

#include "view/linked_panes.h"
#include "view/view_transform.h"

#include <QImage>
#include <QRegion>
#include <QSize>

class CReducedPaneCache;
class CTavroDoc;
class QPainter;

// Zooms from which the pixel grid and the values are drawn.
inline constexpr int kPixelGridZoom = 8;
inline constexpr int kPixelValuesZoom = 32;

// Draws panes 0..3 in order, each only while it has a caption, then its caption, where the
// view region rgnView needs them. bMayBuild false (while a command runs): reduced panes come
// from what the cache holds, or else straight from the bitmaps, so that no frame of the echo
// pays for averaging a whole pane. bFitCaptions (the window's view): away from 100 % a caption
// wider than its pane as drawn is shortened to fit (FitCaption) rather than cut.
void DrawView(QPainter& painter, const CTavroDoc& doc, const CViewTransform& xf, const QRegion& rgnView,
              CReducedPaneCache& cache, bool bMayBuild = true, bool bFitCaptions = false);

// One pane as the linked panes show it: drawn where place.xf puts it, within place.rcView
// only, its caption at the bottom centre of what shows of the pane; nothing while it has no
// caption. At 100 % too every view pixel is the pane pixel under it.
void DrawLinkedPane(QPainter& painter, const CTavroDoc& doc, int nPane, const CPanePlace& place,
                    const QRegion& rgnView, CReducedPaneCache& cache, bool bMayBuild = true);

// The view's drawing on its own, without a window: the part sizeView at xf's zoom and scroll,
// on the grid's background, into an RGB32 picture of sizeView * dDpr device pixels. With
// CViewTransform(CZoom::Fit(sizeGrid, sizeBox), QPoint()) and a sizeView of that transform's
// ContentSize(sizeGrid), the whole grid reduced to fit a box. A null image without memory for
// it, or for any part of it.
QImage RenderView(const CTavroDoc& doc, const CViewTransform& xf, const QSize& sizeView, qreal dDpr = 1.0);

// The live echo: pane nPane's columns xFirst..xLast, straight from its bitmap (whether or not
// the pane is drawn yet), wherever rgnView needs them. Reduced, each view pixel shows the
// pixel under its centre: the average comes with the repaint at the command's end.
void DrawPaneColumns(QPainter& painter, const CTavroDoc& doc, const CViewTransform& xf, int nPane, int xFirst,
                     int xLast, const QRegion& rgnView);

// Where pane nPane's columns xFirst..xLast are drawn, in view coordinates.
QRect PaneColumnsPlace(const CTavroDoc& doc, const CViewTransform& xf, int nPane, int xFirst, int xLast);
