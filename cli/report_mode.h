// The lab report from the command line: --report FILE --output R.html|R.pdf.
#pragma once

#include "cli/command_line.h"

// Runs a parsed command line of mode Report and returns its exit status: 0 written, 1 the
// picture could not be loaded or the report not written, 2 a usage error.
int RunReport(const CCommandLine& cl);
