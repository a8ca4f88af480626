// One picture run through the commands, and its result written out: --run, and each picture of
// a run over many.
#pragma once

#include "cli/command_line.h"

#include <QImage>

// One run on one picture, up to the grid to write to strOutput: strFile freshly opened, the
// commands in order, then the whole grid as the view draws it. True with the grid in img;
// false when the file could not be loaded (the document has reported why, strError stays
// empty), or with the reason in strError when the output cannot be written there (checked
// before any command runs) or the grid could not be drawn.
// strOutput "-" is standard output, in format ("png" or "bmp"); strFile "-" standard input.
bool RenderGridRun(const QString& strFile, const QList<CCommandCall>& commands, const QString& strOutput, QImage& img,
                   QString& strError, const QByteArray& format = {});
// The run, and its result written to strOutput: the whole grid (nPane -1), or pane nPane at the
// picture's size, straight from its columns. False as RenderGridRun is, or with "cannot write
// OUT: REASON" in strError.
bool WriteRun(const QString& strFile, const QList<CCommandCall>& commands, int nPane, const QString& strOutput,
              QString& strError, const QByteArray& format = {});

// Runs a parsed command line of mode Run and returns its exit status: 0 written, 1 the picture
// could not be loaded or the output not written, 2 a usage error.
int RunPicture(const CCommandLine& cl);
