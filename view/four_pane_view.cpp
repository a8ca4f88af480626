#include "view/four_pane_view.h"

#include "doc/image_document.h"
#include "view/grid_renderer.h"
#include "view/pixel_readout.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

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
    QSize sizeTotal(0, 0);
    if (const CPaneBitmap* pBmp = m_doc.GetPaneBitmap(0)) {
        strText = QStringLiteral("\t%1 x %2, %3 bpp")
                      .arg(pBmp->Width())
                      .arg(pBmp->Height())
                      .arg(CPaneBitmap::BitsPerPixel());
        sizeTotal = QSize(2 * pBmp->Width(), 2 * pBmp->Height());
    }
    emit ShowImageInfo(strText);
    SetScrollSizes(sizeTotal);
    // A new picture is seen from its top-left corner, and the arrow and page keys scroll it at once.
    ScrollToPosition(QPoint(0, 0));
    setFocus(Qt::OtherFocusReason);
    viewport()->update();
    UpdatePixelReadout();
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
void CTavroView::UpdatePixelReadout()
{
    const QString strText =
        m_bPointerInside ? PixelReadoutText(m_doc, m_ptPointer + GetScrollPosition()) : QString();
    if (strText == m_strReadout)
        return;
    m_strReadout = strText;
    emit PixelReadout(strText);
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
}

void CTavroView::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(viewport());
    const QPoint ptScroll = GetScrollPosition();
    painter.translate(-ptScroll);
    const QRegion rgnExposed = pEvent->region().translated(ptScroll);
    DrawGrid(painter, m_doc, rgnExposed);

    if (!IsEchoing())
        return;
    // While a command runs, the columns it has written show from the bitmaps, over whatever
    // the pane showed before and also in panes that are not drawn yet.
    for (int nPane = 0; nPane < 4; ++nPane) {
        const CEchoColumns& cols = m_aEchoShown[nPane];
        if (cols.xLast < cols.xFirst)
            continue;
        const QRect rcPane = PaneRect(m_doc, nPane);
        const QRect rcCols(rcPane.left() + cols.xFirst, rcPane.top(), cols.xLast - cols.xFirst + 1,
                           rcPane.height());
        const QRect rcPart = rgnExposed.intersected(rcCols).boundingRect();
        if (!rcPart.isEmpty())
            DrawPanePart(painter, m_doc, nPane, rcPart.translated(-rcPane.topLeft()));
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
    const QPoint ptScroll = GetScrollPosition();
    QRegion rgnDirty;
    for (int nPane = 0; nPane < 4; ++nPane) {
        CEchoColumns cols;
        const CPaneBitmap* pBmp = m_doc.GetPaneBitmap(nPane);
        if (!pBmp || !pBmp->HasBits() || !EchoColumnsOf(nPane, cols))
            continue;
        CEchoColumns& shown = m_aEchoShown[nPane];
        const QRect rcPane = PaneRect(m_doc, nPane);
        auto addColumns = [&](int x0, int x1) {
            if (x0 <= x1)
                rgnDirty += QRect(rcPane.left() + x0, rcPane.top(), x1 - x0 + 1, rcPane.height());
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
    rgnDirty = rgnDirty.translated(-ptScroll) & viewport()->rect();
    if (!rgnDirty.isEmpty())
        viewport()->repaint(rgnDirty);
}

void CTavroView::OnInvalidate()
{
    for (CEchoColumns& cols : m_aEchoShown)
        cols = CEchoColumns();
    viewport()->update();
    UpdatePixelReadout();
}

void CTavroView::scrollContentsBy(int dx, int dy)
{
    QAbstractScrollArea::scrollContentsBy(dx, dy);
    UpdatePixelReadout();
}
