// --stats: the commands run as --run runs them, then the statistics of every pane shown.
#pragma once

#include "cli/command_line.h"

// Runs a parsed command line of mode Stats and prints the statistics on standard output;
// returns 0, or 1 when the picture could not be loaded.
int RunStats(const CCommandLine& cl);
