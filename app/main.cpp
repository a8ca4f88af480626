#include "app/command_line.h"
#include "app/headless.h"
#include "app/language.h"
#include "app/tavro_app.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    const CCommandLine cl = ParseCommandLine(args);
    if (cl.mode == CCommandLine::Mode::Window)
        return RunWindow(argc, argv, cl.strFile, cl.strLanguage);

    // No display is needed without a window, and Qt's own chatter about the platform is not
    // the program's output.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& strMsg) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", strMsg.toLocal8Bit().constData());
    });
    QGuiApplication app(argc, argv);
    // What a script gets must not depend on what was last chosen in the window: without
    // --lang the output is Chinese.
    SetUiLanguage(ParseLanguageName(cl.strLanguage).value_or(EUiLanguage::Chinese));
    return RunHeadless(cl);
}
