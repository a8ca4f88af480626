#include "app/tavro_app.h"
#include "cli/command_line.h"
#include "cli/headless.h"
#include "lang/language.h"
#include "platform/library_messages.h"

#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    // A write past the file size limit (ulimit -f) then fails like one on a full disk and is
    // reported, instead of the signal ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    // libpng and libtiff print their complaints themselves; the program says them in its
    // messages instead.
    CatchLibraryMessages(true);
    const CCommandLine cl = ParseCommandLine(argc, argv);
    if (cl.mode == CCommandLine::EMode::Window)
        return RunWindow(argc, argv, cl.strFile, cl.strLanguage);

    // No display is needed without a window, and Qt's own chatter about the platform is not
    // the program's output.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& strMsg) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", strMsg.toLocal8Bit().constData());
    });
    QGuiApplication app(argc, argv);
    // The language the window was last left in, as a user expects of one program; --lang sets
    // it for one run, so that a script's output need not depend on that choice.
    SetUiLanguage(ParseLanguageName(cl.strLanguage).value_or(StoredLanguage()));
    // The reason for a mistake was worded before the language was known: word it again.
    const int nStatus = RunHeadless(cl.mode == CCommandLine::EMode::Error ? ParseCommandLine(argc, argv) : cl);
    // Every file of the run is written, synced and renamed into place by now and the settings
    // are only read without a window; what is left is tearing down the application (its
    // platform loads the font configuration on the way out) and freeing memory the system
    // takes back anyway, 10 ms and more after a large picture. Only the text on the standard
    // streams still waits in their buffers.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(nStatus);
}
