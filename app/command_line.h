// What the program was asked to do on its command line.
#pragma once

#include "doc/command_values.h"
#include "res/resource.h"

#include <QList>
#include <QString>
#include <QStringList>

struct CCommandLine {
    enum class EMode { Window, Run, ListCommands, Help, Version, Error };

    EMode mode = EMode::Window;
    QString strFile;         // the picture to open (Window, Run)
    QList<CCommandCall> commands;  // Run: the commands in order, with their values
    QString strOutput;       // Run: where the result goes (.png or .bmp)
    int nPane = -1;          // Run: the pane to write, -1 for the whole grid
    QString strError;        // Error: a one-line reason
    QString strLanguage;     // --lang: "zh" or "en" for this run; empty for the stored choice
};

// Parses the arguments that follow the program's name.
CCommandLine ParseCommandLine(const QStringList& args);

// The arguments that follow the program's name, as the strings the program works with. A name
// whose bytes do not survive the trip to a string and back (not valid in the system's encoding)
// could only be opened or written under another name: it makes an Error command line instead.
CCommandLine ParseCommandLine(int argc, const char* const argv[]);

// The usage text printed by --help.
QString UsageText();
