// The headless mode: the document and its command table driven without a window.
#pragma once

#include "app/command_line.h"

#include <QImage>

#include <cstdio>

// Runs a parsed command line of mode Run, Batch, Report, ListCommands, Help, Version or Error
// and returns the exit status: 0 success, 1 the picture could not be loaded or the output not
// written, 2 a usage error. Needs a QGuiApplication (the offscreen platform will do).
int RunHeadless(const CCommandLine& cl);

// One run on one picture, up to the grid to write to strOutput: strFile freshly opened, the
// commands in order, then the whole grid as the view draws it. True with the grid in img;
// false when the file could not be loaded (the document has reported why, strError stays
// empty), or with the reason in strError when the output cannot be written there (checked
// before any command runs) or the grid could not be drawn.
bool RenderGridRun(const QString& strFile, const QList<CCommandCall>& commands, const QString& strOutput, QImage& img,
                   QString& strError);
// The run, and its result written to strOutput: the whole grid (nPane -1), or pane nPane at the
// picture's size, straight from its columns. False as RenderGridRun is, or with "cannot write
// OUT: REASON" in strError.
bool WriteRun(const QString& strFile, const QList<CCommandCall>& commands, int nPane, const QString& strOutput,
              QString& strError);

// A line of the program's output, in UTF-8.
void PrintLine(std::FILE* pOut, const QString& strText);
// "cannot write OUT: REASON".
QString CannotWriteText(const QString& strOutput, const QString& strReason);
// Reports a usage error, "tavro: REASON (see tavro --help)", and returns its exit status, 2.
int UsageError(const QString& strReason);
