// What the lab report says about one command, worked out on the picture freshly opened with the
// command run on it: its names and note, the values used, what to look for, the grid, each
// shown pane's caption and statistics, and the exercises asked about its pixels. The HTML page
// and the PDF both draw their sections from this.
#pragma once

#include "doc/pixel_explain.h"
#include "ops/pane_statistics.h"
#include "output/lab_report.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// What the report says about its picture and its student.
struct CReportTitle {
    QString strFileName;  // the name alone, without its folder
    int nWidth = 0;
    int nHeight = 0;
    qint64 nFileBytes = 0;
    QDateTime when;
    CReportStudent student;
    QList<CCommandCall> calls;  // every section's, in order
    bool bExercises = false;
};

// One shown pane: its place, its caption as text and the numbers behind it.
struct CReportPane {
    int nPane = 0;
    QString strShows;  // the caption, or what a pane without words shows ("窗格 0 的直方图")
    CPaneStatistics stats;
    double dPsnr = 0;  // against the picture, for a result pane; NaN for the others
    bool HasPsnr() const { return dPsnr == dPsnr; }
};

// A pixel to be worked out by hand, with its answer.
struct CReportExercise {
    CPixelExplanation expl;
    CExplainGrid window;  // the source levels the question shows
};

struct CReportSection {
    int nIndex = 0;
    CCommandCall call;
    QString strGroup;   // the menu the command is under
    QString strName;    // its menu text, plain
    QString strNote;
    QString strParams;  // "T1=25 T2=40 T3=70", or the word for none
    QStringList astrLookFor;
    QList<CReportPane> panes;
    QString strAlt;     // what the grid shows, pane by pane
    QSize gridSize;
    QImage grid;        // for the PDF
    QByteArray gridPng;  // for the page: the grid encoded where the section was made
    QList<CReportExercise> exercises;
};

// The menu name and the plain menu text of command nID, in the interface's language.
QString ReportGroupName(UINT nID);
QString ReportCommandName(UINT nID);

// "左上" ... "右下": where pane nPane stands in the grid.
QString PanePlaceText(int nPane);

// "左上：原图": where a pane stands and what it shows.
QString PlacedPaneText(const CReportPane& pane);

// The section of calls[nIndex] from doc, on which that command has just run with the pixel
// buffer still there: everything but the grid, which the caller draws (ReportGrid).
CReportSection MakeReportSection(const CTavroDoc& doc, const CCommandCall& call, int nIndex, int nExercises,
                                 quint64 nSeed);

// The statistics table's headings, and the cells of one pane's row under them: the pane, what
// it shows, min, max, mean, standard deviation, distinct levels, PSNR (empty where none).
inline constexpr int kStatisticsColumns = 8;
QStringList StatisticsHeadings();
QStringList StatisticsCells(const CReportPane& pane);

// The question's words: the pane, the pixel and the values it runs with.
QString ExerciseQuestionText(const CReportSection& section, int nExercise);
// The answer in one line: "灰度 87" for a grey colour, "RGB(r, g, b)" for any other.
QString ExerciseAnswerText(const CReportExercise& exercise);

// Draws a report, section by section in order: the HTML page or the PDF.
class CReportWriter
{
public:
    virtual ~CReportWriter() = default;
    virtual bool Begin(const CReportTitle& title) = 0;
    virtual bool Section(const CReportSection& section) = 0;
    // The answers, when there were exercises, and the end.
    virtual bool Finish() = 0;
    // Whether its sections want the grid as PNG (gridPng) rather than as a picture (grid).
    virtual bool WantsPng() const = 0;
};
