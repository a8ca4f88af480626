// The statistics of the panes a document shows, as the statistics panel lays them out and
// --stats prints them: one row a pane (its caption, min, max, mean, standard deviation, the
// number of distinct levels, PSNR against the picture for a result pane) and, for every pane,
// its histogram as rows of level, count and cumulative percentage. The headings are in the
// interface's language.
#pragma once

#include "ops/pane_statistics.h"

#include <QList>
#include <QString>
#include <QStringList>

class CTavroDoc;

struct CShownPaneStatistics {
    int nPane = 0;
    QString strCaption;
    CPaneStatistics stats;
    bool bPsnr = false;  // a result pane of the picture's size
    double dPsnr = 0;    // +infinity when the pane is the picture
};

// Every pane shown (with a caption and pixels), in order.
QList<CShownPaneStatistics> GatherStatistics(const CTavroDoc& doc);

QStringList StatisticsHeader();
QStringList StatisticsRow(const CShownPaneStatistics& pane);
QStringList HistogramHeader();
// Level v's row; nUpTo counts the pixels at levels 0 .. v.
QStringList HistogramRow(const CPaneStatistics& stats, int v, std::int64_t nUpTo);

// Everything as plain text, columns parted by tabs: the rows of the panes, then each pane's
// histogram under a heading that names the pane.
QString StatisticsText(const QList<CShownPaneStatistics>& panes);
