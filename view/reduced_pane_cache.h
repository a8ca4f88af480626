// The panes as the view shows them below 100 %: each view pixel the area average of the box of
// pane pixels it covers, so that a one-pixel line stays visible as a paler line instead of
// coming and going with the scroll position. Averaging a large pane costs far more than a
// repaint may, so the reduced copies are kept and built column by column as they are first
// drawn; the document's changes make them out of date (Invalidate).
#pragma once

#include "view/view_transform.h"

#include <QImage>
#include <QRect>

#include <vector>

class CPaneBitmap;
class CTavroDoc;
class QPainter;

class CReducedPaneCache
{
public:
    // Draws into the view (painter coordinates are the view's) the part rcView of pane nPane
    // reduced at xf's zoom, building what is not built yet. With bMayBuild false only what is
    // already built is drawn, and false is returned when some of rcView was not.
    bool Draw(QPainter& painter, const CTavroDoc& doc, int nPane, const CViewTransform& xf, const QRect& rcView,
              bool bMayBuild = true);

    // The reduced copy of pane nPane for xf's zoom, with at least the content columns that
    // rcView shows built; its (0, 0) is the pane's top-left view pixel at scroll (0, 0). A
    // null image when the pane has no picture.
    const QImage& Reduced(const CTavroDoc& doc, int nPane, const CViewTransform& xf, const QRect& rcView);

    // Whether some drawing since the last Invalidate() left part of a pane undrawn for want of
    // memory (a copy that could not be had, or NoteShortOfMemory): what draws a picture that
    // must be whole (the report's) then has none.
    bool ShortOfMemory() const { return m_bShortOfMemory; }
    void NoteShortOfMemory() { m_bShortOfMemory = true; }

    // Every copy is out of date (the panes changed, a picture was opened).
    void Invalidate();
    void Invalidate(int nPane);

private:
    struct CPaneCopy {
        CZoom zoom;
        const CPaneBitmap* pBitmap = nullptr;
        int nWidth = 0, nHeight = 0;
        QRect rcContent;          // the pane's place at the zoom, unscrolled
        QImage img;               // rcContent.size()
        std::vector<bool> abBuilt;  // per content column of img
    };

    CPaneCopy* Prepare(const CTavroDoc& doc, int nPane, const CZoom& zoom);
    // The content columns c0 .. c1 of img (relative to rcContent) that the part rcWanted
    // (unscrolled content coordinates) needs; false when it needs none.
    static bool ColumnsFor(const CPaneCopy& copy, const QRect& rcWanted, int& c0, int& c1);
    static void BuildColumns(CPaneCopy& copy, int nPane, int c0, int c1);

    CPaneCopy m_aCopy[4];
    bool m_bShortOfMemory = false;
};
