// What the program was asked to do on its command line.
#pragma once

#include "doc/command_values.h"
#include "res/resource.h"

#include <QList>
#include <QString>
#include <QStringList>

struct CCommandLine {
    enum class EMode { Window, Run, Explain, Stats, Batch, Report, ListCommands, Help, Version, Error };

    EMode mode = EMode::Window;
    QString strFile;         // the picture to open (Window, Run, Explain, Stats, Report)
    QStringList files;       // Batch: the pictures, in the order given
    QStringList badNames;    // Batch: those of files whose names are not valid in the system's encoding
    QList<CCommandCall> commands;  // Run, Explain, Stats, Batch: the commands in order; Report: those listed, in that order (none: all)
    QString strOutput;       // Run: where the result goes (.png or .bmp); Report: the .html or .pdf file
    QString strOutputDir;    // Batch: the folder the results go to
    QByteArray format = "png";  // Batch: the results' format, "png" or "bmp"
    int nJobs = 0;           // Batch: pictures worked on at once; 0 for one a core
    int nThreads = 0;        // Run, Explain, Batch, Report (--threads): a command's steps at once; 0 for the default
    int nPane = -1;          // Run, Batch: the pane to write, -1 for the whole grid; Explain: its pane
    int xAt = -1, yAt = -1;  // Explain: the pixel explained (--at X,Y)
    bool bFullSize = false;  // Report: grids at their own size, however wide
    bool bJson = false;      // ListCommands: the list as JSON
    QString strStudent, strNumber, strClass;  // Report: who hands it in
    int nExercises = 0;      // Report: pixels each command asks to be worked out by hand
    quint64 nSeed = 1;       // Report: which pixels (--seed)
    QString strError;        // Error: a one-line reason
    QString strLanguage;     // --lang: "zh" or "en" for this run; empty for the stored choice
};

// Parses the arguments that follow the program's name.
CCommandLine ParseCommandLine(const QStringList& args);

// The arguments that follow the program's name, as the strings the program works with. A name
// whose bytes do not survive the trip to a string and back (not valid in the system's encoding)
// could only be opened or written under another name: it makes an Error command line instead,
// except for a picture of a run over many, which is listed in badNames, to be reported and
// skipped like a picture that cannot be read.
CCommandLine ParseCommandLine(int argc, const char* const argv[]);

// Why a name not valid in the system's encoding is refused.
QString BadNameText(const QString& strName);

// The usage text printed by --help.
QString UsageText();
