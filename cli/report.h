// The lab report: every processing command (or the ones asked for) run on one picture, each
// from the picture as it was opened, written as one self-contained HTML page: the grids as the
// view draws them, the values used and a note on what each operation does, grouped by menu.
#pragma once

#include "cli/command_line.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>

class CTavroDoc;

// Grids wider than this are drawn reduced in the report, unless it is asked for at full size.
inline constexpr int kReportMaxGridWidth = 1600;

// What the report says about its picture.
struct CReportPicture {
    QString strFileName;  // the name alone, without its folder
    int nWidth = 0;
    int nHeight = 0;
    qint64 nFileBytes = 0;
    QDateTime when;
};

// The commands the report shows: those asked for, or every processing command, in menu order
// either way (a command asked for twice keeps both, in the order given).
QList<CCommandCall> ReportCommands(const QList<CCommandCall>& asked);

// The grid of a document as the report shows it: as the view draws it at 100 %, or reduced to
// fit kReportMaxGridWidth unless bFullSize.
QImage ReportGrid(const CTavroDoc& doc, bool bFullSize);

// The page in three parts, in UTF-8, written one after the other: the head (title and
// contents), the part of each command in turn, and the end. Parts i of calls from
// ReportCommands open and close their menu's group themselves.
QByteArray ReportHead(const CReportPicture& picture, const QList<CCommandCall>& calls);
QByteArray ReportPart(const QList<CCommandCall>& calls, int i, const QByteArray& png, const QSize& size);
QByteArray ReportEnd();

// Runs a parsed command line of mode Report and returns its exit status: 0 written, 1 the
// picture could not be loaded or the report not written, 2 a usage error.
int RunReport(const CCommandLine& cl);
