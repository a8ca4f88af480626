// The lab report a student hands in: every processing command (or the ones asked for, in the
// order asked) run on one picture, each from the picture as it was opened, with the student's
// name, number and class, each command's note, values, grid, the panes' statistics, what to
// look for and the captions as text; as one self-contained HTML page or as an A4 PDF. With
// exercises, each command also asks for a few pixels to be worked out by hand, and the answers
// with their explanations close the report. The window's dialog and the command line both
// write it through WriteLabReport.
#pragma once

#include "res/command_table.h"

#include <QImage>
#include <QList>
#include <QString>

#include <optional>

class CTavroDoc;

// Grids wider than this are drawn reduced in the report, unless it is asked for at full size.
inline constexpr int kReportMaxGridWidth = 1600;

enum class EReportFormat { Html, Pdf };

// The format a report's file name asks for: .html or .htm, .pdf (any case); none otherwise.
std::optional<EReportFormat> ReportFormatOf(const QString& strPath);

// Who hands the report in; any field may be empty.
struct CReportStudent {
    QString strName;
    QString strNumber;
    QString strClass;
};

struct CReportRequest {
    QString strPicture;
    QString strOutput;               // its suffix says the format (ReportFormatOf)
    QList<CCommandCall> commands;    // in the order shown; none: every command in menu order
    CReportStudent student;
    bool bFullSize = false;          // grids at their own size, however wide
    int nExercises = 0;              // pixels asked for in each command
    quint64 nSeed = 1;               // which pixels: the same seed, the same sheet
    int nJobs = 0;                   // commands run at once at most; 0: as the cores and memory allow
};

// The commands the report shows: those asked for in the order given (a command asked for twice
// keeps both), or every processing command in menu order.
QList<CCommandCall> ReportCommands(const QList<CCommandCall>& asked);

// The grid of a document as the report shows it: as the view draws it at 100 %, or reduced to
// fit kReportMaxGridWidth unless bFullSize.
QImage ReportGrid(const CTavroDoc& doc, bool bFullSize);
// The size of that grid for panes of the size given.
QSize ReportGridSize(int nPaneWidth, int nPaneHeight, bool bFullSize);

enum class EReportOutcome {
    Written,
    NotLoaded,   // the picture could not be loaded: the document has shown its message
    NotWritten,  // strError says why, in a few words ("No space left on device")
};

// Writes the report asked for. The output is never the picture itself (NotWritten), and it is
// written as every export is: under its name only once complete.
EReportOutcome WriteLabReport(const CReportRequest& request, QString& strError);
