// CTavroApp: the program with its window. Start-up makes the one document first, then the main
// frame with its view, then opens the file named on the command line (or starts an empty
// document) and shows the frame. The application's commands (About, New, Open, print set-up)
// are handled here. File -> Open, the recent files, a drop and the command line all open through
// the frame's OpenDocumentFile, which shows what was opened.
#pragma once

#include "app/cmd_target.h"
#include "app/recent_files.h"
#include "doc/image_document.h"
#include "res/resource.h"

#include <QString>

#include <memory>

class CMainFrame;
class QPrinter;

class CTavroApp final : public CCmdTarget
{
public:
    CTavroApp();
    ~CTavroApp();
    CTavroApp(const CTavroApp&) = delete;
    CTavroApp& operator=(const CTavroApp&) = delete;

    // Builds the window and opens strFile (an empty document when it is empty). False when the
    // file could not be opened: the document has shown its message and no window is shown.
    bool InitInstance(const QString& strFile);

    CTavroDoc& GetDocument() { return m_doc; }
    CMainFrame* GetMainWnd() const { return m_pMainWnd.get(); }
    CRecentFileList& GetRecentFileList() { return m_recentFiles; }

    // Opens strPath as File -> Open does, through the frame (false before there is one): on
    // success the title, the recent files and the view follow; on failure the document has said
    // why.
    bool OpenDocumentFile(const QString& strPath);

    // The application's part of the command route.
    bool HandlesCommand(UINT nID) const override;
    bool OnCmdMsg(UINT nID) override;

    void OnAppAbout();
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();

private:
    CTavroDoc m_doc;  // made before the frame, which refers to it
    CRecentFileList m_recentFiles;
    std::unique_ptr<CMainFrame> m_pMainWnd;
    std::unique_ptr<QPrinter> m_pPrinter;
};

// The window's way of showing the core's messages: a modal box with the program's title and
// one OK button.
void ShowWindowMessage(const QString& strText);

// Runs the program with its main window, opening strFile when it is not empty; returns the
// exit status (1 when strFile could not be opened).
int RunWindow(int argc, char* argv[], const QString& strFile, const QString& strLanguage = QString());
