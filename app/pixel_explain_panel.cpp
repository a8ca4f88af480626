/*
 * Explains one chosen pixel in a dock window and draws the source levels and weights as cells. The
 * view's PixelChosen signal leads to ExplainAt, which has the session explained, fills the
 * heading, the grids and the steps from the result, and sends the outlines back to the view. The
 * result stays in m_expl, so that Refresh can explain the same pane and coordinates again after
 * the panes or the language change. ShowHint is the empty state, entered at the start and whenever
 * the pixel is out of range.
 */
#include "app/pixel_explain_panel.h"

#include "app/ui_font.h"

#include "doc/image_document.h"
#include "lang/res_string.h"
#include "view/four_pane_view.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The grids' titles take one row of cells above them.
constexpr int kTitleLines = 1;
} // namespace

// --- The grids ---------------------------------------------------------------------------------

CExplainGridWidget::CExplainGridWidget(QWidget* pParent) : QWidget(pParent)
{
    setFont(CjkUiFont(9));
}

void CExplainGridWidget::SetExplanation(const CPixelExplanation& expl)
{
    // Copies are kept because painting comes later, when the caller's explanation may be gone:
    // CPracticePanel passes a local one.
    m_grid = expl.grid;
    m_weights = expl.weights;
    // The size hint follows the grid, so the layout has to ask for it again; update() alone would
    // repaint at the old size.
    updateGeometry();
    update();
}

// The side of the square cells, shared by sizeHint and paintEvent so that the drawing fits the
// room asked for. With text 34 pixels wide and a font 15 high it is max(34 + 6, 30) = 40.
int CExplainGridWidget::CellSize() const
{
    // Room for "-0.225" or "255" in the widget's font.
    return std::max(fontMetrics().horizontalAdvance(QStringLiteral("-0.225")) + 6, 2 * fontMetrics().height());
}

QSize CExplainGridWidget::sizeHint() const
{
    // With nothing to show the widget takes no room, which leaves the panel to the hint.
    if (m_grid.IsEmpty())
        return QSize(0, 0);
    const int c = CellSize();
    const int nBlocks = 1 + int(m_weights.size());
    // One block for the source and one for each set of weights, with half a cell between blocks.
    // For a 3 x 3 grid with one set and c = 40 this gives 2 * 3 * 40 + 20 + 2 = 262 wide and (3 +
    // 1) * 40 + 2 = 162 high. The 2 spare pixels hold the last cells' right and bottom lines,
    // which drawRect puts just outside the rectangle.
    const int cx = nBlocks * m_grid.nCols * c + (nBlocks - 1) * c / 2 + 2;
    const int cy = (m_grid.nRows + kTitleLines) * c + 2;
    return QSize(cx, cy);
}

void CExplainGridWidget::paintEvent(QPaintEvent*)
{
    if (m_grid.IsEmpty())
        return;
    QPainter painter(this);
    const int c = CellSize();
    const int yTop = kTitleLines * c;
    const QColor colorLine(160, 160, 160);
    // The source levels: each cell in its own grey, the anchor outlined in red.
    painter.drawText(QRect(0, 0, m_grid.nCols * c, c), Qt::AlignLeft | Qt::AlignVCenter,
                     ResString(IDS_EXPLAIN_SOURCE) +
                         QStringLiteral(" (%1, %2)").arg(m_grid.nLeft).arg(m_grid.nTop));
    for (int r = 0; r < m_grid.nRows; ++r) {
        for (int col = 0; col < m_grid.nCols; ++col) {
            const QRect rc(col * c, yTop + r * c, c, c);
            // A cell outside the window's shape has no level to show, so it gets the background
            // colour and no number.
            if (!m_grid.Used(col, r)) {
                painter.fillRect(rc, palette().color(QPalette::Window));
                painter.setPen(colorLine);
                painter.drawRect(rc);
                continue;
            }
            const int L = m_grid.Level(col, r);
            painter.fillRect(rc, QColor(L, L, L));
            painter.setPen(colorLine);
            painter.drawRect(rc);
            // The number must stand out from its own grey: white up to 127, black from 128.
            painter.setPen(L < 128 ? Qt::white : Qt::black);
            painter.drawText(rc, Qt::AlignCenter, QString::number(L));
        }
    }
    // A negative column or row means there is no anchor to mark. The outline comes after all the
    // cells, as a neighbour's fill or line would cover part of it.
    if (m_grid.nAnchorCol >= 0 && m_grid.nAnchorRow >= 0) {
        painter.setPen(QPen(QColor(255, 0, 0), 2));
        // Moved in by 1 and made 2 smaller, so that the pen, 2 pixels wide, stays on the anchor's
        // own cell.
        painter.drawRect(QRect(m_grid.nAnchorCol * c + 1, yTop + m_grid.nAnchorRow * c + 1, c - 2, c - 2));
    }
    // The weights, in the window's shape, beside it.
    int xLeft = m_grid.nCols * c + c / 2;
    for (const CExplainWeights& weights : m_weights) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(xLeft, 0, m_grid.nCols * c, c), Qt::AlignLeft | Qt::AlignVCenter, weights.strTitle);
        for (int r = 0; r < m_grid.nRows; ++r) {
            for (int col = 0; col < m_grid.nCols; ++col) {
                const QRect rc(xLeft + col * c, yTop + r * c, c, c);
                painter.fillRect(rc, palette().color(QPalette::Base));
                painter.setPen(colorLine);
                painter.drawRect(rc);
                painter.setPen(palette().color(QPalette::Text));
                // The weights are stored row by row with the grid's column count: in a grid of 3
                // columns, row 1, column 2 is entry 5. value() gives an empty text past the end,
                // so a short list leaves blank cells.
                painter.drawText(rc, Qt::AlignCenter, weights.astrWeight.value(r * m_grid.nCols + col));
            }
        }
        xLeft += m_grid.nCols * c + c / 2;
    }
}

// --- The panel ---------------------------------------------------------------------------------

CPixelExplainPanel::CPixelExplainPanel(CTavroDoc& doc, CTavroView& view, QWidget* pParent)
    : QDockWidget(ResString(IDS_EXPLAIN_TITLE), pParent), m_doc(doc), m_view(view)
{
    setObjectName(QStringLiteral("PixelExplainPanel"));
    auto* pBody = new QWidget(this);
    auto* pLayout = new QVBoxLayout(pBody);
    m_pTitle = new QLabel(pBody);
    m_pTitle->setWordWrap(true);
    m_pTitle->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pTitle->setFont(CjkUiFont(9));
    pLayout->addWidget(m_pTitle);

    // The grids take the room they need (a 9 x 9 median window, or a window with two
    // templates beside it, at most); the steps below get the rest.
    m_pGrid = new CExplainGridWidget(pBody);
    // Fixed in both directions, the grid gets exactly its sizeHint and is neither stretched nor
    // squeezed with the panel.
    m_pGrid->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pLayout->addWidget(m_pGrid, 0, Qt::AlignLeft);

    m_pSteps = new QPlainTextEdit(pBody);
    m_pSteps->setReadOnly(true);
    // Long steps wrap at the panel's edge instead of running out of sight.
    m_pSteps->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_pSteps->setFont(CjkUiFont(9));
    pLayout->addWidget(m_pSteps, 1);
    setWidget(pBody);

    connect(this, &QDockWidget::visibilityChanged, this, &CPixelExplainPanel::OnShown);
    connect(&m_view, &CTavroView::PixelChosen, this, &CPixelExplainPanel::ExplainAt);
    connect(&m_view, &CTavroView::PanesChanged, this, &CPixelExplainPanel::Refresh);
    // Comes last because it writes to the title, the grid and the steps, which must exist by now.
    ShowHint();
}

void CPixelExplainPanel::changeEvent(QEvent* pEvent)
{
    // Another language: the title, and what is shown, in it.
    if (pEvent->type() == QEvent::LanguageChange) {
        setWindowTitle(ResString(IDS_EXPLAIN_TITLE));
        // The heading and the steps are finished texts, so they are made again by explaining the
        // pixel again.
        Refresh();
    }
    QDockWidget::changeEvent(pEvent);
}

void CPixelExplainPanel::OnShown(bool bVisible)
{
    // Shown, the view reports the pixels chosen; hidden (or tabbed away), it does nothing extra.
    m_view.SetChoosingPixels(bVisible);
    if (bVisible)
        Refresh();
}

// Forgets the pixel as well as clearing the panel: with m_bExplained false, later refreshes come
// back here until another pixel is explained.
void CPixelExplainPanel::ShowHint()
{
    m_bExplained = false;
    m_expl = CPixelExplanation();
    m_pTitle->setText(ResString(IDS_EXPLAIN_HINT));
    m_pGrid->SetExplanation(m_expl);
    m_pSteps->clear();
    m_view.SetMarks(CTavroView::CMarks());
}

void CPixelExplainPanel::ExplainAt(int nPane, int x, int y)
{
    // -1 stands for "no earlier command to name"; the chain line below is added only when the call
    // sets an index from 0 up.
    int nCommand = -1, nCommands = 0;
    m_expl = ExplainPixelOfSession(m_doc, nPane, x, y, &nCommand, &nCommands);
    // This also catches a remembered pixel that a refresh asks for after a smaller picture has
    // replaced the one it was chosen on.
    if (m_expl.status == EExplainStatus::OutOfRange) {
        ShowHint();
        return;
    }
    m_bExplained = true;
    m_pTitle->setText(ExplanationHeading(m_expl));
    m_pGrid->SetExplanation(m_expl);
    QString strBody = ExplanationBody(m_expl);
    // A pixel the command leaves alone: what it keeps, as --explain's result line says.
    if (m_expl.status == EExplainStatus::NotWritten)
        strBody += QLatin1Char('\n') + QCoreApplication::translate("Tavro", "此像素保留的颜色：%1")
                                            .arg(QStringLiteral("RGB(%1, %2, %3)")
                                                     .arg(GetRValue(m_expl.color))
                                                     .arg(GetGValue(m_expl.color))
                                                     .arg(GetBValue(m_expl.color)));
    // Explained by an earlier command than the pane's last: say which.
    if (nCommand >= 0)
        strBody += QLatin1Char('\n') + ExplanationChainLine(nCommand, nCommands);
    m_pSteps->setPlainText(strBody);

    CTavroView::CMarks marks;
    marks.bShown = true;
    marks.ptPixel = QPoint(x, y);
    marks.rcSource = m_expl.rcSource;
    marks.aptSource = m_expl.aptSource;
    m_view.SetMarks(marks);
}

void CPixelExplainPanel::Refresh()
{
    // The pane and coordinates are passed by value, so ExplainAt can overwrite m_expl while it
    // works.
    if (m_bExplained)
        ExplainAt(m_expl.nPane, m_expl.x, m_expl.y);
    else
        ShowHint();
}

QString CPixelExplainPanel::Text() const
{
    return m_pTitle->text() + QLatin1Char('\n') + m_pSteps->toPlainText();
}
