// The command line's modes: the document and its command table driven without a window.
#pragma once

#include "cli/command_line.h"

// Runs a parsed command line of mode Run, Explain, Batch, Report, ListCommands, Help, Version
// or Error and returns the exit status: 0 success, 1 the picture could not be loaded or the
// output not written, 2 a usage error. Needs a QGuiApplication (the offscreen platform will do).
int RunHeadless(const CCommandLine& cl);
