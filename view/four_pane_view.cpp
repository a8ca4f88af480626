#include "view/four_pane_view.h"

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
    SetScrollSizes(GridSize());
    ApplyZoomMode();
    ScrollToPosition(QPoint(0, 0));
    setFocus(Qt::OtherFocusReason);
    viewport()->update();
    emit TransformChanged();
    UpdatePixelReadout(true);
    if (m_bChoosingPixels)
        emit PanesChanged();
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

void CTavroView::ChangeZoom(const CZoom& zoom, const QPoint& ptView)
{
    const CViewTransform xfOld = GetTransform();
    const QPoint ptGrid = xfOld.ViewToGrid(ptView);
    // The grid point under the centre of the view pixel, to the fraction.
    const QPointF ptGridF = xfOld.ViewToGrid(QPointF(ptView) + QPointF(0.5, 0.5));
    m_zoom = zoom;
    SetScrollSizes(CViewTransform(zoom, QPoint()).ContentSize(GridSize()));

    // The scroll position that keeps ptGridF under ptView, nudged so that the pixel under the
    // pointer stays the one that was there.
    const CViewTransform xfNew(zoom, QPoint());
    const QPointF ptContentF = xfNew.GridToView(ptGridF) - QPointF(0.5, 0.5);
    const QRect rcShown = xfNew.GridToView(QRect(ptGrid, QSize(1, 1)));
    const QPoint ptContent(std::clamp(qRound(ptContentF.x()), rcShown.left(), rcShown.right()),
                           std::clamp(qRound(ptContentF.y()), rcShown.top(), rcShown.bottom()));
    ScrollToPosition(ptContent - ptView);
    viewport()->update();
    emit TransformChanged();
    UpdatePixelReadout(true);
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
    for (; m_nWheelAngle >= 120; m_nWheelAngle -= 120)
        SetZoom(m_zoom.NextIn(), ptView);
    for (; m_nWheelAngle <= -120; m_nWheelAngle += 120)
        SetZoom(m_zoom.NextOut(), ptView);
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
    const QString strText =
        m_bPointerInside ? PixelReadoutText(m_doc, GetTransform().ViewToGrid(m_ptPointer)) : QString();
    if (strText == m_strReadout && !bForce)
        return;
    m_strReadout = strText;
    emit PixelReadout(strText);
}

bool CTavroView::ChoosePixelAt(const QPoint& pt)
{
    const QPoint ptGrid = GetTransform().ViewToGrid(pt);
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
        for (const QRect& rc : MarkOutlines(*pMarks))
            viewport()->update(rc.adjusted(-1, -1, 1, 1));
    m_marks = marks;
}

// Each outline runs just outside the view pixels that show what it marks, so that they show
// as they are, at any zoom.
QList<QRect> CTavroView::MarkOutlines(const CMarks& marks) const
{
    QList<QRect> outlines;
    if (!marks.bShown)
        return outlines;
    const CViewTransform xf = GetTransform();
    const auto around = [&xf](const QRect& rcGrid) { return xf.GridToView(rcGrid).adjusted(-1, -1, 1, 1); };
    const QPoint ptSource = PaneRect(m_doc, 0).topLeft();
    if (!marks.rcSource.isEmpty())
        outlines.append(around(marks.rcSource.translated(ptSource)));
    for (const QPoint& pt : marks.aptSource)
        outlines.append(around(QRect(ptSource + pt, QSize(1, 1))));
    // On pane 0 the source window's outline already frames the pixel where it holds it; a ring
    // around the pixel there would cover the window's own cells.
    const bool bSourceHoldsPixel = marks.rcSource.contains(marks.ptPixel);
    for (int nPane = bSourceHoldsPixel ? 1 : 0; nPane < 4; ++nPane)
        if (m_doc.GetCaption(nPane))
            outlines.append(around(QRect(PaneRect(m_doc, nPane).topLeft() + marks.ptPixel, QSize(1, 1))));
    return outlines;
}

void CTavroView::DrawMarks(QPainter& painter) const
{
    if (!m_marks.bShown)
        return;
    // The source window in blue, the pixels that decided it (a region's seed ...) in magenta,
    // the explained pixel in orange; one pixel wide, the pen covering the rectangle's last
    // column and row.
    const QList<QRect> outlines = MarkOutlines(m_marks);
    const qsizetype nSource = (m_marks.rcSource.isEmpty() ? 0 : 1) + m_marks.aptSource.size();
    painter.setBrush(Qt::NoBrush);
    for (qsizetype i = 0; i < outlines.size(); ++i) {
        const QColor color = i == 0 && !m_marks.rcSource.isEmpty() ? QColor(0, 160, 255)
                             : i < nSource                         ? QColor(255, 0, 255)
                                                                   : QColor(255, 128, 0);
        painter.setPen(QPen(color, 0));
        painter.drawRect(outlines[i].adjusted(0, 0, -1, -1));
    }
}

void CTavroView::SetScrollSizes(const QSize& sizeTotal)
{
    m_sizeTotal = sizeTotal;
    UpdateBars();
}

void CTavroView::UpdateBars()
{
    const QSize sizeView = viewport()->size();
    QScrollBar* pH = horizontalScrollBar();
    QScrollBar* pV = verticalScrollBar();
    // A page is what the viewport shows; a line is a hundredth of the whole grid.
    pH->setRange(0, std::max(0, m_sizeTotal.width() - sizeView.width()));
    pH->setPageStep(std::max(1, sizeView.width()));
    pH->setSingleStep(std::max(1, m_sizeTotal.width() / 100));
    pV->setRange(0, std::max(0, m_sizeTotal.height() - sizeView.height()));
    pV->setPageStep(std::max(1, sizeView.height()));
    pV->setSingleStep(std::max(1, m_sizeTotal.height() / 100));
}

void CTavroView::resizeEvent(QResizeEvent* pEvent)
{
    QAbstractScrollArea::resizeEvent(pEvent);
    UpdateBars();
    ApplyZoomMode();
}

void CTavroView::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(viewport());
    const CViewTransform xf = GetTransform();
    DrawView(painter, m_doc, xf, pEvent->region(), m_reduced, !IsEchoing());

    if (!IsEchoing()) {
        DrawMarks(painter);
        return;
    }
    // While a command runs, the columns it has written show from the bitmaps, over whatever
    // the pane showed before and also in panes that are not drawn yet.
    for (int nPane = 0; nPane < 4; ++nPane) {
        const CEchoColumns& cols = m_aEchoShown[nPane];
        DrawPaneColumns(painter, m_doc, xf, nPane, cols.xFirst, cols.xLast, pEvent->region());
    }
    DrawMarks(painter);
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
    const CViewTransform xf = GetTransform();
    QRegion rgnDirty;
    for (int nPane = 0; nPane < 4; ++nPane) {
        CEchoColumns cols;
        const CPaneBitmap* pBmp = m_doc.GetPaneBitmap(nPane);
        if (!pBmp || !pBmp->HasBits() || !EchoColumnsOf(nPane, cols))
            continue;
        CEchoColumns& shown = m_aEchoShown[nPane];
        auto addColumns = [&](int x0, int x1) {
            if (x0 <= x1)
                rgnDirty += PaneColumnsPlace(m_doc, xf, nPane, x0, x1);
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
}

void CTavroView::scrollContentsBy(int dx, int dy)
{
    QAbstractScrollArea::scrollContentsBy(dx, dy);
    emit TransformChanged();
    UpdatePixelReadout();
}
