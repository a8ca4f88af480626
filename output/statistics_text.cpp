/*
 * Measures the panes a document shows and lays the numbers out as rows of text. GatherStatistics
 * reads the document once; the header and row functions then work from its results, and
 * StatisticsText joins them into one tab-separated text. Each header function must keep the column
 * order of its row function.
 */
#include "output/statistics_text.h"

#include "doc/image_document.h"
#include "view/grid_renderer.h"

#include <QCoreApplication>

#include <cmath>

namespace {
QString Fixed(double d)
{
    // QString::number ignores the locale, so the decimal point is "." in every language.
    return QString::number(d, 'f', 2);
}

QString Tr(const char* pszText)
{
    // The context must be the "Tavro" of the marks, or the lookup fails and the source text comes
    // back.
    return QCoreApplication::translate("Tavro", pszText);
}
} // namespace

QList<CShownPaneStatistics> GatherStatistics(const CTavroDoc& doc)
{
    QList<CShownPaneStatistics> panes;
    const CPaneBitmap* pPicture = doc.GetPaneBitmap(0);
    for (int nPane = 0; nPane < 4; ++nPane) {
        const CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
        if (!doc.GetCaption(nPane) || !pBmp || !pBmp->HasBits())
            continue;
        CShownPaneStatistics pane;
        pane.nPane = nPane;
        pane.strCaption = PaneCaptionText(doc, nPane);
        pane.stats = ComputePaneStatistics(*pBmp);
        // Pane 0 is the reference and keeps bPsnr false. Every later pane is compared, charts too,
        // unlike in the lab report.
        if (nPane > 0 && pPicture && pPicture->HasBits()) {
            pane.dPsnr = GreyPsnr(*pBmp, *pPicture);
            // NaN means the two could not be compared, so the row shows "-" for it.
            pane.bPsnr = !std::isnan(pane.dPsnr);
        }
        panes.append(pane);
    }
    return panes;
}

QStringList StatisticsHeader()
{
    return {Tr(QT_TRANSLATE_NOOP("Tavro", "窗格")),   Tr(QT_TRANSLATE_NOOP("Tavro", "标题")),
            Tr(QT_TRANSLATE_NOOP("Tavro", "最小")),   Tr(QT_TRANSLATE_NOOP("Tavro", "最大")),
            Tr(QT_TRANSLATE_NOOP("Tavro", "均值")),   Tr(QT_TRANSLATE_NOOP("Tavro", "标准差")),
            Tr(QT_TRANSLATE_NOOP("Tavro", "灰度级数")), QStringLiteral("PSNR (dB)")};
}

QStringList StatisticsRow(const CShownPaneStatistics& pane)
{
    const CPaneStatistics& s = pane.stats;
    // The picture against itself has no PSNR to give; a pane equal to it an infinite one.
    const QString strPsnr = !pane.bPsnr                ? QStringLiteral("-")
                            : std::isinf(pane.dPsnr) ? QStringLiteral("∞")
                                                     : Fixed(pane.dPsnr);
    return {QString::number(pane.nPane), pane.strCaption, QString::number(s.nMin), QString::number(s.nMax),
            Fixed(s.dMean), Fixed(s.dStdDev), QString::number(s.nLevels), strPsnr};
}

QStringList HistogramHeader()
{
    return {Tr(QT_TRANSLATE_NOOP("Tavro", "灰度级")), Tr(QT_TRANSLATE_NOOP("Tavro", "像素数")),
            Tr(QT_TRANSLATE_NOOP("Tavro", "累计 %"))};
}

// v must lie in 0 to 255, as it indexes the counts unchecked.
QStringList HistogramRow(const CPaneStatistics& stats, int v, std::int64_t nUpTo)
{
    // With 4 pixels, 3 of them at levels up to v, this gives 75.00. A pane without pixels gives
    // 0.00 instead of a division by zero.
    const double dPercent = stats.nPixels > 0 ? 100.0 * double(nUpTo) / double(stats.nPixels) : 0.0;
    return {QString::number(v), QString::number(stats.anCount[std::size_t(v)]), Fixed(dPercent)};
}

QString StatisticsText(const QList<CShownPaneStatistics>& panes)
{
    const QString strTab = QStringLiteral("\t");
    QStringList lines;
    lines << StatisticsHeader().join(strTab);
    for (const CShownPaneStatistics& pane : panes)
        lines << StatisticsRow(pane).join(strTab);
    for (const CShownPaneStatistics& pane : panes) {
        // The empty string makes a blank line that parts this histogram from what stands above it.
        lines << QString() << Tr(QT_TRANSLATE_NOOP("Tavro", "窗格 %1 的直方图（灰度级取红色分量）")).arg(pane.nPane)
              << HistogramHeader().join(strTab);
        // Starts again for each pane, or the percentages would carry over from the one before.
        std::int64_t nUpTo = 0;
        for (int v = 0; v < 256; ++v) {
            // Added before the row is made, so that level v counts itself: counts of 2, 1 and 1
            // give 50.00, 75.00 and 100.00.
            nUpTo += pane.stats.anCount[std::size_t(v)];
            lines << HistogramRow(pane.stats, v, nUpTo).join(strTab);
        }
    }
    // Joined, not ended, by line breaks: the text has none after its last row.
    return lines.join(QLatin1Char('\n'));
}
