#include "view/four_pane_view.h"

#include "doc/command_replay.h"
#include "doc/image_document.h"
#include "view/grid_renderer.h"
#include "view/pixel_readout.h"
#include "view/zoomed_view.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

CTavroView::CTavroView(CTavroDoc& doc, QWidget* pParent) : QAbstractScrollArea(pParent), m_doc(doc)
{
    // The background is part of the picture the grid makes (hidden panes show it), so it stays
    // the same whatever the desktop's colours are.
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, QColor::fromRgb(kGridBackground));
    viewport()->setPalette(pal);
    viewport()->setAutoFillBackground(true);
    viewport()->setMouseTracking(true);
}

QPoint CTavroView::GetScrollPosition() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CTavroView::ScrollToPosition(const QPoint& pt)
{
    horizontalScrollBar()->setValue(pt.x());
    verticalScrollBar()->setValue(pt.y());
}

void CTavroView::OnInitialUpdate()
{
    QString strText;
    if (const CPaneBitmap* pBmp = m_doc.GetPaneBitmap(0)) {
        strText = QStringLiteral("\t%1 x %2, %3 bpp")
                      .arg(pBmp->Width())
                      .arg(pBmp->Height())
                      .arg(CPaneBitmap::BitsPerPixel());
    }
    emit ShowImageInfo(strText);
    m_reduced.Invalidate();
    // A new picture starts at 100 % when its grid fits the window, else at "fit", and is seen
    // from its top-left corner; the arrow and page keys scroll it at once.
    m_eZoomMode = EZoomMode::Start;
    m_zoom = CZoom();
    m_ptSlackLow = m_ptSlackHigh = QPoint();
    m_bLinkedShown = m_bLinkedChosen && !GridSize().isEmpty();
    SetScrollSizes(ContentSizeFor(m_zoom));
    ApplyZoomMode();
    ScrollToPosition(QPoint(0, 0));
    setFocus(Qt::OtherFocusReason);
    viewport()->update();
    emit TransformChanged();
    UpdatePixelReadout(true);
    if (m_bChoosingPixels)
        emit PanesChanged();
    emit PanesRewritten();
}

// The grid at 100 %: twice the picture each way; nothing without a picture.
QSize CTavroView::GridSize() const
{
    const CPaneBitmap* pBmp = m_doc.GetPaneBitmap(0);
    return pBmp ? QSize(2 * pBmp->Width(), 2 * pBmp->Height()) : QSize(0, 0);
}

void CTavroView::ApplyZoomMode()
{
    if (m_eZoomMode == EZoomMode::Chosen)
        return;
    const QSize sizeGrid = GridSize();
    // The room the grid has when no scroll bar takes any of it.
    const QSize sizeRoom = maximumViewportSize();
    CZoom zoom;
    if (!sizeGrid.isEmpty()) {
        const bool bFits = sizeGrid.width() <= sizeRoom.width() && sizeGrid.height() <= sizeRoom.height();
        if (m_eZoomMode == EZoomMode::Fit || !bFits)
            zoom = CZoom::Fit(sizeGrid, sizeRoom);
    }
    if (!(zoom == m_zoom))
        ChangeZoom(zoom, viewport()->rect().center());
}

void CTavroView::SetZoom(const CZoom& zoom, const QPoint& ptView)
{
    m_eZoomMode = EZoomMode::Chosen;
    ChangeZoom(zoom, ptView);
}

void CTavroView::ChangeZoom(const CZoom& zoom, const QPoint& ptView, bool bAboutPointer)
{
    CPanePlace placeOld;
    const int nPart = PartAt(ptView, placeOld);
    const QPoint ptGrid = placeOld.xf.ViewToGrid(ptView);
    // The grid point under the centre of the view pixel, to the fraction.
    const QPointF ptGridF = placeOld.xf.ViewToGrid(QPointF(ptView) + QPointF(0.5, 0.5));
    m_zoom = zoom;
    m_ptSlackLow = m_ptSlackHigh = QPoint();
    const QSize sizeContent = ContentSizeFor(zoom);
    SetScrollSizes(sizeContent);

    // The scroll position that keeps ptGridF under ptView, nudged so that the pixel under the
    // pointer stays the one that was there.
    const CViewTransform xfNew = nPart < 0 ? CViewTransform(zoom, QPoint())
                                           : LinkedTransform(zoom, PaneRect(m_doc, nPart).topLeft(),
                                                             LinkedQuadrant(viewport()->size(), nPart), QPoint());
    const QPointF ptContentF = xfNew.GridToView(ptGridF) - QPointF(0.5, 0.5);
    const QRect rcShown = xfNew.GridToView(QRect(ptGrid, QSize(1, 1)));
    const QPoint ptContent(std::clamp(qRound(ptContentF.x()), rcShown.left(), rcShown.right()),
                           std::clamp(qRound(ptContentF.y()), rcShown.top(), rcShown.bottom()));
    const QPoint ptScroll = ptContent - ptView;
    if (bAboutPointer) {
        // Where the grid overflows the view, the point stays under the pointer even beyond the
        // grid's scroll range (the first step in from "fit" lands there): the range makes room.
        const QSize sizeView = ScrollViewSize();
        const QPoint ptMax(sizeContent.width() - sizeView.width(), sizeContent.height() - sizeView.height());
        if (ptMax.x() > 0) {
            m_ptSlackLow.setX(std::max(0, -ptScroll.x()));
            m_ptSlackHigh.setX(std::max(0, ptScroll.x() - ptMax.x()));
        }
        if (ptMax.y() > 0) {
            m_ptSlackLow.setY(std::max(0, -ptScroll.y()));
            m_ptSlackHigh.setY(std::max(0, ptScroll.y() - ptMax.y()));
        }
        UpdateBars();
    }
    m_bPlacingScroll = true;
    ScrollToPosition(ptScroll);
    m_bPlacingScroll = false;
    viewport()->update();
    emit TransformChanged();
    UpdatePixelReadout(true);
    // A replay shows the linked panes while the whole grid is not in sight.
    UpdateLinkedMode();
}

void CTavroView::OnZoomCommand(UINT nID)
{
    switch (nID) {
    case ID_VIEW_ZOOM_IN:
        SetZoom(m_zoom.NextIn());
        break;
    case ID_VIEW_ZOOM_OUT:
        SetZoom(m_zoom.NextOut());
        break;
    case ID_VIEW_ZOOM_ACTUAL:
        SetZoom(CZoom());
        break;
    case ID_VIEW_ZOOM_FIT:
        m_eZoomMode = EZoomMode::Fit;
        ApplyZoomMode();
        break;
    default:
        break;
    }
}

QString CTavroView::ZoomStatusText() const
{
    if (m_zoom.IsActualSize() || GridSize().isEmpty())
        return QString();
    return QCoreApplication::translate("Tavro", "缩放 %1%").arg(m_zoom.Percent());
}

void CTavroView::wheelEvent(QWheelEvent* pEvent)
{
    if (!(pEvent->modifiers() & Qt::ControlModifier)) {
        m_nWheelAngle = 0;
        QAbstractScrollArea::wheelEvent(pEvent);
        return;
    }
    pEvent->accept();
    if (GridSize().isEmpty())
        return;
    // One level a notch (120 eighths of a degree), about the pixel under the pointer.
    m_nWheelAngle += pEvent->angleDelta().y();
    const QPoint ptView = pEvent->position().toPoint();  // delivered to the viewport
    m_eZoomMode = EZoomMode::Chosen;
    for (; m_nWheelAngle >= 120; m_nWheelAngle -= 120)
        ChangeZoom(m_zoom.NextIn(), ptView, true);
    for (; m_nWheelAngle <= -120; m_nWheelAngle += 120)
        ChangeZoom(m_zoom.NextOut(), ptView, true);
}

bool CTavroView::viewportEvent(QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter:
        m_ptPointer = pEvent->type() == QEvent::MouseMove ? static_cast<QMouseEvent*>(pEvent)->position().toPoint()
                                                           : static_cast<QEnterEvent*>(pEvent)->position().toPoint();
        m_bPointerInside = true;
        UpdatePixelReadout();
        if (m_bChoosingPixels && pEvent->type() == QEvent::MouseMove &&
            (static_cast<QMouseEvent*>(pEvent)->modifiers() & Qt::ShiftModifier))
            ChoosePixelAt(m_ptPointer);
        break;
    case QEvent::MouseButtonPress:
        if (m_bChoosingPixels && static_cast<QMouseEvent*>(pEvent)->button() == Qt::LeftButton)
            ChoosePixelAt(static_cast<QMouseEvent*>(pEvent)->position().toPoint());
        break;
    case QEvent::Leave:
        m_bPointerInside = false;
        UpdatePixelReadout();
        break;
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(pEvent);
}

// Sent when it changes: after the pointer moved, and after the panes changed under a pointer
// that stayed where it was (a command, a new picture, scrolling).
void CTavroView::UpdatePixelReadout(bool bForce)
{
    QPoint ptGrid;
    const QString strText =
        m_bPointerInside && GridPointAt(m_ptPointer, ptGrid) ? PixelReadoutText(m_doc, ptGrid) : QString();
    if (strText == m_strReadout && !bForce)
        return;
    m_strReadout = strText;
    emit PixelReadout(strText);
}

bool CTavroView::ChoosePixelAt(const QPoint& pt)
{
    QPoint ptGrid;
    if (!GridPointAt(pt, ptGrid))
        return false;
    for (int nPane = 3; nPane >= 0; --nPane) {
        const QRect rcPane = PaneRect(m_doc, nPane);
        if (m_doc.GetCaption(nPane) && rcPane.contains(ptGrid)) {
            emit PixelChosen(nPane, ptGrid.x() - rcPane.left(), ptGrid.y() - rcPane.top());
            return true;
        }
    }
    return false;
}

void CTavroView::keyPressEvent(QKeyEvent* pEvent)
{
    if (m_bChoosingPixels && (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) &&
        m_bPointerInside && ChoosePixelAt(m_ptPointer))
        return;
    QAbstractScrollArea::keyPressEvent(pEvent);
}

void CTavroView::SetChoosingPixels(bool bOn)
{
    m_bChoosingPixels = bOn;
    if (!bOn)
        SetMarks(CMarks());
}

void CTavroView::SetMarks(const CMarks& marks)
{
    if (marks == m_marks)
        return;
    // The old outlines and the new ones are drawn again, one pixel of margin around each.
    for (const CMarks* pMarks : {static_cast<const CMarks*>(&m_marks), &marks})
        for (const COutline& outline : MarkOutlines(*pMarks))
            viewport()->update(outline.rc.adjusted(-1, -1, 1, 1));
    m_marks = marks;
}

// Each outline runs just outside the view pixels that show what it marks, so that they show
// as they are, at any zoom: the source window in blue, the pixels that decided it (a region's
// seed ...) in magenta, the explained pixel in orange.
QList<CTavroView::COutline> CTavroView::MarkOutlines(const CMarks& marks) const
{
    QList<COutline> outlines;
    if (!marks.bShown)
        return outlines;
    static const QColor s_clrWindow(0, 160, 255), s_clrSource(255, 0, 255), s_clrPixel(255, 128, 0);
    // On the source's pane the window's outline already frames the pixel where it holds it; a
    // ring around the pixel there would cover the window's own cells.
    const bool bSourceHoldsPixel = marks.rcSource.contains(marks.ptPixel);
    const auto add = [&](int nPane, const QRect& rcPane, const QColor& color) {
        const CPanePlace place = PanePlace(nPane);
        const QRect rcGrid = rcPane.translated(PaneRect(m_doc, nPane).topLeft());
        outlines.append({place.xf.GridToView(rcGrid).adjusted(-1, -1, 1, 1), color, place.rcView});
    };
    if (m_bLinkedShown) {
        // Every quadrant shows the same region: the window and the pixel at the same place in all four.
        for (int nPane = 0; nPane < 4; ++nPane) {
            if (!m_doc.GetCaption(nPane))
                continue;
            if (!marks.rcSource.isEmpty())
                add(nPane, marks.rcSource, s_clrWindow);
            for (const QPoint& pt : marks.aptSource)
                add(nPane, QRect(pt, QSize(1, 1)), s_clrSource);
            if (nPane > 0 || !bSourceHoldsPixel)
                add(nPane, QRect(marks.ptPixel, QSize(1, 1)), s_clrPixel);
        }
        return outlines;
    }
    if (!marks.rcSource.isEmpty())
        add(0, marks.rcSource, s_clrWindow);
    for (const QPoint& pt : marks.aptSource)
        add(0, QRect(pt, QSize(1, 1)), s_clrSource);
    for (int nPane = bSourceHoldsPixel ? 1 : 0; nPane < 4; ++nPane)
        if (m_doc.GetCaption(nPane))
            add(nPane, QRect(marks.ptPixel, QSize(1, 1)), s_clrPixel);
    return outlines;
}

void CTavroView::DrawMarks(QPainter& painter) const
{
    if (!m_marks.bShown)
        return;
    // One pixel wide, the pen covering the rectangle's last column and row.
    painter.setBrush(Qt::NoBrush);
    for (const COutline& outline : MarkOutlines(m_marks)) {
        painter.save();
        if (m_bLinkedShown)
            painter.setClipRect(outline.rcClip);
        painter.setPen(QPen(outline.color, 0));
        painter.drawRect(outline.rc.adjusted(0, 0, -1, -1));
        painter.restore();
    }
}

void CTavroView::SetScrollSizes(const QSize& sizeTotal)
{
    m_sizeTotal = sizeTotal;
    UpdateBars();
}

void CTavroView::UpdateBars()
{
    const QSize sizeView = ScrollViewSize();
    QScrollBar* pH = horizontalScrollBar();
    QScrollBar* pV = verticalScrollBar();
    // A page is what the viewport (a quadrant) shows; a line is a hundredth of the whole grid
    // (pane).
    pH->setRange(-m_ptSlackLow.x(), std::max(0, m_sizeTotal.width() - sizeView.width()) + m_ptSlackHigh.x());
    pH->setPageStep(std::max(1, sizeView.width()));
    pH->setSingleStep(std::max(1, m_sizeTotal.width() / 100));
    pV->setRange(-m_ptSlackLow.y(), std::max(0, m_sizeTotal.height() - sizeView.height()) + m_ptSlackHigh.y());
    pV->setPageStep(std::max(1, sizeView.height()));
    pV->setSingleStep(std::max(1, m_sizeTotal.height() / 100));
}

void CTavroView::resizeEvent(QResizeEvent* pEvent)
{
    QAbstractScrollArea::resizeEvent(pEvent);
    // The frame around the viewport moves with the view's edge: drawn again once the viewport
    // has its new size, so that the column the frame now takes shows no part of the panes
    // drawn there before (a panel opened beside the view).
    QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
    UpdateBars();
    ApplyZoomMode();
    UpdateLinkedMode();
    if (m_bLinkedShown)
        viewport()->update();  // the quadrants are laid out afresh
}

void CTavroView::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(viewport());
    const QRegion& rgn = pEvent->region();
    if (m_bLinkedShown) {
        for (int nPane = 0; nPane < 4; ++nPane)
            DrawLinkedPane(painter, m_doc, nPane, PanePlace(nPane), rgn, m_reduced, !IsEchoing());
        DrawLinkedDividers(painter);
    } else {
        DrawView(painter, m_doc, GetTransform(), rgn, m_reduced, !IsEchoing(), true);
    }
    if (m_pReplay) {
        DrawReplay(painter, rgn);
        return;
    }

    if (IsEchoing()) {
        // While a command runs, the columns it has written show from the bitmaps, over whatever
        // the pane showed before and also in panes that are not drawn yet.
        for (int nPane = 0; nPane < 4; ++nPane) {
            const CEchoColumns& cols = m_aEchoShown[nPane];
            const CPanePlace place = PanePlace(nPane);
            painter.save();
            if (m_bLinkedShown)
                painter.setClipRect(place.rcView);
            DrawPaneColumns(painter, m_doc, place.xf, nPane, cols.xFirst, cols.xLast, rgn);
            painter.restore();
        }
    }
    DrawMarks(painter);
}

void CTavroView::DrawLinkedDividers(QPainter& painter) const
{
    const QRect rcFirst = LinkedQuadrant(viewport()->size(), 0);
    painter.save();
    painter.setPen(QPen(QColor(160, 160, 160), 0));
    painter.drawLine(rcFirst.right() + 1, 0, rcFirst.right() + 1, viewport()->height() - 1);
    painter.drawLine(0, rcFirst.bottom() + 1, viewport()->width() - 1, rcFirst.bottom() + 1);
    painter.restore();
}

void CTavroView::SetReplay(const CCommandReplay* pReplay, bool bOutlines)
{
    m_pReplay = pReplay && pReplay->IsActive() ? pReplay : nullptr;
    m_bReplayOutlines = m_pReplay && bOutlines;
    UpdateLinkedMode();
    viewport()->update();
}

void CTavroView::EnsureVisible(int nPane, const QRect& rcPixels, const QPoint& ptFirst)
{
    const CPanePlace place = PanePlace(nPane);
    const QPoint ptOrigin = PaneRect(m_doc, nPane).topLeft();
    // The outlines run just outside the pixels: they need to be in sight as well, but only as
    // far as they are drawn, within the pane.
    const QRect rcShown = place.xf.GridToView(rcPixels.translated(ptOrigin)).adjusted(-1, -1, 1, 1) &
                          place.xf.PlaceOf(PaneRect(m_doc, nPane));
    if (place.rcView.contains(rcShown))
        return;
    QRect rcTarget = rcShown;
    if (rcShown.width() > place.rcView.width() || rcShown.height() > place.rcView.height())
        rcTarget = place.xf.GridToView(QRect(ptOrigin + ptFirst, QSize(1, 1)));
    ScrollToPosition(GetScrollPosition() + rcTarget.center() - place.rcView.center());
}

CPanePlace CTavroView::PanePlace(int nPane) const
{
    if (!m_bLinkedShown)
        return {viewport()->rect(), GetTransform()};
    const QRect rcQuadrant = LinkedQuadrant(viewport()->size(), nPane);
    return {rcQuadrant, LinkedTransform(m_zoom, PaneRect(m_doc, nPane).topLeft(), rcQuadrant, GetScrollPosition())};
}

int CTavroView::PartAt(const QPoint& ptView, CPanePlace& place) const
{
    if (!m_bLinkedShown) {
        place = PanePlace(0);
        return -1;
    }
    // The quadrant the point is in; on a dividing line, the one above or left of it.
    const QRect rcFirst = LinkedQuadrant(viewport()->size(), 0);
    const int nPane = (ptView.x() > rcFirst.right() + 1 ? 1 : 0) + (ptView.y() > rcFirst.bottom() + 1 ? 2 : 0);
    place = PanePlace(nPane);
    return nPane;
}

bool CTavroView::GridPointAt(const QPoint& ptView, QPoint& ptGrid) const
{
    if (!m_bLinkedShown) {
        ptGrid = GetTransform().ViewToGrid(ptView);
        return true;
    }
    for (int nPane = 0; nPane < 4; ++nPane) {
        const CPanePlace place = PanePlace(nPane);
        if (!place.rcView.contains(ptView))
            continue;
        ptGrid = place.xf.ViewToGrid(ptView);
        return PaneRect(m_doc, nPane).contains(ptGrid);
    }
    return false;
}

void CTavroView::SetLinkedPanes(bool bOn)
{
    m_bLinkedChosen = bOn;
    UpdateLinkedMode();
}

bool CTavroView::WholeGridInSight() const
{
    const QSize sizeContent = CViewTransform(m_zoom, QPoint()).ContentSize(GridSize());
    const QSize sizeRoom = maximumViewportSize();
    return sizeContent.width() <= sizeRoom.width() && sizeContent.height() <= sizeRoom.height();
}

QSize CTavroView::ScrollViewSize() const
{
    return m_bLinkedShown ? LinkedQuadrant(viewport()->size(), 0).size() : viewport()->size();
}

QSize CTavroView::ContentSizeFor(const CZoom& zoom) const
{
    if (m_bLinkedShown)
        return LinkedContentSize(zoom, QSize(m_doc.PaneWidth(), m_doc.PaneHeight()));
    return CViewTransform(zoom, QPoint()).ContentSize(GridSize());
}

void CTavroView::UpdateLinkedMode()
{
    const QSize sizeGrid = GridSize();
    const bool bLinked = !sizeGrid.isEmpty() && (m_bLinkedChosen || (m_pReplay && !WholeGridInSight()));
    if (bLinked == m_bLinkedShown)
        return;
    // The pane point at the middle of what is shown stays at the middle: of the pane it is on
    // when the panes link, of the replay's pane (else the picture's) when they part.
    const int W = m_doc.PaneWidth(), H = m_doc.PaneHeight();
    int nPane = 0;
    QPoint ptPane;
    if (!m_bLinkedShown) {
        const QPoint ptGrid = GetTransform().ViewToGrid(viewport()->rect().center());
        const QPoint ptIn(std::clamp(ptGrid.x(), 0, sizeGrid.width() - 1), std::clamp(ptGrid.y(), 0, sizeGrid.height() - 1));
        nPane = (ptIn.x() >= W ? 1 : 0) + (ptIn.y() >= H ? 2 : 0);
        ptPane = ptIn - PaneRect(m_doc, nPane).topLeft();
    } else {
        const CPanePlace place = PanePlace(0);
        const QPoint ptGrid = place.xf.ViewToGrid(place.rcView.center());
        ptPane = QPoint(std::clamp(ptGrid.x(), 0, W - 1), std::clamp(ptGrid.y(), 0, H - 1));
        if (m_pReplay && m_pReplay->Position().nPane >= 0)
            nPane = m_pReplay->Position().nPane;
    }
    m_bLinkedShown = bLinked;
    m_ptSlackLow = m_ptSlackHigh = QPoint();
    SetScrollSizes(ContentSizeFor(m_zoom));
    ScrollToPosition(QPoint(0, 0));
    const CPanePlace place = PanePlace(nPane);
    const QPointF ptShown = place.xf.GridToView(QPointF(PaneRect(m_doc, nPane).topLeft() + ptPane) + QPointF(0.5, 0.5));
    ScrollToPosition(ptShown.toPoint() - place.rcView.center());
    viewport()->update();
    emit TransformChanged();
    UpdatePixelReadout(true);
}

void CTavroView::DrawReplay(QPainter& painter, const QRegion& rgnView) const
{
    const CTavroDoc& scratch = m_pReplay->Scratch();
    for (int nPane = 1; nPane <= 3; ++nPane) {
        if (!m_pReplay->AnimatesPane(nPane))
            continue;
        const CPanePlace place = PanePlace(nPane);
        const QRect rcPlace = place.xf.PlaceOf(PaneRect(m_doc, nPane)) & place.rcView;
        if (!rgnView.intersects(rcPlace))
            continue;
        painter.save();
        if (m_bLinkedShown)
            painter.setClipRect(rcPlace);
        DrawPaneColumns(painter, scratch, place.xf, nPane, 0, scratch.PaneWidth() - 1, rgnView);
        if (m_doc.GetCaption(nPane))
            DrawCaptionIn(painter, m_doc, nPane, rcPlace, true);
        painter.restore();
    }
    if (!m_bReplayOutlines)
        return;

    // Outlines go just outside the pixels they mark, so that the pixels stay in sight, and
    // stay within their pane.
    static const QColor s_clrWindow(255, 128, 0);  // orange: the window and the current pixel
    static const QColor s_clrFront(255, 0, 255);   // magenta: the queue's front, the fan's line
    const auto drawIn = [&](int nPane, const QColor& clr, const auto& draw) {
        const QRect rcPane = PaneRect(m_doc, nPane);
        const CPanePlace place = PanePlace(nPane);
        painter.save();
        painter.setClipRect(place.xf.PlaceOf(rcPane) & place.rcView);
        painter.setPen(QPen(clr, 0));
        painter.setBrush(Qt::NoBrush);
        draw(place.xf, rcPane.topLeft());
        painter.restore();
    };
    const auto outline = [&](int nPane, const QRect& rc, const QColor& clr) {
        if (rc.isEmpty())
            return;
        drawIn(nPane, clr, [&](const CViewTransform& xf, const QPoint& ptOrigin) {
            const QRectF rcView = xf.GridToView(QRectF(rc.translated(ptOrigin)));
            painter.drawRect(rcView.adjusted(-0.5, -0.5, 0.5, 0.5));
        });
    };
    const CReplayPosition& pos = m_pReplay->Position();
    if (pos.nPane < 0)
        return;
    // Linked, every quadrant shows the window and the pixel at the same place.
    for (int nPane = 0; nPane < 4; ++nPane) {
        if (m_bLinkedShown ? !m_doc.GetCaption(nPane) && !m_pReplay->AnimatesPane(nPane) : nPane > 0)
            continue;
        outline(nPane, m_pReplay->SourceWindow(), s_clrWindow);
    }
    for (int nPane = 0; nPane < 4; ++nPane) {
        if (m_bLinkedShown ? !m_doc.GetCaption(nPane) && !m_pReplay->AnimatesPane(nPane) : nPane != pos.nPane)
            continue;
        outline(nPane, QRect(pos.x, pos.y, 1, 1), s_clrWindow);
        if (pos.bFront)
            outline(nPane, QRect(pos.ptFront, QSize(1, 1)), s_clrFront);
    }
    QPoint ptEnd;
    if (m_pReplay->FanLine(ptEnd)) {
        // On the picture, where the line counted its dark pixels; the fan shows it being drawn.
        drawIn(0, s_clrFront, [&](const CViewTransform& xf, const QPoint& ptOrigin) {
            const QPointF ptCentre(0.5, 0.5);
            painter.drawLine(xf.GridToView(QPointF(ptOrigin) + ptCentre),
                             xf.GridToView(QPointF(ptOrigin + ptEnd) + ptCentre));
        });
    }
}

// The pane columns the echo should show: those between the first and the last sampled write,
// widened to the left by the writes that went by before the first sample (the commands sweep
// column by column, so an interval of writes spans that many columns at most).
bool CTavroView::EchoColumnsOf(int nPane, CEchoColumns& cols) const
{
    int xFirst = 0, xLast = 0;
    const int W = m_doc.PaneWidth(), H = m_doc.PaneHeight();
    if (W <= 0 || H <= 0 || !WrittenColumns(nPane, xFirst, xLast))
        return false;
    const int xOrigin = m_doc.PaneOriginX(nPane);
    const int nLead = (kEchoInterval + H - 1) / H;
    cols.xFirst = std::clamp(xFirst - xOrigin - nLead, 0, W - 1);
    cols.xLast = std::clamp(xLast - xOrigin, 0, W - 1);
    return cols.xFirst <= cols.xLast;
}

void CTavroView::OnEchoFrame()
{
    // Only what is new since the last frame is repainted: the columns added on either side, and
    // the last column shown then, which was only partly written.
    QRegion rgnDirty;
    for (int nPane = 0; nPane < 4; ++nPane) {
        const CPanePlace place = PanePlace(nPane);
        CEchoColumns cols;
        const CPaneBitmap* pBmp = m_doc.GetPaneBitmap(nPane);
        if (!pBmp || !pBmp->HasBits() || !EchoColumnsOf(nPane, cols))
            continue;
        CEchoColumns& shown = m_aEchoShown[nPane];
        auto addColumns = [&](int x0, int x1) {
            if (x0 <= x1)
                rgnDirty += PaneColumnsPlace(m_doc, place.xf, nPane, x0, x1) & place.rcView;
        };
        if (shown.xLast < shown.xFirst) {
            addColumns(cols.xFirst, cols.xLast);
        } else {
            addColumns(cols.xFirst, shown.xFirst - 1);
            addColumns(shown.xLast, cols.xLast);
            cols.xFirst = std::min(cols.xFirst, shown.xFirst);
            cols.xLast = std::max(cols.xLast, shown.xLast);
        }
        shown = cols;
    }
    rgnDirty &= viewport()->rect();
    if (!rgnDirty.isEmpty())
        viewport()->repaint(rgnDirty);
}

void CTavroView::OnInvalidate()
{
    for (CEchoColumns& cols : m_aEchoShown)
        cols = CEchoColumns();
    // The command may have written any pane anywhere: the reduced copies are built afresh as
    // they are drawn.
    m_reduced.Invalidate();
    viewport()->update();
    UpdatePixelReadout();
    if (m_bChoosingPixels)
        emit PanesChanged();
    emit PanesRewritten();
}

void CTavroView::scrollContentsBy(int dx, int dy)
{
    // The quadrants' dividers and captions stay where they are while their pictures move.
    if (m_bLinkedShown)
        viewport()->update();
    else
        QAbstractScrollArea::scrollContentsBy(dx, dy);
    // Room made beyond the grid's range for a zoom about the pointer goes as the view comes
    // back from it.
    if (!m_bPlacingScroll && (!m_ptSlackLow.isNull() || !m_ptSlackHigh.isNull())) {
        const QPoint pt = GetScrollPosition();
        const QSize sizeView = ScrollViewSize();
        const QPoint ptMax(std::max(0, m_sizeTotal.width() - sizeView.width()),
                           std::max(0, m_sizeTotal.height() - sizeView.height()));
        const QPoint ptLow(std::min(m_ptSlackLow.x(), std::max(0, -pt.x())), std::min(m_ptSlackLow.y(), std::max(0, -pt.y())));
        const QPoint ptHigh(std::min(m_ptSlackHigh.x(), std::max(0, pt.x() - ptMax.x())),
                            std::min(m_ptSlackHigh.y(), std::max(0, pt.y() - ptMax.y())));
        if (ptLow != m_ptSlackLow || ptHigh != m_ptSlackHigh) {
            m_ptSlackLow = ptLow;
            m_ptSlackHigh = ptHigh;
            UpdateBars();
        }
    }
    emit TransformChanged();
    UpdatePixelReadout();
}
