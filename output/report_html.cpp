/*
 * Builds a lab report as HTML text and sends it to a QIODevice in pieces. Begin writes the head,
 * the student's table and the contents; Section writes one command with its picture, statistics
 * and questions; Finish writes the answers and closes the page. The call list kept by Begin
 * decides where a menu group opens and closes, in the contents and among the sections alike, so
 * the sections must come once each, in the order of that list. The answers gather in a string from
 * section to section, because they belong after the last one.
 */
#include "output/report_html.h"

#include "lang/language.h"
#include "output/report_words.h"

#include <QIODevice>


namespace {
// The report's own words; the commands' names and notes come from their tables.
constexpr const char* kTitle = QT_TRANSLATE_NOOP("Tavro", "实验报告：%1");

// Double quotes are replaced too, so the result can stand inside a quoted attribute, as the
// picture's alt text does, and not just between tags. Escape a text once: a second pass would show
// the entities themselves.
QString Escaped(const QString& strText)
{
    return strText.toHtmlEscaped();
}

// Turns a zero-based index into a one-based id: 0 gives cmd-1. The contents link to it and Section
// sets it, so a section's nIndex must be its place in the call list.
QString SectionAnchor(int nSection)
{
    return QStringLiteral("cmd-%1").arg(nSection + 1);
}

// The page's look on screen and on paper: A4, one command to a page, pictures never wider
// than the page nor cut at its foot.
constexpr const char* kStyle = R"(
@page { size: A4; margin: 12mm; }
body { font-family: "Noto Sans CJK SC", "WenQuanYi Micro Hei", "Microsoft YaHei", sans-serif;
       max-width: 1640px; margin: 0 auto; padding: 1em; color: #222; line-height: 1.5; }
h1 { font-size: 1.6em; margin-bottom: 0.2em; }
.picture { color: #555; margin-top: 0; }
table.student th { text-align: left; padding-right: 1em; }
nav ol { padding-left: 1.5em; }
nav > ol > li { margin-top: 0.4em; font-weight: bold; }
nav > ol > li > ol { font-weight: normal; }
section.menu > h2 { border-bottom: 2px solid #c00; padding-bottom: 0.1em; margin-top: 2em; }
section.command { margin: 1.5em 0 2.5em; }
section.command h3 { margin-bottom: 0.2em; }
.params { font-family: monospace; color: #333; }
figure { margin: 0.5em 0; }
figure img { max-width: 100%; height: auto; image-rendering: pixelated; border: 1px solid #ccc; }
figcaption ul { margin: 0.2em 0; padding-left: 1.2em; color: #333; }
table.stats, table.levels { border-collapse: collapse; font-variant-numeric: tabular-nums; }
table.stats th, table.stats td { border: 1px solid #bbb; padding: 0.1em 0.5em; text-align: right; }
table.stats td.shows { text-align: left; }
table.levels td { border: 1px solid #888; width: 2.4em; text-align: center; font-family: monospace; }
table.levels td.anchor { border: 2px solid #c00; font-weight: bold; }
table.levels td.unused { color: #bbb; }
.exercise { display: inline-block; vertical-align: top; margin: 0 1.5em 0.8em 0; }
.answer pre { font-family: "WenQuanYi Micro Hei Mono", monospace; font-size: 0.85em; white-space: pre-wrap; }
@media print {
  body { max-width: none; padding: 0; }
  nav { break-after: page; }
  section.menu > h2 { margin-top: 0; }
  section.command { break-before: page; break-inside: avoid; margin: 0; }
  section.menu > section.command:first-of-type { break-before: auto; }
  section.menu { break-before: page; }
  section.answers { break-before: page; }
  figure img { max-height: 150mm; width: auto; object-fit: contain; }
}
)";

// A window of source levels as a table, its anchor outlined.
QString LevelTable(const CExplainGrid& g)
{
    // The window's position goes into data attributes, since the cells show only levels.
    QString str = QStringLiteral("<table class=\"levels\" data-left=\"%1\" data-top=\"%2\">\n").arg(g.nLeft).arg(g.nTop);
    for (int r = 0; r < g.nRows; ++r) {
        str += QStringLiteral("<tr>");
        for (int c = 0; c < g.nCols; ++c) {
            // The anchor is tested before Used, so it keeps its outline whatever Used says of it.
            // With the anchor at column 1, row 1 of a 3 by 3 window, the fifth cell written is the
            // outlined one.
            const bool bAnchor = c == g.nAnchorCol && r == g.nAnchorRow;
            const QString strClass = bAnchor ? QStringLiteral(" class=\"anchor\"")
                                     : g.Used(c, r) ? QString()
                                                    : QStringLiteral(" class=\"unused\"");
            str += QStringLiteral("<td%1>%2</td>").arg(strClass).arg(g.Level(c, r));
        }
        str += QStringLiteral("</tr>\n");
    }
    return str + QStringLiteral("</table>\n");
}

// Holds the state of one report. Begin does not clear the gathered answers, so each report needs a
// writer of its own.
class CHtmlReportWriter final : public CReportWriter
{
public:
    explicit CHtmlReportWriter(QIODevice& device) : m_device(device) {}

    bool Begin(const CReportTitle& title) override;
    bool Section(const CReportSection& section) override;
    bool Finish() override;
    // Section embeds gridPng and does not read the drawn grid, so its sections must bring the PNG
    // bytes.
    bool WantsPng() const override { return true; }

private:
    // write returns -1 on failure and may take fewer bytes than given; both count as failure here.
    bool Write(const QByteArray& bytes) { return m_device.write(bytes) == bytes.size(); }
    // The calls are grouped by menu: a group starts where the menu changes.
    QString Group(int i) const
    {
        // An index outside the list gives an empty name instead of reading past the list.
        return i >= 0 && i < m_calls.size() ? ReportGroupName(m_calls[i].nID) : QString();
    }
    // Only neighbours are compared, so a menu that comes back later opens a second group. Menus A,
    // A, B, A start groups at 0, 2 and 3.
    bool StartsGroup(int i) const { return i == 0 || Group(i) != Group(i - 1); }
    // The counterpart of StartsGroup: A, A, B, A end groups at 1, 2 and 3. Both must use the same
    // comparison, or the opened and closed elements no longer pair up.
    bool EndsGroup(int i) const { return i == m_calls.size() - 1 || Group(i) != Group(i + 1); }

    // Held by reference: the device must outlive the writer.
    QIODevice& m_device;
    QList<CCommandCall> m_calls;
    bool m_bExercises = false;
    QString m_strAnswers;  // gathered as the sections come, written at the end
};

bool CHtmlReportWriter::Begin(const CReportTitle& title)
{
    // Must be set before the contents are built below, as StartsGroup and EndsGroup read it.
    m_calls = title.calls;
    m_bExercises = title.bExercises;
    const QString strTitle = Escaped(UiText(kTitle).arg(title.strFileName));
    // The three texts go in by a single call of arg, which does not search inserted text for
    // markers, so a file name containing %2 stays as it is. QLatin1String reads the style sheet
    // byte by byte, so that sheet must stay plain ASCII.
    QString strHead = QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\" />\n"
                                     "<meta name=\"generator\" content=\"Tavro\" />\n<title>%2</title>\n"
                                     "<style>%3</style>\n</head>\n<body>\n")
                          .arg(CurrentUiLanguage() == EUiLanguage::English ? QLatin1String("en") : QLatin1String("zh-CN"),
                               strTitle, QLatin1String(kStyle));
    strHead += QStringLiteral("<header>\n<h1>%1</h1>\n<p class=\"picture\">%2</p>\n")
                   .arg(strTitle, Escaped(UiText(kReportPictureLine)
                                              .arg(title.nWidth)
                                              .arg(title.nHeight)
                                              .arg(title.nFileBytes)
                                              .arg(title.when.toString(QStringLiteral("yyyy-MM-dd HH:mm")))));
    strHead += QStringLiteral("<table class=\"student\">\n");
    const std::pair<const char*, QString> fields[] = {{kReportStudentName, title.student.strName},
                                                      {kReportStudentNumber, title.student.strNumber},
                                                      {kReportStudentClass, title.student.strClass}};
    for (const auto& [pszLabel, strValue] : fields)
        strHead += QStringLiteral("<tr><th>%1</th><td>%2</td></tr>\n").arg(Escaped(UiText(pszLabel)), Escaped(strValue));
    strHead += QStringLiteral("</table>\n</header>\n");
    strHead += QStringLiteral("<nav>\n<h2>%1</h2>\n<ol>\n").arg(Escaped(UiText(kReportContents)));
    // Two nested lists: the outer item of a menu stays open while its commands are added and is
    // closed after the last of them. With no calls the outer list is simply empty.
    for (int i = 0; i < m_calls.size(); ++i) {
        if (StartsGroup(i))
            strHead += QStringLiteral("<li>%1<ol>\n").arg(Escaped(Group(i)));
        strHead += QStringLiteral("<li><a href=\"#%1\">%2</a></li>\n")
                       .arg(SectionAnchor(i), Escaped(ReportCommandName(m_calls[i].nID)));
        if (EndsGroup(i))
            strHead += QStringLiteral("</ol></li>\n");
    }
    strHead += QStringLiteral("</ol>\n</nav>\n<main>\n");
    return Write(strHead.toUtf8());
}

// Adds one command to the page. The element around a menu is opened by the group's first section
// and closed by its last, so a section left out at either end of a group would leave the page's
// elements unbalanced.
bool CHtmlReportWriter::Section(const CReportSection& section)
{
    const int i = section.nIndex;
    QString strText;
    if (StartsGroup(i))
        strText += QStringLiteral("<section class=\"menu\">\n<h2>%1</h2>\n").arg(Escaped(section.strGroup));
    strText += QStringLiteral("<section class=\"command\" id=\"%1\">\n<h3>%2</h3>\n")
                   .arg(SectionAnchor(i), Escaped(section.strName));
    if (!section.strNote.isEmpty())
        strText += QStringLiteral("<p class=\"note\">%1</p>\n").arg(Escaped(section.strNote));
    strText += QStringLiteral("<p class=\"params\">%1 %2</p>\n").arg(Escaped(UiText(kReportParameters)), Escaped(section.strParams));
    // From here the section is gathered as bytes: base64 is plain ASCII and long, four characters
    // for three bytes, and need not pass through a UTF-16 string. The src attribute opened here is
    // closed by the quote that begins the next text.
    QByteArray part = strText.toUtf8();
    part += "<figure><img src=\"data:image/png;base64,";
    part += section.gridPng.toBase64();
    strText = QStringLiteral("\" width=\"%1\" height=\"%2\" alt=\"%3\" />\n<figcaption><ul class=\"captions\">\n")
                  .arg(section.gridSize.width())
                  .arg(section.gridSize.height())
                  .arg(Escaped(section.strAlt));
    // The pane's number is repeated as data-pane on its caption, its statistics row and the
    // answers about it, which ties the three together.
    for (const CReportPane& pane : section.panes)
        strText += QStringLiteral("<li data-pane=\"%1\">%2</li>\n").arg(pane.nPane).arg(Escaped(PlacedPaneText(pane)));
    strText += QStringLiteral("</ul></figcaption></figure>\n");

    strText += QStringLiteral("<h4>%1</h4>\n<ul class=\"look-for\">\n").arg(Escaped(UiText(kReportLookFor)));
    for (const QString& strPoint : section.astrLookFor)
        strText += QStringLiteral("<li>%1</li>\n").arg(Escaped(strPoint));
    strText += QStringLiteral("</ul>\n");

    strText += QStringLiteral("<h4>%1</h4>\n<table class=\"stats\">\n<tr>").arg(Escaped(UiText(kReportStatistics)));
    for (const QString& strHeading : StatisticsHeadings())
        strText += QStringLiteral("<th>%1</th>").arg(Escaped(strHeading));
    strText += QStringLiteral("</tr>\n");
    for (const CReportPane& pane : section.panes) {
        const QStringList cells = StatisticsCells(pane);
        strText += QStringLiteral("<tr data-pane=\"%1\">").arg(pane.nPane);
        // Column 1 holds words and gets the class that aligns it left; the style sheet aligns the
        // other cells right.
        for (qsizetype c = 0; c < cells.size(); ++c)
            strText += QStringLiteral("<td%1>%2</td>").arg(c == 1 ? QStringLiteral(" class=\"shows\"") : QString(), Escaped(cells[c]));
        strText += QStringLiteral("</tr>\n");
    }
    strText += QStringLiteral("</table>\n");

    if (m_bExercises) {
        strText += QStringLiteral("<h4>%1</h4>\n<div class=\"exercises\">\n").arg(Escaped(UiText(kReportExercises)));
        // The heading stands even without questions, followed by a line that says there are none.
        if (section.exercises.isEmpty())
            strText += QStringLiteral("<p>%1</p>\n").arg(Escaped(UiText(kReportNoExercise)));
        for (int k = 0; k < section.exercises.size(); ++k) {
            const CReportExercise& exercise = section.exercises[k];
            // Section index 2 and question index 0 are numbered 3 and 1. The text is escaped here,
            // so the question and the answer below insert it as it is.
            const QString strNumber = Escaped(UiText(kReportExercise).arg(i + 1).arg(k + 1));
            strText += QStringLiteral("<div class=\"exercise\"><p><b>%1</b> %2</p>\n%3</div>\n")
                           .arg(strNumber, Escaped(ExerciseQuestionText(section, k)), LevelTable(exercise.window));
            const CPixelExplanation& e = exercise.expl;
            // arg fills the lowest marker left, so the order of the calls matters: six numbers
            // first, then the three texts together. Percent signs within those texts are thus not
            // taken for markers.
            m_strAnswers += QStringLiteral("<div class=\"answer\" data-pane=\"%1\" data-x=\"%2\" data-y=\"%3\" "
                                           "data-rgb=\"%4 %5 %6\">\n<h4>%7 %8</h4>\n<p>%9</p>\n")
                                .arg(e.nPane)
                                .arg(e.x)
                                .arg(e.y)
                                .arg(GetRValue(e.color))
                                .arg(GetGValue(e.color))
                                .arg(GetBValue(e.color))
                                .arg(strNumber, Escaped(section.strName),
                                     Escaped(UiText(kReportAnswer).arg(ExerciseAnswerText(exercise))));
            // The explanation has several lines; the pre element keeps its line breaks.
            m_strAnswers += QStringLiteral("<pre>%1</pre>\n</div>\n").arg(Escaped(ExplanationText(e)));
        }
        strText += QStringLiteral("</div>\n");
    }
    strText += QStringLiteral("</section>\n");
    // The command's own element is closed just above; this closes the menu's around it.
    if (EndsGroup(i))
        strText += QStringLiteral("</section>\n");
    part += strText.toUtf8();
    return Write(part);
}

// Must come after the last section, when the answers are complete. They go in through the two-text
// form of arg, so percent signs in them stay untouched.
bool CHtmlReportWriter::Finish()
{
    QString strEnd = QStringLiteral("</main>\n");
    if (m_bExercises)
        strEnd += QStringLiteral("<section class=\"answers\">\n<h2>%1</h2>\n%2</section>\n")
                      .arg(Escaped(UiText(kReportAnswers)), m_strAnswers);
    strEnd += QStringLiteral("</body>\n</html>\n");
    return Write(strEnd.toUtf8());
}
} // namespace

// The caller keeps the device and must have it open for writing; otherwise the first write, in
// Begin, returns false.
std::unique_ptr<CReportWriter> MakeHtmlReportWriter(QIODevice& device)
{
    return std::make_unique<CHtmlReportWriter>(device);
}
