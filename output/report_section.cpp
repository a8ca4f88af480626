/*
 * Works out one command's report section from a document on which that command has just run, and
 * words its panes, statistics and exercises for printing. MakeReportSection leads: it looks the
 * command up in the menu table, walks the four panes for captions and numbers, then draws exercise
 * pixels. The table rows and exercise texts are made from the finished section alone, so they need
 * no document. Nothing is kept between calls.
 */
#include "output/report_section.h"

#include "doc/command_values.h"
#include "doc/exercise_pixel.h"
#include "doc/image_document.h"
#include "lang/language.h"
#include "output/report_words.h"
#include "res/menu_table.h"
#include "view/grid_renderer.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {
// The strings are only marked for translation here and go through UiText at each use. Their %n
// marks are filled by number, so a translation may reorder them but must keep them all.
constexpr const char* kNoParameters = QT_TRANSLATE_NOOP("Tavro", "无");
constexpr const char* kChartOf = QT_TRANSLATE_NOOP("Tavro", "窗格 %1 的直方图");
constexpr const char* kGridAlt = QT_TRANSLATE_NOOP("Tavro", "“%1”的 2×2 窗格：%2");
constexpr const char* kPaneAlt = QT_TRANSLATE_NOOP("Tavro", "%1为%2");
constexpr const char* kPlacedPane = QT_TRANSLATE_NOOP("Tavro", "%1：%2");
constexpr const char* kAltSeparator = QT_TRANSLATE_NOOP("Tavro", "；");
constexpr const char* kQuestion = QT_TRANSLATE_NOOP("Tavro", "窗格 %1 (%2, %3) 的值是多少？参数：%4");
constexpr const char* kGrayAnswer = QT_TRANSLATE_NOOP("Tavro", "灰度 %1");
// Indexed by pane number: 0 and 1 are the top row, 2 and 3 the bottom one.
constexpr const char* kPlaces[4] = {QT_TRANSLATE_NOOP("Tavro", "左上"), QT_TRANSLATE_NOOP("Tavro", "右上"),
                                    QT_TRANSLATE_NOOP("Tavro", "左下"), QT_TRANSLATE_NOOP("Tavro", "右下")};

struct CMenuPlace {
    const CMenuEntry* pPopup = nullptr;
    const CMenuEntry* pItem = nullptr;
};

// Popups and items stand in one flat list, so an item belongs to the last popup met before it. The
// first match wins; an unknown nID gives two nulls.
CMenuPlace FindMenuPlace(UINT nID)
{
    const CMenuEntry* pPopup = nullptr;
    for (const CMenuEntry& entry : MainMenu()) {
        if (entry.kind == EMenuEntryKind::Popup)
            pPopup = &entry;
        else if (entry.kind == EMenuEntryKind::Item && entry.nID == nID)
            return {pPopup, &entry};
    }
    return {};
}

QString MenuName(const CMenuEntry* pEntry)
{
    // A null entry is not dereferenced, so a failed lookup can be passed straight in.
    return PlainMenuText(UiText(pEntry ? pEntry->pszText : ""));
}

// A chart is a drawing, not a processed picture, so MakeReportSection gives it no PSNR.
bool IsChart(const CStepDesc* pStep)
{
    return pStep && (pStep->worker == EWorker::PlotHistogram || pStep->worker == EWorker::FindCornerLines);
}

// What a pane shows in words: its caption, or for a chart drawn without one, whose chart it is.
QString PaneShows(const CTavroDoc& doc, const CCommandDesc& cmd, int nPane)
{
    // Trimmed, so that a caption of blanks alone counts as having no words.
    const QString strCaption = PaneCaptionText(doc, nPane).trimmed();
    if (!strCaption.isEmpty())
        return strCaption;
    const CStepDesc* pStep = cmd.StepFilling(nPane);
    // The histogram is named after the pane two places back: pane 2 gives "窗格 0 的直方图", pane 3
    // gives "窗格 1 的直方图". A corner-line chart without a caption falls through to the empty text.
    if (pStep && pStep->worker == EWorker::PlotHistogram)
        return UiText(kChartOf).arg(nPane - 2);
    return QString();
}
} // namespace

QString ReportGroupName(UINT nID)
{
    return MenuName(FindMenuPlace(nID).pPopup);
}

QString ReportCommandName(UINT nID)
{
    return MenuName(FindMenuPlace(nID).pItem);
}

QString PanePlaceText(int nPane)
{
    return nPane >= 0 && nPane < 4 ? UiText(kPlaces[nPane]) : QString();
}

QString PlacedPaneText(const CReportPane& pane)
{
    // Both texts go into one arg call, so a "%2" inside a caption is printed as it stands, not
    // filled.
    return UiText(kPlacedPane).arg(PanePlaceText(pane.nPane), pane.strShows);
}

CReportSection MakeReportSection(const CTavroDoc& doc, const CCommandCall& call, int nIndex, int nExercises,
                                 quint64 nSeed)
{
    // The result is used unchecked: call.nID must be a command that FindCommandDesc knows.
    const CCommandDesc& cmd = *FindCommandDesc(call.nID);
    CReportSection section;
    section.nIndex = nIndex;
    section.call = call;
    section.strGroup = ReportGroupName(call.nID);
    section.strName = ReportCommandName(call.nID);
    if (cmd.pszNote)
        section.strNote = UiText(cmd.pszNote);
    section.strParams = cmd.ParamCount() > 0 ? ParamTokens(cmd, call.values) : UiText(kNoParameters);
    for (int i = 0; i < cmd.LookForCount(); ++i)
        section.astrLookFor.append(UiText(cmd.apszLookFor[i]));

    // The panes as the grid shows them: those with a caption (a blank one draws the pane
    // without words).
    const CPaneBitmap* pPicture = doc.GetPaneBitmap(0);
    QStringList astrAlt;
    for (int nPane = 0; nPane < 4; ++nPane) {
        const CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
        // A null caption means the pane is not shown. A blank one passes, and PaneShows then finds
        // the words for it.
        if (!doc.GetCaption(nPane) || !pBmp || !pBmp->HasBits())
            continue;
        CReportPane pane;
        pane.nPane = nPane;
        pane.strShows = PaneShows(doc, cmd, nPane);
        pane.stats = ComputePaneStatistics(*pBmp);
        const CStepDesc* pStep = cmd.StepFilling(nPane);
        // NaN stands for "no PSNR" and is what HasPsnr tests for. It is given to the picture
        // itself, to charts and to panes no step filled.
        pane.dPsnr = nPane != 0 && pStep && !IsChart(pStep) && pPicture ? GreyPsnr(*pPicture, *pBmp)
                                                                          : std::numeric_limits<double>::quiet_NaN();
        astrAlt.append(UiText(kPaneAlt).arg(PanePlaceText(nPane), pane.strShows));
        section.panes.append(pane);
    }
    section.strAlt = UiText(kGridAlt).arg(section.strName, astrAlt.join(UiText(kAltSeparator)));

    // Seeded from nSeed and nIndex alone, so the number of pixels drawn for other sections does
    // not change this one's.
    CExerciseRandom random(ExerciseSeed(nSeed, nIndex));
    std::vector<CPixelExplanation> asked;
    for (int k = 0; k < nExercises; ++k) {
        CPixelExplanation expl;
        // Each pick is shown the pixels already asked. The first failure ends the loop, so a
        // section may hold fewer than nExercises, or none.
        if (!PickExercisePixel(doc, cmd, random, asked, expl))
            break;
        asked.push_back(expl);
        section.exercises.append({expl, ExerciseWindow(doc, expl)});
    }
    return section;
}

QStringList StatisticsHeadings()
{
    // The order must match StatisticsCells, and the count kStatisticsColumns.
    QStringList headings;
    for (const char* psz : {kReportPaneColumn, kReportShowsColumn, kReportMinColumn, kReportMaxColumn, kReportMeanColumn,
                            kReportStdDevColumn, kReportLevelsColumn, kReportPsnrColumn})
        headings.append(UiText(psz));
    return headings;
}

QStringList StatisticsCells(const CReportPane& pane)
{
    // The C locale keeps the decimal point a "." in every interface language: 127.5 becomes
    // "127.50".
    const auto number = [](double d) { return QLocale::c().toString(d, 'f', 2); };
    const CPaneStatistics& s = pane.stats;
    // NaN is tested first, or it would be printed as a number. An infinite PSNR means no
    // difference from the picture and is put in words.
    const QString strPsnr = !pane.HasPsnr() ? QString() : std::isinf(pane.dPsnr) ? UiText(kReportSame) : number(pane.dPsnr);
    return {QString::number(pane.nPane), pane.strShows, QString::number(s.nMin), QString::number(s.nMax),
            number(s.dMean), number(s.dStdDev), QString::number(s.nLevels), strPsnr};
}

QString ExerciseQuestionText(const CReportSection& section, int nExercise)
{
    const CPixelExplanation& expl = section.exercises[nExercise].expl;
    // Chained arg calls fill the lowest mark left, so the parameters go in last, where no later
    // call can touch a mark inside them.
    return UiText(kQuestion).arg(expl.nPane).arg(expl.x).arg(expl.y).arg(section.strParams);
}

QString ExerciseAnswerText(const CReportExercise& exercise)
{
    const COLORREF c = exercise.expl.color;
    // Equal channels make a grey: (87, 87, 87) gives "灰度 87", while (87, 87, 88) is written out as
    // RGB.
    if (GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c))
        return UiText(kGrayAnswer).arg(GetRValue(c));
    return QStringLiteral("RGB(%1, %2, %3)").arg(GetRValue(c)).arg(GetGValue(c)).arg(GetBValue(c));
}
