// CStatisticsPanel: the dock window "统计" (closed at start). For every pane shown: min, max,
// mean, standard deviation, the number of distinct levels and, for a result pane, its PSNR
// against the picture; below, the histogram of a chosen pane as a table of level, count and
// cumulative percentage. It follows the panes: the frame tells it when they changed, and it
// works only while it is open.
#pragma once

#include "output/statistics_text.h"

#include <QDockWidget>

class CTavroDoc;
class QComboBox;
class QLabel;
class QTableWidget;

class CStatisticsPanel : public QDockWidget
{
    Q_OBJECT

public:
    CStatisticsPanel(const CTavroDoc& doc, QWidget* pParent);

    // The panes may have changed: shown again now if the panel is open, else when it opens.
    void PanesChanged();

    // The tables, for the tests.
    QTableWidget* SummaryTable() const { return m_pSummary; }
    QTableWidget* HistogramTable() const { return m_pHistogram; }
    QComboBox* PaneList() const { return m_pPaneList; }

protected:
    void showEvent(QShowEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;

private:
    void Refresh();
    void ShowHistogram();
    void RetranslateUi();

    const CTavroDoc& m_doc;
    QList<CShownPaneStatistics> m_panes;
    bool m_bStale = true;
    QLabel* m_pNone = nullptr;
    QTableWidget* m_pSummary = nullptr;
    QLabel* m_pHistogramLabel = nullptr;
    QComboBox* m_pPaneList = nullptr;
    QTableWidget* m_pHistogram = nullptr;
};
