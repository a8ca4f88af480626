/*
 * Turns a parsed command line into a lab report request and the outcome of writing it into an exit
 * status, refusing first an output that is the picture itself.
 */
#include "cli/report_mode.h"

#include "cli/console_output.h"
#include "lang/language.h"
#include "output/image_export.h"
#include "output/lab_report.h"

int RunReport(const CCommandLine& cl)
{
    if (IsSameFile(cl.strFile, cl.strOutput))
        return UsageError(UiText(QT_TRANSLATE_NOOP("Tavro", "报告会覆盖打开的原图")));
    CReportRequest request;
    request.strPicture = cl.strFile;
    request.strOutput = cl.strOutput;
    request.commands = cl.commands;
    request.student = {cl.strStudent, cl.strNumber, cl.strClass};
    request.bFullSize = cl.bFullSize;
    request.nExercises = cl.nExercises;
    request.nSeed = cl.nSeed;
    QString strError;
    // Only NotWritten leaves the switch, to have its reason printed below; NotLoaded ends with
    // status 1 and prints nothing here.
    switch (WriteLabReport(request, strError)) {
    case EReportOutcome::Written:
        return 0;
    case EReportOutcome::NotLoaded:
        return 1;
    case EReportOutcome::NotWritten:
        break;
    }
    PrintLine(stderr, QStringLiteral("tavro: ") + CannotWriteText(cl.strOutput, strError));
    return 1;
}
