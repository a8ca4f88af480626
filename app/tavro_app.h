// CTavroApp: start-up of the program with its window.
#pragma once

#include <QString>

// Runs the program with its main window, opening strFile when it is not empty; returns the
// exit status.
int RunWindow(int argc, char* argv[], const QString& strFile);
