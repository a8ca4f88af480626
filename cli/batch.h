// Many pictures in one run: the same commands on every file named, several files at once, the
// results in one folder, with progress on standard error.
#pragma once

#include "cli/command_line.h"

#include <QString>
#include <QStringList>

// Where each picture's result goes: DIR/<name>.<format>, in the order the pictures are given.
// Two pictures with the same name (from different folders) go to <name>.png and <name>-2.png,
// never one over the other.
QStringList BatchOutputNames(const QStringList& files, const QString& strDir, const QByteArray& format);

// What a picture is expected to cost while it is worked on, in bytes: the loaded picture, the
// image written and its encoding, from the canvas its decoder fills. 0 for a file the loader
// refuses at once without allocating (no kind it opens, or too large for any budget); -1 when
// its size cannot be told without loading it.
qint64 EstimatedJobBytes(const QString& strFile, int nPane);

// Runs a parsed command line of mode Batch and returns its exit status: 0 when every picture
// was written, 1 when some were not (the count is printed), 2 for a usage error.
int RunBatch(const CCommandLine& cl);
