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
#include "platform/message_box.h"
#include "res/menu_table.h"
#include "res/version_info.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace {
// "T1=10[0..255]": a parameter's default and its range.
QString ParamWithRange(const CParamDesc& param)
{
    return QStringLiteral("%1=%2[%3..%4]")
        .arg(QLatin1String(param.pszName), FormatParamValue(param, param.dDefault), FormatParamValue(param, param.dMin),
             FormatParamValue(param, param.dMax));
}

QJsonObject BothLanguages(const char* pszSource)
{
    return QJsonObject{{QStringLiteral("zh"), PlainMenuText(TextIn(EUiLanguage::Chinese, pszSource))},
                       {QStringLiteral("en"), PlainMenuText(TextIn(EUiLanguage::English, pszSource))}};
}

QJsonValue JsonNumber(const CParamDesc& param, double dValue)
{
    return param.type == EParamType::Int ? QJsonValue(qint64(dValue)) : QJsonValue(dValue);
}

QJsonObject CommandJson(const CCommandDesc& cmd, const CMenuEntry& entry, const CMenuEntry* pPopup)
{
    QJsonArray params;
    for (const CParamDesc& param : cmd.Params())
        params.append(QJsonObject{{QStringLiteral("name"), QLatin1String(param.pszName)},
                                  {QStringLiteral("type"), param.type == EParamType::Int ? QStringLiteral("int")
                                                                                          : QStringLiteral("real")},
                                  {QStringLiteral("default"), JsonNumber(param, param.dDefault)},
                                  {QStringLiteral("min"), JsonNumber(param, param.dMin)},
                                  {QStringLiteral("max"), JsonNumber(param, param.dMax)},
                                  {QStringLiteral("step"), JsonNumber(param, param.dStep)}});
    QJsonObject obj{{QStringLiteral("number"), qint64(cmd.nID)},
                    {QStringLiteral("name"), QLatin1String(cmd.pszShortName)},
                    {QStringLiteral("id"), QLatin1String(cmd.pszIdName)},
                    {QStringLiteral("text"), BothLanguages(entry.pszText)},
                    {QStringLiteral("params"), params}};
    if (pPopup)
        obj.insert(QStringLiteral("menu"), BothLanguages(pPopup->pszText));
    return obj;
}

// In menu order, one line a command: number, short name, ID, menu text without its mnemonic,
// and the parameters as NAME=DEFAULT[MIN..MAX] (an empty field when it has none); or all of
// it as JSON, with the menu each belongs to, in both languages.
int ListCommands(bool bJson)
{
    QJsonArray commands;
    const CMenuEntry* pPopup = nullptr;
    for (const CMenuEntry& entry : MainMenu()) {
        if (entry.kind == EMenuEntryKind::Popup)
            pPopup = &entry;
        const CCommandDesc* pCmd = entry.kind == EMenuEntryKind::Item ? FindCommandDesc(entry.nID) : nullptr;
        if (!pCmd)
            continue;
        if (bJson) {
            commands.append(CommandJson(*pCmd, entry, pPopup));
            continue;
        }
        QStringList params;
        for (const CParamDesc& param : pCmd->Params())
            params.append(ParamWithRange(param));
        PrintLine(stdout, QStringLiteral("%1\t%2\t%3\t%4\t%5")
                              .arg(QString::number(entry.nID), QLatin1String(pCmd->pszShortName),
                                   QLatin1String(pCmd->pszIdName), PlainMenuText(UiText(entry.pszText)),
                                   params.join(QLatin1Char(' '))));
    }
    if (bJson)
        std::fputs(QJsonDocument(commands).toJson(QJsonDocument::Indented).constData(), stdout);
    return 0;
}
} // namespace

int RunHeadless(const CCommandLine& cl)
{
    // The document's messages (a picture that does not load) in the program's one form.
    SetMessageBoxHandler([](const QString& strText) { PrintLine(stderr, QStringLiteral("tavro: ") + strText); });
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
        return ListCommands(cl.bJson);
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
    return UsageError(UiText(QT_TRANSLATE_NOOP("Tavro", "没有要运行的命令")));
}
