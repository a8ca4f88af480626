#include "cli/headless.h"

#include "cli/batch.h"
#include "cli/console_output.h"
#include "cli/explain_mode.h"
#include "cli/report.h"
#include "cli/run_mode.h"

#include "doc/command_values.h"
#include "lang/language.h"
#include "platform/message_box.h"
#include "res/menu_table.h"
#include "res/version_info.h"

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
    // The document's messages (a picture that does not load) in the program's one form.
    SetMessageBoxHandler([](const QString& strText) { PrintLine(stderr, QStringLiteral("tavro: ") + strText); });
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
    case CCommandLine::EMode::Batch:
        return RunBatch(cl);
    case CCommandLine::EMode::Report:
        return RunReport(cl);
    case CCommandLine::EMode::Error:
        return UsageError(cl.strError);
    case CCommandLine::EMode::Window:
        break;
    }
    return UsageError(UiText(QT_TRANSLATE_NOOP("Tavro", "没有要运行的命令")));
}
