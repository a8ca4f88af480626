/*
 * Shows statistics of the document's panes in two tables and does the work only while the panel is
 * visible. A change of panes or language sets m_bStale; Refresh then runs at once if the panel
 * shows, otherwise from showEvent. Refresh gathers m_panes anew, fills the summary and the pane
 * list from it, and ends with ShowHistogram, which also runs alone when another pane is chosen.
 * The pane list and m_panes keep the same order, so the list's index selects the statistics.
 */
#include "app/statistics_panel.h"

#include "app/ui_font.h"
#include "lang/res_string.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The table must already have its row and column counts set; setItem takes ownership of the item
// and replaces the one in that cell.
void FillRow(QTableWidget* pTable, int nRow, const QStringList& cells)
{
    for (int nColumn = 0; nColumn < cells.size(); ++nColumn) {
        auto* pItem = new QTableWidgetItem(cells[nColumn]);
        // Numbers line up on the right, the caption on the left.
        pItem->setTextAlignment(nColumn == 1 && cells.size() > 3 ? Qt::AlignLeft | Qt::AlignVCenter
                                                                : Qt::AlignRight | Qt::AlignVCenter);
        pTable->setItem(nRow, nColumn, pItem);
    }
}

QTableWidget* NewTable(QWidget* pParent)
{
    auto* pTable = new QTableWidget(pParent);
    pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    pTable->verticalHeader()->hide();
    // Set before the row height below, which is measured from this font.
    pTable->setFont(CjkUiFont(9));
    // Rows as tall as a line of the table's text, so that a histogram shows many at once.
    pTable->verticalHeader()->setDefaultSectionSize(pTable->fontMetrics().height() + 4);
    return pTable;
}
} // namespace

// Only a reference to the document is kept, so it must outlive the panel.
CStatisticsPanel::CStatisticsPanel(const CTavroDoc& doc, QWidget* pParent)
    : QDockWidget(ResString(IDS_STATS_TITLE), pParent), m_doc(doc)
{
    // QMainWindow saves and restores a dock's place by its object name, so this must stay the same
    // in every language.
    setObjectName(QStringLiteral("StatisticsPanel"));
    auto* pBody = new QWidget(this);
    auto* pLayout = new QVBoxLayout(pBody);
    m_pNone = new QLabel(pBody);
    m_pNone->setWordWrap(true);
    pLayout->addWidget(m_pNone);
    m_pSummary = NewTable(pBody);
    pLayout->addWidget(m_pSummary);
    auto* pRow = new QHBoxLayout;
    m_pHistogramLabel = new QLabel(pBody);
    pRow->addWidget(m_pHistogramLabel);
    m_pPaneList = new QComboBox(pBody);
    pRow->addWidget(m_pPaneList, 1);
    pLayout->addLayout(pRow);
    m_pHistogram = NewTable(pBody);
    pLayout->addWidget(m_pHistogram, 1);
    setWidget(pBody);
    connect(m_pPaneList, &QComboBox::currentIndexChanged, this, &CStatisticsPanel::ShowHistogram);
    RetranslateUi();
}

void CStatisticsPanel::RetranslateUi()
{
    setWindowTitle(ResString(IDS_STATS_TITLE));
    m_pNone->setText(ResString(IDS_STATS_NONE));
    m_pHistogramLabel->setText(ResString(IDS_STATS_HISTOGRAM));
    // The tables' headings are set in Refresh, so a new language needs the tables filled again,
    // not just these labels.
    m_bStale = true;
    if (isVisible())
        Refresh();
}

void CStatisticsPanel::changeEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDockWidget::changeEvent(pEvent);
}

void CStatisticsPanel::showEvent(QShowEvent* pEvent)
{
    QDockWidget::showEvent(pEvent);
    if (m_bStale)
        Refresh();
}

void CStatisticsPanel::PanesChanged()
{
    m_bStale = true;
    if (isVisible())
        Refresh();
}

void CStatisticsPanel::Refresh()
{
    // Cleared here, so that showing the panel again without a change does not gather everything a
    // second time.
    m_bStale = false;
    m_panes = GatherStatistics(m_doc);
    m_pNone->setVisible(m_panes.isEmpty());

    const QStringList header = StatisticsHeader();
    // clear() removes the headings along with the cells, so the labels have to be set again after
    // it.
    m_pSummary->clear();
    m_pSummary->setColumnCount(int(header.size()));
    m_pSummary->setHorizontalHeaderLabels(header);
    m_pSummary->setRowCount(int(m_panes.size()));
    for (int i = 0; i < m_panes.size(); ++i)
        FillRow(m_pSummary, i, StatisticsRow(m_panes[i]));
    m_pSummary->resizeColumnsToContents();

    // The pane whose histogram shows stays chosen while it is still there.
    const int nChosen = m_pPaneList->currentData().isValid() ? m_pPaneList->currentData().toInt() : 0;
    // Clearing and refilling the list would emit currentIndexChanged and run ShowHistogram on a
    // half-filled list. Blocked, it needs the one explicit call at the end.
    const QSignalBlocker block(m_pPaneList);
    m_pPaneList->clear();
    for (const CShownPaneStatistics& pane : m_panes)
        m_pPaneList->addItem(QStringLiteral("%1  %2").arg(pane.nPane).arg(pane.strCaption), pane.nPane);
    const int nIndex = m_pPaneList->findData(nChosen);
    m_pPaneList->setCurrentIndex(nIndex >= 0 ? nIndex : 0);
    ShowHistogram();
}

void CStatisticsPanel::ShowHistogram()
{
    const QStringList header = HistogramHeader();
    m_pHistogram->clear();
    m_pHistogram->setColumnCount(int(header.size()));
    m_pHistogram->setHorizontalHeaderLabels(header);
    const int nIndex = m_pPaneList->currentIndex();
    // With no panes the combo box's index stays -1, and the table is left with its headings only.
    if (nIndex < 0 || nIndex >= m_panes.size()) {
        m_pHistogram->setRowCount(0);
        return;
    }
    const CPaneStatistics& stats = m_panes[nIndex].stats;
    m_pHistogram->setRowCount(256);
    std::int64_t nUpTo = 0;
    for (int v = 0; v < 256; ++v) {
        // Level v is added before its row is made, so the running total includes it: counts 5, 0,
        // 3 give 5, 5, 8.
        nUpTo += stats.anCount[std::size_t(v)];
        FillRow(m_pHistogram, v, HistogramRow(stats, v, nUpTo));
    }
    m_pHistogram->resizeColumnsToContents();
}
