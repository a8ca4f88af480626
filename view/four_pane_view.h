// CTavroView: the document's only view. Draws the captioned panes as a 2x2 grid of the
// picture's size, scrolls over it, reports the picture's size and depth on each initial update,
// and is the document's echo target: while a command runs it repaints, about 30
// times a second, the columns written so far, straight from the pane bitmaps. While the pointer
// is over a drawn pane it reports the pixel there (the readout for status pane 0). It zooms
// (the View menu's commands, Ctrl + wheel); where a picture pixel is on screen is always its
// transform's to say (GetTransform).
#pragma once

#include "platform/echo_tracker.h"
#include "res/resource.h"
#include "view/linked_panes.h"
#include "view/reduced_pane_cache.h"
#include "view/view_transform.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QList>
#include <QRect>
#include <QSize>

class CCommandReplay;
class CTavroDoc;
class QPainter;

class CTavroView : public QAbstractScrollArea, public CEchoTracker
{
    Q_OBJECT

public:
    explicit CTavroView(CTavroDoc& doc, QWidget* pParent = nullptr);

    // After start-up, File -> New and every successful Open: sends the image-info text
    // ("\t%d x %d, %d bpp", or empty with no picture), sets the scroll size to the whole grid and
    // repaints.
    void OnInitialUpdate();

    // The scroll size: the grid as drawn at the current zoom.
    QSize GetTotalSize() const { return m_sizeTotal; }
    // The content point (the grid at the current zoom) shown at the viewport's top-left corner.
    QPoint GetScrollPosition() const;
    void ScrollToPosition(const QPoint& pt);

    // A replay in progress: the panes it animates are drawn from its scratch panes instead of
    // the document's, and with bOutlines the window the current pixel came from is outlined on
    // pane 0 and the pixel itself on its pane (for region growing the queue's front, for the
    // line search the line being drawn). Null: the document's panes again.
    void SetReplay(const CCommandReplay* pReplay, bool bOutlines);
    // Scrolls so that the pixels rcPixels of pane nPane (pane coordinates) are in sight, with
    // room for their outlines: nothing when they already are, else centred; when they cannot
    // all be, pixel ptFirst centred. Linked, in pane nPane's quadrant.
    void EnsureVisible(int nPane, const QRect& rcPixels, const QPoint& ptFirst);
    // Zoom and scroll as they are now: how grid points map to viewport points and back (the
    // grid's; see PanePlace for the linked panes).
    CViewTransform GetTransform() const { return CViewTransform(m_zoom, GetScrollPosition()); }
    // Where pane nPane is drawn and how its grid pixels map to the viewport: the whole viewport
    // and GetTransform(), or with the linked panes its quadrant.
    CPanePlace PanePlace(int nPane) const;

    // View -> 联动窗格: the user's choice of the linked panes (off at start).
    void SetLinkedPanes(bool bOn);
    bool IsLinkedPanesChosen() const { return m_bLinkedChosen; }
    // Whether the view shows the linked panes now: chosen, or during a replay while the whole
    // grid is not in sight.
    bool ShowsLinkedPanes() const { return m_bLinkedShown; }
    const CZoom& GetZoom() const { return m_zoom; }
    // Sets the zoom, keeping the grid point under viewport point ptView where it is (as far
    // as the scroll range allows). The user's choice: it stays until the next picture.
    void SetZoom(const CZoom& zoom, const QPoint& ptView);
    void SetZoom(const CZoom& zoom) { SetZoom(zoom, viewport()->rect().center()); }
    // The zoom commands of the View menu (ID_VIEW_ZOOM_IN .. ID_VIEW_ZOOM_FIT).
    void OnZoomCommand(UINT nID);
    // What status pane 0 shows when it has nothing else to show: "缩放 25%", or empty at 100 %
    // (the frame's idle text then).
    QString ZoomStatusText() const;

    // Outlines drawn over the panes, for the pixel explanation: pixel ptPixel (pane coordinates)
    // on every drawn pane, rcSource and the pixels aptSource on pane 0. Only the view draws them;
    // the panes' pixels and every picture written of the grid stay as they are.
    struct CMarks {
        bool bShown = false;
        QPoint ptPixel;
        QRect rcSource;
        QList<QPoint> aptSource;
        bool operator==(const CMarks&) const = default;
    };
    void SetMarks(const CMarks& marks);
    const CMarks& Marks() const { return m_marks; }
    // While on, a click on a drawn pane, Enter with the pointer over one, and moving the pointer
    // with Shift held send PixelChosen; off (the default), the view does none of this.
    void SetChoosingPixels(bool bOn);
    bool IsChoosingPixels() const { return m_bChoosingPixels; }

signals:
    // The image-info text for status pane 1; connected directly, so it is delivered before
    // OnInitialUpdate goes on.
    void ShowImageInfo(const QString& strText);
    // The pixel under the pointer (see PixelReadoutText); empty when it is over no drawn pane.
    void PixelReadout(const QString& strText);
    // The zoom or the scroll position changed: whatever is drawn over the view follows.
    void TransformChanged();
    // Pixel (x, y) of pane nPane was chosen (see SetChoosingPixels).
    void PixelChosen(int nPane, int x, int y);
    // The panes changed: a command ran or a picture came (sent only while choosing pixels).
    void PanesChanged();
    // The same, always: for the practice, which asks about the panes while it is closed too.
    void PanesRewritten();

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void OnEchoFrame() override;
    void OnInvalidate() override;
    bool viewportEvent(QEvent* pEvent) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    struct CEchoColumns {
        int xFirst = 0, xLast = -1;  // pane columns on screen; xLast < xFirst: none
    };

    // How the zoom is chosen: by the start rule (100 % when the grid fits, else fit) until the
    // user picks one; "fit" follows the window's size.
    enum class EZoomMode { Start, Fit, Chosen };

    void UpdatePixelReadout(bool bForce = false);
    // Sends PixelChosen for the drawn pane under viewport point pt; false over none.
    bool ChoosePixelAt(const QPoint& pt);
    // The outlines of the marks, in viewport coordinates, each just outside what it marks,
    // with its colour and the part of the viewport it is drawn in.
    struct COutline {
        QRect rc;
        QColor color;
        QRect rcClip;
    };
    QList<COutline> MarkOutlines(const CMarks& marks) const;
    void DrawMarks(QPainter& painter) const;
    void ApplyZoomMode();
    // bAboutPointer: the user zooms about ptView, which keeps its picture point even where the
    // grid's scroll range would not (see m_ptSlackLow).
    void ChangeZoom(const CZoom& zoom, const QPoint& ptView, bool bAboutPointer = false);
    // The pane and its place under viewport point ptView (linked: the quadrant it is in or
    // nearest; else pane -1 and the whole view).
    int PartAt(const QPoint& ptView, CPanePlace& place) const;
    // The grid point under viewport point ptView; false when it is on no pane's quadrant
    // (linked) or the quadrant shows nothing of its pane there.
    bool GridPointAt(const QPoint& ptView, QPoint& ptGrid) const;
    // The linked panes on or off as the choice and the replay say, keeping the region in sight.
    void UpdateLinkedMode();
    // The size the scroll range is measured against: the viewport, or one quadrant.
    QSize ScrollViewSize() const;
    // The scroll size for the zoom and the mode: the grid's, or one pane's.
    QSize ContentSizeFor(const CZoom& zoom) const;
    bool WholeGridInSight() const;
    QSize GridSize() const;
    void SetScrollSizes(const QSize& sizeTotal);
    void UpdateBars();
    bool EchoColumnsOf(int nPane, CEchoColumns& cols) const;
    void DrawReplay(QPainter& painter, const QRegion& rgnView) const;
    void DrawLinkedDividers(QPainter& painter) const;

    CTavroDoc& m_doc;
    QSize m_sizeTotal;
    CEchoColumns m_aEchoShown[4];
    QPoint m_ptPointer;  // in the viewport
    bool m_bPointerInside = false;
    QString m_strReadout;
    const CCommandReplay* m_pReplay = nullptr;
    bool m_bReplayOutlines = false;
    CZoom m_zoom;
    bool m_bLinkedChosen = false;
    bool m_bLinkedShown = false;
    // Zoomed about the pointer near the grid's edge, the scroll position may lie beyond the
    // range the grid gives; the range is widened by these to hold it, and narrows again as
    // the user scrolls back.
    QPoint m_ptSlackLow, m_ptSlackHigh;
    bool m_bPlacingScroll = false;  // both scroll bars being set: the slack is not given up
    EZoomMode m_eZoomMode = EZoomMode::Start;
    int m_nWheelAngle = 0;  // Ctrl + wheel turns not yet a whole step
    CReducedPaneCache m_reduced;
    CMarks m_marks;
    bool m_bChoosingPixels = false;
};
