/*
 * Opens the picture, runs the commands on it in order and prints the statistics only when every
 * step succeeded.
 */
#include "cli/stats_mode.h"

#include "cli/console_output.h"

#include "doc/image_document.h"
#include "output/statistics_text.h"

int RunStats(const CCommandLine& cl)
{
    CTavroDoc doc;
    if (!doc.OnOpenDocument(cl.strFile))
        return 1;
    for (const CCommandCall& call : cl.commands)
        if (!doc.RunCall(call))
            return 1;  // the document has said why
    PrintLine(stdout, StatisticsText(GatherStatistics(doc)));
    return 0;
}
