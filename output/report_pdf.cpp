/*
 * Draws a lab report as an A4 PDF with a QPainter on a QPdfWriter. Everything is placed from a
 * cursor, m_y, counted in dots from the top of the printable area: text and tables move it down, a
 * new page sets it back to 0. Begin starts the painter and draws the title page, Section gives
 * each command a page and collects the answers, and Finish draws those and ends the painter. Begin
 * must have succeeded before the others are called. Heights are measured before drawing, so the
 * measuring methods must keep to the same fonts, widths and gaps as the drawing ones.
 */
#include "output/report_pdf.h"

#include "lang/language.h"
#include "output/report_words.h"
#include "view/cjk_fonts.h"

#include <QFont>
#include <QFontMetrics>
#include <QIODevice>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
constexpr const char* kReport = QT_TRANSLATE_NOOP("Tavro", "数字图像处理实验报告");
constexpr const char* kPicture = QT_TRANSLATE_NOOP("Tavro", "图像");
constexpr const char* kDate = QT_TRANSLATE_NOOP("Tavro", "日期");

// Print resolution: the page is laid out in dots of 1/300 inch.
constexpr int kDpi = 300;
// On each side, which leaves 180 by 267 mm of an A4 page, about 2126 by 3154 dots.
constexpr double kMarginMm = 15;

// Rounds to the nearest dot: 25.4 mm give 300, 1.5 mm give 18 (17.7), 0.15 mm give 2 (1.8).
int Mm(double dMm)
{
    return int(std::lround(dMm * kDpi / 25.4));
}

// The monospaced family goes in front of the CJK ones, which stay as fallbacks for characters or
// machines without it. The size is in points, so its height in dots depends on the device; measure
// with metrics made for m_writer.
QFont ReportFont(double dPoints, bool bBold = false, bool bMono = false)
{
    QFont font;
    QStringList families = CjkFontFamilies();
    if (bMono)
        families.prepend(QStringLiteral("WenQuanYi Micro Hei Mono"));
    font.setFamilies(families);
    font.setPointSizeF(dPoints);
    font.setBold(bBold);
    return font;
}

// An answer kept as plain text from Exercises, where its question is drawn, until Finish.
struct CAnswer {
    QString strHeading;
    QString strAnswer;
    QString strExplanation;
};

// Draws one report; the page flag, the cursor and the answers run on from call to call and are not
// reset by Begin.
class CPdfReportWriter final : public CReportWriter
{
public:
    explicit CPdfReportWriter(QIODevice& device);

    bool Begin(const CReportTitle& title) override;
    bool Section(const CReportSection& section) override;
    bool Finish() override;
    // Section paints the grid image itself, so no PNG bytes are needed.
    bool WantsPng() const override { return false; }

private:
    // Width and height of the area inside the margins, in dots; drawing starts at its top left
    // corner.
    int Width() const { return m_writer.width(); }
    int Height() const { return m_writer.height(); }
    void NewPage();
    // Text from the cursor down, wrapped to the width from nLeft; the cursor goes below it.
    void Text(const QString& str, const QFont& font, int nLeft = 0, int nGapAfter = Mm(1.5));
    int TextHeight(const QString& str, const QFont& font, int nWidth) const;
    int StatsTableHeight(const CReportSection& section) const;
    void StatsTable(const CReportSection& section);
    QSize LevelTableSize(const CExplainGrid& g) const;
    void LevelTable(const CExplainGrid& g, QPoint ptAt);
    int ExercisesHeight(const CReportSection& section) const;
    void Exercises(const CReportSection& section);

    QPdfWriter m_writer;
    // Declared after m_writer so that it is destroyed before it: a painter must not outlive the
    // device it paints on. Empty until Begin.
    std::optional<QPainter> m_painter;
    // Starting the painter already opens the first page, so the first NewPage must not ask for
    // another.
    bool m_bFirstPage = true;
    int m_y = 0;
    bool m_bExercises = false;
    QList<CAnswer> m_answers;
};

CPdfReportWriter::CPdfReportWriter(QIODevice& device) : m_writer(&device)
{
    // Mm counts in dots of kDpi. At QPdfWriter's default of 1200 dots per inch, lengths from Mm
    // would come out at a quarter of their size.
    m_writer.setResolution(kDpi);
    m_writer.setCreator(QStringLiteral("Tavro"));
    m_writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
}

void CPdfReportWriter::NewPage()
{
    if (!m_bFirstPage)
        m_writer.newPage();
    m_bFirstPage = false;
    m_y = 0;
}

// Wraps as Text does, so both give the same height for the same width. The metrics are made for
// m_writer because those of the screen count in other dots.
int CPdfReportWriter::TextHeight(const QString& str, const QFont& font, int nWidth) const
{
    const QFontMetrics fm(font, &m_writer);
    return fm.boundingRect(QRect(0, 0, nWidth, Height() * 4), Qt::TextWordWrap, str).height();
}

void CPdfReportWriter::Text(const QString& str, const QFont& font, int nLeft, int nGapAfter)
{
    m_painter->setFont(font);
    // Four pages high, so that the rectangle limits the width of the text but hardly its length.
    // Text does not break pages; the caller sees to that.
    const QRect rc(nLeft, m_y, Width() - nLeft, Height() * 4);
    QRect rcDrawn;
    m_painter->drawText(rc, Qt::TextWordWrap, str, &rcDrawn);
    // QRect's bottom is the last row inside it, hence the 1. Text from 100 with a height of 50
    // ends at 149; with a gap of 18 the cursor goes to 168.
    m_y = rcDrawn.bottom() + 1 + nGapAfter;
}

bool CPdfReportWriter::Begin(const CReportTitle& title)
{
    m_bExercises = title.bExercises;
    m_writer.setTitle(UiText(kReport) + QStringLiteral(" — ") + title.strFileName);
    m_painter.emplace();
    // Fails when the writer cannot start on the device; nothing may be drawn then.
    if (!m_painter->begin(&m_writer))
        return false;
    NewPage();
    m_y = Mm(30);
    Text(UiText(kReport), ReportFont(24, true), 0, Mm(12));
    const QFont label = ReportFont(13, true), value = ReportFont(13);
    const std::pair<const char*, QString> fields[] = {
        {kReportStudentName, title.student.strName},
        {kReportStudentNumber, title.student.strNumber},
        {kReportStudentClass, title.student.strClass},
        {kDate, QLocale::c().toString(title.when.date(), QStringLiteral("yyyy-MM-dd"))},
        {kPicture, title.strFileName},
    };
    for (const auto& [pszLabel, strValue] : fields) {
        // Label and value share a line: the cursor returns to y after the label, and the value is
        // drawn 30 mm in. The next line starts below the taller of the two, as a long file name
        // may wrap.
        const int y = m_y;
        Text(UiText(pszLabel), label, 0, 0);
        const int yBelowLabel = m_y;
        m_y = y;
        Text(strValue, value, Mm(30), 0);
        m_y = std::max(m_y, yBelowLabel) + Mm(2);
        m_painter->setPen(QPen(Qt::gray, Mm(0.2)));
        // The cursor is already 2 mm below the text, so the rule lies about half a millimetre
        // under it.
        m_painter->drawLine(Mm(30), m_y - Mm(1.5), Width(), m_y - Mm(1.5));
        // Text is drawn with the current pen, so black has to be restored after a grey line.
        m_painter->setPen(Qt::black);
    }
    Text(UiText(kReportPictureLine)
             .arg(title.nWidth)
             .arg(title.nHeight)
             .arg(title.nFileBytes)
             .arg(title.when.toString(QStringLiteral("yyyy-MM-dd HH:mm"))),
         ReportFont(10), Mm(30), Mm(10));
    Text(UiText(kReportContents), ReportFont(14, true), 0, Mm(2));
    QStringList lines;
    for (int i = 0; i < title.calls.size(); ++i)
        lines.append(QStringLiteral("%1. %2 — %3")
                         .arg(i + 1)
                         .arg(ReportGroupName(title.calls[i].nID), ReportCommandName(title.calls[i].nID)));
    // The contents are one text on the title page; from 31 calls on they are set in 8 points
    // instead of 10 to take less room.
    Text(lines.join(QLatin1Char('\n')), ReportFont(title.calls.size() > 30 ? 8 : 10));
    return true;
}

// One row for the headings and one for each pane, each 1.3 times the line height. For a line of 45
// dots and 4 panes this gives 292, while StatsTable draws 5 rows of 58, or 290: dividing last
// never gives less than is drawn.
int CPdfReportWriter::StatsTableHeight(const CReportSection& section) const
{
    return int(section.panes.size() + 1) * QFontMetrics(ReportFont(9), &m_writer).height() * 13 / 10;
}

void CPdfReportWriter::StatsTable(const CReportSection& section)
{
    const QFont font = ReportFont(9);
    m_painter->setFont(font);
    const int nRow = QFontMetrics(font, &m_writer).height() * 13 / 10;
    // Column widths in parts of the width: the pane's words take what the numbers leave.
    const int anParts[] = {6, 34, 8, 8, 10, 10, 10, 14};
    // A row looks up its widths by column, so a new statistics column needs a part here too.
    static_assert(std::size(anParts) == kStatisticsColumns);
    // Draws one row at the cursor and moves it down by nRow, so the calls must come in the order
    // of the rows.
    const auto row = [&](const QStringList& cells, bool bHead) {
        int x = 0;
        for (int c = 0; c < cells.size(); ++c) {
            const int w = Width() * anParts[c] / 100;
            const QRect rc(x, m_y, w, nRow);
            if (bHead)
                m_painter->fillRect(rc, QColor(235, 235, 235));
            m_painter->setPen(QPen(Qt::gray, Mm(0.15)));
            m_painter->drawRect(rc);
            m_painter->setPen(Qt::black);
            const int nAlign = (c == 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
            // Text too long for its cell is cut with an ellipsis instead of running into the next
            // one; 1 mm stays free on either side.
            m_painter->drawText(rc.adjusted(Mm(1), 0, -Mm(1), 0), nAlign,
                                m_painter->fontMetrics().elidedText(cells[c], Qt::ElideRight, rc.width() - Mm(2)));
            x += w;
        }
        m_y += nRow;
    };
    row(StatisticsHeadings(), true);
    for (const CReportPane& pane : section.panes)
        row(StatisticsCells(pane), false);
    m_y += Mm(3);
}

// Multiplies cell sizes already rounded, as LevelTable does when drawing: 3 by 3 cells of 83 by 59
// dots make 249 by 177.
QSize CPdfReportWriter::LevelTableSize(const CExplainGrid& g) const
{
    return QSize(g.nCols * Mm(7), g.nRows * Mm(5));
}

// Draws at the given point and leaves the cursor alone, so that two tables can stand side by side;
// the caller moves it.
void CPdfReportWriter::LevelTable(const CExplainGrid& g, QPoint ptAt)
{
    m_painter->setFont(ReportFont(8, false, true));
    for (int r = 0; r < g.nRows; ++r)
        for (int c = 0; c < g.nCols; ++c) {
            const QRect rc(ptAt.x() + c * Mm(7), ptAt.y() + r * Mm(5), Mm(7), Mm(5));
            const bool bAnchor = c == g.nAnchorCol && r == g.nAnchorRow;
            m_painter->setPen(QPen(Qt::gray, Mm(0.15)));
            m_painter->drawRect(rc);
            m_painter->setPen(g.Used(c, r) ? Qt::black : Qt::lightGray);
            m_painter->drawText(rc, Qt::AlignCenter, QString::number(g.Level(c, r)));
            // The red frame goes over the cell's grey one, so it must be drawn after it.
            if (bAnchor) {
                m_painter->setPen(QPen(QColor(204, 0, 0), Mm(0.5)));
                m_painter->drawRect(rc);
            }
        }
    m_painter->setPen(Qt::black);
}

// Follows Exercises step by step without drawing. A change to a font, gap or width there must be
// made here too, or the picture in Section gets the wrong room.
int CPdfReportWriter::ExercisesHeight(const CReportSection& section) const
{
    if (!m_bExercises)
        return 0;
    const int nHead = TextHeight(UiText(kReportExercises), ReportFont(11, true), Width()) + Mm(1.5);
    if (section.exercises.isEmpty())
        return nHead + TextHeight(UiText(kReportNoExercise), ReportFont(9), Width());
    // The questions side by side, two to a row.
    int nHeight = nHead;
    // Five questions make rows of 2, 2 and 1; the taller question with its table sets the height
    // of a row.
    for (int k = 0; k < section.exercises.size(); k += 2) {
        int nRow = 0;
        for (int j = k; j < std::min<int>(k + 2, int(section.exercises.size())); ++j)
            nRow = std::max(nRow, TextHeight(UiText(kReportExercise).arg(1).arg(1) + QLatin1Char(' ') +
                                                 ExerciseQuestionText(section, j),
                                             ReportFont(9), Width() / 2 - Mm(4)) +
                                      Mm(1) + LevelTableSize(section.exercises[j].window).height());
        nHeight += nRow + Mm(4);
    }
    return nHeight;
}

void CPdfReportWriter::Exercises(const CReportSection& section)
{
    if (!m_bExercises)
        return;
    Text(UiText(kReportExercises), ReportFont(11, true));
    if (section.exercises.isEmpty()) {
        Text(UiText(kReportNoExercise), ReportFont(9));
        return;
    }
    const QFont font = ReportFont(9);
    for (int k = 0; k < section.exercises.size(); k += 2) {
        int yBelow = m_y;
        const int yTop = m_y;
        // Both questions of a pair start at yTop, the second half a page width further right.
        // yBelow keeps the lower end of the two, and the cursor moves only after the pair.
        for (int j = k; j < std::min<int>(k + 2, int(section.exercises.size())); ++j) {
            const CReportExercise& exercise = section.exercises[j];
            const QString strNumber = UiText(kReportExercise).arg(section.nIndex + 1).arg(j + 1);
            const int nLeft = (j - k) * Width() / 2;
            m_painter->setFont(font);
            QRect rcDrawn;
            m_painter->drawText(QRect(nLeft, yTop, Width() / 2 - Mm(4), Height()), Qt::TextWordWrap,
                                strNumber + QLatin1Char(' ') + ExerciseQuestionText(section, j), &rcDrawn);
            const QPoint ptTable(nLeft, rcDrawn.bottom() + 1 + Mm(1));
            LevelTable(exercise.window, ptTable);
            yBelow = std::max(yBelow, ptTable.y() + LevelTableSize(exercise.window).height());
            // Questions are numbered and stored in drawing order, which is the order Finish prints
            // the answers in.
            m_answers.append({strNumber + QLatin1Char(' ') + section.strName,
                              UiText(kReportAnswer).arg(ExerciseAnswerText(exercise)), ExplanationText(exercise.expl)});
        }
        m_y = yBelow + Mm(4);
    }
}

bool CPdfReportWriter::Section(const CReportSection& section)
{
    NewPage();
    Text(section.strGroup, ReportFont(10), 0, Mm(0.5));
    Text(QStringLiteral("%1. %2").arg(section.nIndex + 1).arg(section.strName), ReportFont(16, true), 0, Mm(2));
    if (!section.strNote.isEmpty())
        Text(section.strNote, ReportFont(10));
    Text(UiText(kReportParameters) + QLatin1Char(' ') + section.strParams, ReportFont(10, false, true), 0, Mm(3));

    // What follows the grid, measured first: the grid takes the room that is left.
    QStringList astrCaptions;
    for (const CReportPane& pane : section.panes)
        astrCaptions.append(PlacedPaneText(pane));
    const QString strCaptions = astrCaptions.join(QStringLiteral("    "));
    QStringList astrPoints;
    for (const QString& str : section.astrLookFor)
        astrPoints.append(QStringLiteral("• ") + str);
    const QString strPoints = astrPoints.join(QLatin1Char('\n'));
    // Adds up the blocks drawn after the picture, with the same fonts and gaps as the calls at the
    // end of this method; the two lists must change together.
    const int nBelow = TextHeight(strCaptions, ReportFont(9), Width()) + Mm(4) +
                       TextHeight(UiText(kReportLookFor), ReportFont(11, true), Width()) + Mm(1.5) +
                       TextHeight(strPoints, ReportFont(10), Width()) + Mm(4) +
                       TextHeight(UiText(kReportStatistics), ReportFont(11, true), Width()) + Mm(1.5) +
                       StatsTableHeight(section) + Mm(3) + ExercisesHeight(section);
    // With the cursor at 300 and 1400 dots needed below, a height of 3154 leaves 1430 after the 2
    // mm kept for the gap under the picture. The picture gets at least 40 mm, even if less is
    // left.
    const int nRoom = std::max(Mm(40), Height() - m_y - nBelow - Mm(2));
    if (!section.grid.isNull()) {
        // Fits the grid into the room, enlarging it if need be: 1600 by 1000 pixels in 2126 by
        // 1430 dots become about 2126 by 1328, limited by the width. A null grid is skipped and
        // the texts move up.
        const QSize size = section.grid.size().scaled(QSize(Width(), nRoom), Qt::KeepAspectRatio);
        const QRect rc(QPoint((Width() - size.width()) / 2, m_y), size);
        m_painter->drawImage(rc, section.grid);
        m_painter->setPen(QPen(Qt::lightGray, Mm(0.15)));
        m_painter->drawRect(rc);
        m_painter->setPen(Qt::black);
        m_y = rc.bottom() + 1 + Mm(1.5);
    }
    Text(strCaptions, ReportFont(9), 0, Mm(4));
    Text(UiText(kReportLookFor), ReportFont(11, true));
    Text(strPoints, ReportFont(10), 0, Mm(4));
    Text(UiText(kReportStatistics), ReportFont(11, true));
    StatsTable(section);
    Exercises(section);
    return true;
}

bool CPdfReportWriter::Finish()
{
    // Without a single answer no page is added, even if exercises were asked for.
    if (m_bExercises && !m_answers.isEmpty()) {
        NewPage();
        Text(UiText(kReportAnswers), ReportFont(16, true), 0, Mm(4));
        const QFont head = ReportFont(10, true), answer = ReportFont(10), lines = ReportFont(7.5, false, true);
        for (const CAnswer& a : m_answers) {
            // An answer starts on a new page when its heading and first lines would not fit.
            const int nNeed = TextHeight(a.strHeading, head, Width()) + TextHeight(a.strAnswer, answer, Width()) +
                              Mm(12);
            if (m_y + nNeed > Height())
                NewPage();
            Text(a.strHeading, head, 0, Mm(0.5));
            Text(a.strAnswer, answer, 0, Mm(1));
            // The explanation line by line, so that a long one goes on over the next page.
            const int nLine = QFontMetrics(lines, &m_writer).height();
            for (const QString& strLine : a.strExplanation.split(QLatin1Char('\n'))) {
                // An empty line counts as a full one in this test. Each line is tested by itself,
                // so a page can change anywhere within an explanation.
                const int nHeight = std::max(nLine, TextHeight(strLine, lines, Width()));
                if (m_y + nHeight > Height())
                    NewPage();
                Text(strLine, lines, 0, 0);
            }
            m_y += Mm(5);
        }
    }
    // Ending the painter completes the PDF, so this must run after the last drawing, with or
    // without answers.
    return m_painter->end();
}
} // namespace

// The QPdfWriter inside writes to the device through a pointer, so the device must outlive the
// returned writer.
std::unique_ptr<CReportWriter> MakePdfReportWriter(QIODevice& device)
{
    return std::make_unique<CPdfReportWriter>(device);
}
