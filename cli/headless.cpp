#include "cli/headless.h"

#include "cli/batch.h"
#include "cli/console_output.h"
#include "cli/explain_mode.h"
#include "cli/report_mode.h"
#include "cli/run_mode.h"
#include "cli/stats_mode.h"

#include "doc/command_values.h"
#include "doc/image_document.h"
#include "lang/language.h"
#include "res/menu_table.h"
#include "res/version_info.h"

#include <algorithm>
#include <thread>

namespace {
// In menu order; the parameters follow the menu text as NAME=DEFAULT tokens.
int ListCommands()
{
    for (const CMenuEntry& entry : MainMenu()) {
        const CCommandDesc* pCmd = entry.kind == EMenuEntryKind::Item ? FindCommandDesc(entry.nID) : nullptr;
        if (!pCmd)
            continue;
        QString strLine = QStringLiteral("%1\t%2\t%3")
                              .arg(entry.nID)
                              .arg(QLatin1String(entry.pszIdName), UiText(entry.pszText));
        if (pCmd->ParamCount() > 0)
            strLine += QLatin1Char('\t') + ParamTokens(*pCmd, DefaultValues(*pCmd));
        PrintLine(stdout, strLine);
    }
    return 0;
}
} // namespace

int RunHeadless(const CCommandLine& cl)
{
    // Nobody watches here, so a command's steps that stand apart may run at once. Many pictures
    // or a report's commands already keep the cores busy side by side.
    // The window keeps one step after another, whatever it runs.
    const bool bSideBySide = cl.mode == CCommandLine::EMode::Batch || cl.mode == CCommandLine::EMode::Report;
    if (cl.mode != CCommandLine::EMode::Window)
        CTavroDoc::SetStepThreads(cl.nThreads > 0 ? cl.nThreads
                                  : bSideBySide   ? 1
                                                  : int(std::max(1u, std::thread::hardware_concurrency())));
    switch (cl.mode) {
    case CCommandLine::EMode::Help:
        std::fputs(UsageText().toUtf8().constData(), stdout);
        return 0;
    case CCommandLine::EMode::Version:
        PrintLine(stdout, QStringLiteral("Tavro %1").arg(QLatin1String(TAVRO_VERSION)));
        PrintLine(stdout, UiText(kVersionLicense));
        return 0;
    case CCommandLine::EMode::ListCommands:
        return ListCommands();
    case CCommandLine::EMode::Run:
        return RunPicture(cl);
    case CCommandLine::EMode::Explain:
        return RunExplain(cl);
    case CCommandLine::EMode::Stats:
        return RunStats(cl);
    case CCommandLine::EMode::Batch:
        return RunBatch(cl);
    case CCommandLine::EMode::Report:
        return RunReport(cl);
    case CCommandLine::EMode::Error:
        return UsageError(cl.strError);
    case CCommandLine::EMode::Window:
        break;
    }
    return UsageError(QStringLiteral("nothing to run"));
}
