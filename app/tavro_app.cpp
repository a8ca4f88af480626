#include "app/tavro_app.h"

#include "app/about_dlg.h"
#include "app/main_frame.h"
#include "app/ui_font.h"
#include "app/wait_cursor.h"

#include "lang/language.h"
#include "lang/res_string.h"
#include "platform/message_box.h"
#include "platform/picture_kind.h"
#include "platform/settings.h"
#include "res/app_icon.h"
#include "res/command_lookup.h"
#include "res/string_table.h"
#include "res/version_info.h"
#include "view/four_pane_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>

#include <cstdio>
#include <cstdlib>

namespace {
struct CAppCommand {
    UINT nID;
    void (CTavroApp::*pfnHandler)();
};

constexpr CAppCommand kAppCommands[] = {
    {ID_APP_ABOUT, &CTavroApp::OnAppAbout},
    {ID_FILE_NEW, &CTavroApp::OnFileNew},
    {ID_FILE_OPEN, &CTavroApp::OnFileOpen},
    {ID_FILE_PRINT_SETUP, &CTavroApp::OnFilePrintSetup},
};

const CAppCommand* FindAppCommand(UINT nID)
{
    return FindCommandEntry(std::span<const CAppCommand>(kAppCommands), nID);
}

QString AppTitle()
{
    return ResString(AFX_IDS_APP_TITLE);
}
} // namespace

void ShowWindowMessage(const QString& strText)
{
    // Shown with the ordinary cursor, also when the work that shows it has the busy one.
    CNormalCursor cursor;
    QWidget* pParent = QApplication::activeWindow();
    QMessageBox box(QMessageBox::NoIcon, AppTitle(), strText, QMessageBox::Ok, pParent);
    box.button(QMessageBox::Ok)->setText(ResString(IDS_OK));
    box.exec();
}

CTavroApp::CTavroApp() = default;

CTavroApp::~CTavroApp()
{
    // The frame refers to the document, which outlives it.
    m_pMainWnd.reset();
}

bool CTavroApp::InitInstance(const QString& strFile)
{
    // The application's name is its title string; settings live under the organisation key
    // with a subkey of that name.
    QCoreApplication::setApplicationName(AppTitle());
    QCoreApplication::setOrganizationName(QString::fromLatin1(kSettingsOrganization));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersionString));
    // The desktop entry's name: on Wayland it is the windows' application id, and the shell
    // finds the entry's name and icon by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tavro.Tavro"));
    QApplication::setFont(CjkUiFont(9));
    QApplication::setWindowIcon(AppIcon());

    m_recentFiles.ReadList();
    m_pMainWnd = std::make_unique<CMainFrame>(*this, m_doc, m_recentFiles);

    if (strFile.isEmpty()) {
        OnFileNew();
    } else if (!OpenDocumentFile(strFile)) {
        // The document has shown its message; the half-made window goes without being shown.
        m_pMainWnd.reset();
        return false;
    }
    m_pMainWnd->show();
    // Said once: the program runs on its defaults, and the file stays as it is.
    if (const QString strRefusal = SettingsFileRefusal(); !strRefusal.isEmpty())
        m_pMainWnd->ShowStatusMessage(strRefusal);
    return true;
}

bool CTavroApp::HandlesCommand(UINT nID) const
{
    return FindAppCommand(nID) != nullptr;
}

bool CTavroApp::OnCmdMsg(UINT nID)
{
    const CAppCommand* pCmd = FindAppCommand(nID);
    if (!pCmd)
        return false;
    (this->*pCmd->pfnHandler)();
    return true;
}

bool CTavroApp::OpenDocumentFile(const QString& strPath)
{
    return m_pMainWnd && m_pMainWnd->OpenDocumentFile(strPath);
}

void CTavroApp::OnAppAbout()
{
    CAboutDlg dlg(m_pMainWnd.get());
    dlg.exec();
}

void CTavroApp::OnFileNew()
{
    // Nothing is ever modified, so nothing asks to be saved first.
    if (!m_doc.OnNewDocument())
        return;
    if (m_pMainWnd) {
        m_pMainWnd->UpdateFrameTitle(ResString(IDS_UNTITLED));
        m_pMainWnd->GetView()->OnInitialUpdate();
    }
}

void CTavroApp::OnFileOpen()
{
    // The first filter shows every picture the program reads; any file may still be chosen,
    // and the loader decides by its content what it is.
    QString strDir;
    if (m_recentFiles.GetCount() > 0)
        strDir = QFileInfo(m_recentFiles[0]).absolutePath();
    const QString strPath = QFileDialog::getOpenFileName(m_pMainWnd.get(), ResString(IDS_OPEN_TITLE), strDir,
                                                         OpenFileFilters().join(QStringLiteral(";;")));
    if (!strPath.isEmpty())
        OpenDocumentFile(strPath);
}

void CTavroApp::OnFilePrintSetup()
{
    if (!m_pPrinter)
        m_pPrinter = std::make_unique<QPrinter>();
    QPageSetupDialog dlg(m_pPrinter.get(), m_pMainWnd.get());
    dlg.exec();
}

namespace {
[[noreturn]] void ExitForNoDisplay()
{
    std::fputs("tavro: there is no display to open the window on "
               "(tavro --help shows how to run a command without one)\n",
               stderr);
    std::fflush(stderr);
    // Nothing has been opened or written yet, and the half-made application must not be torn down.
    std::_Exit(1);
}

QtMessageHandler s_pfnOuterHandler = nullptr;

// While the application object is made, Qt ends the program with a fatal message when no window
// system can be reached; that is the user's missing display, not a crash.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& strMsg)
{
    if (type == QtFatalMsg)
        ExitForNoDisplay();
    if (s_pfnOuterHandler)
        s_pfnOuterHandler(type, context, strMsg);
}

// Some display is named: a platform given outright, an X display or a Wayland one.
bool DisplayNamed()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}
} // namespace

int RunWindow(int argc, char* argv[], const QString& strFile, const QString& strLanguage)
{
    if (!DisplayNamed())
        ExitForNoDisplay();
    s_pfnOuterHandler = qInstallMessageHandler(StartupMessageHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(s_pfnOuterHandler);
    StartUiLanguage(strLanguage);
    SetMessageBoxHandler(ShowWindowMessage);

    CTavroApp theApp;
    if (!theApp.InitInstance(strFile))
        return 1;
    return app.exec();
}
