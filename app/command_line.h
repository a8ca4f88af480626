// What the program was asked to do on its command line.
#pragma once

#include "res/resource.h"

#include <QList>
#include <QString>
#include <QStringList>

struct CCommandLine {
    enum class Mode { Window, Run, ListCommands, Help, Version, Error };

    Mode mode = Mode::Window;
    QString strFile;         // the picture to open (Window, Run)
    QList<UINT> commands;    // Run: the commands in order
    QString strOutput;       // Run: where the result goes (.png or .bmp)
    int nPane = -1;          // Run: the pane to write, -1 for the whole grid
    QString strError;        // Error: a one-line reason
    QString strLanguage;     // --lang: "zh" or "en" for this run; empty for the stored choice
};

// Parses the arguments that follow the program's name.
CCommandLine ParseCommandLine(const QStringList& args);

// The usage text printed by --help.
QString UsageText();
