// The program with its window, as the GUI tests drive it: started on a fresh (temporary)
// settings store, every message recorded instead of shown, modal dialogs answered by the test.
#pragma once

#include "app/main_frame.h"
#include "app/tavro_app.h"
#include "tests/support/test_doc.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <ostream>

#include <gtest/gtest.h>

class QMenu;

// Readable test output for Qt's strings.
inline void PrintTo(const QString& str, std::ostream* pOut)
{
    *pOut << '"' << str.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* pOut)
{
    *pOut << '{';
    for (const QString& str : list) {
        PrintTo(str, pOut);
        *pOut << ' ';
    }
    *pOut << '}';
}

class CWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program as "tavro [strFile]"; the result of InitInstance.
    bool Start(const QString& strFile = QString());
    CMainFrame& Frame() { return *m_pApp->GetMainWnd(); }
    CTavroDoc& Doc() { return m_pApp->GetDocument(); }

    // Chooses a menu item the way a user does: opens its pop-up (which brings the items up to
    // date) and triggers it when it is enabled. False when it is disabled or missing.
    bool ChooseMenuItem(UINT nID);
    // The pop-up that holds command nID, brought up to date as when it opens.
    QMenu* OpenPopupOf(UINT nID);

    // What the view's viewport shows right now, read back from the window's backing store.
    QImage ViewportOnScreen();

    CMessageRecorder m_messages;
    std::unique_ptr<CTavroApp> m_pApp;
};

// Writes a W x H 24-bit BMP whose colour at (x, y) is fn(x, y) into the test folder.
QString WriteBmpFile(const QString& strName, int nWidth, int nHeight,
                     const std::function<COLORREF(int, int)>& fn);

// Runs fn on the next modal dialog once it shows (fn must close it); fails the test when none
// shows within a few seconds.
void WhenModalShows(const std::function<void(QWidget*)>& fn);

// Answers the next modal dialog, which must be a file dialog, by typing strPath into its name
// field in full (as a user may: it does not wait for the folder to be listed) and accepting.
void AnswerFileDialogWith(const QString& strPath);

// Drags urls over target's middle and drops them, as the windowing system delivers it, then
// lets what the drop queued run.
struct CDropResult {
    bool bEnterAccepted = false;
    bool bDropAccepted = false;
};
CDropResult DropUrls(QWidget& target, const QList<QUrl>& urls);

// The four recent-file entries as the settings hold them (empty where there is none).
QStringList StoredRecentFiles();

// Lets pending events (paints, deferred deletes) run.
void ProcessEvents();

// A key pressed as on the keyboard: it goes to the open menu, if any, otherwise to whichever
// widget has the focus (the active window without one); then the events it caused run.
void PressKeyAsUser(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
