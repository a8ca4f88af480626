// NOT YET IMPLEMENTED: the window comes in its own change.
#include "app/tavro_app.h"

#include <cstdio>

int RunWindow(int, char*[], const QString&)
{
    std::fprintf(stderr, "tavro: the window is not built yet; use --run (see --help)\n");
    return 2;
}
