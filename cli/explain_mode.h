// --explain: the commands run as --run runs them, then how one pixel of a pane came to be.
#pragma once

#include "cli/command_line.h"

// Runs a parsed command line of mode Explain and prints the explanation on standard output:
// of the last command that wrote the pixel, or for a pixel none of them writes, why not and
// the colour it keeps. Returns 0, 1 when the picture could not be loaded, 2 for a usage error
// (a point outside the picture, a pane the commands do not write).
int RunExplain(const CCommandLine& cl);
