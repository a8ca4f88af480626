// CMainFrame: the main window. A menu bar built from the menu table, the accelerators, a
// two-pane status bar, no toolbar, and the four-pane view filling the rest. Every menu item and
// accelerator sends its command number along the route view -> document -> frame ->
// application; an item is enabled exactly when someone on that route handles its number.
#pragma once

#include "output/image_export.h"
#include "res/resource.h"

#include <QList>
#include <QMainWindow>

#include <span>

class CCmdTarget;
class CParamPanel;
class CRecentFileList;
class CPixelExplainPanel;
class CStatisticsPanel;
class CPracticePanel;
class CReportDlg;
class CReplayBar;
class CStatusBar;
class QCloseEvent;
class CTavroDoc;
class CTavroView;
class QAction;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMenu;

class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    // app: where the commands go that neither the document nor the frame handles; recentFiles:
    // the list the File menu shows and every successful open adds to.
    CMainFrame(CCmdTarget& app, CTavroDoc& doc, CRecentFileList& recentFiles);
    ~CMainFrame() override;

    CTavroView* GetView() const { return m_pView; }
    CStatusBar* GetStatusBar() const { return m_pStatusBar; }
    CParamPanel* GetParamPanel() const { return m_pParamPanel; }
    CPixelExplainPanel* GetPixelExplainPanel() const { return m_pExplainPanel; }
    CStatisticsPanel* GetStatisticsPanel() const { return m_pStatsPanel; }
    CPracticePanel* GetPracticePanel() const { return m_pPracticePanel; }
    CReplayBar* GetReplayBar() const { return m_pReplayBar; }
    // Ends a replay in progress (before every command and every open), showing the document.
    void EndReplay();

    // Sends command nID along the route, as its menu item or accelerator does; false when it is
    // disabled (nobody handles it), and then nothing happens.
    bool SendCommand(UINT nID);
    bool IsCommandEnabled(UINT nID) const;

    // The menu item with command number nID (the first recent file for ID_FILE_MRU_FILE1 while
    // the list has entries); null when the menu has none.
    QAction* FindMenuItem(UINT nID) const;
    const QList<QAction*>& GetAccelerators() const { return m_accelerators; }

    // Opens strPath as File -> Open does: on success the title, the recent files and the view
    // follow; on failure the document has said why and nothing changes.
    bool OpenDocumentFile(const QString& strPath);

    // The caption: the document's name, " - ", and the frame's fixed title.
    void UpdateFrameTitle(const QString& strDocName);
    // The recent-file entries of the File menu, after the list changed.
    void UpdateRecentFileMenu();

    // Status pane 1 gets strText (the view's image information).
    void OnShowImageInfo(const QString& strText);
    // Status pane 0 shows the pixel under the pointer, or its idle text for an empty one.
    void OnPixelReadout(const QString& strText);
    // Status pane 0 shows strText in place of its idle text, until the pointer or a menu
    // prompt replaces it.
    void ShowStatusMessage(const QString& strText);

    // The last step of File -> Save As: writes the choice to strPath, refusing the opened
    // picture and asking before another existing file is replaced. True when it was written.
    bool ExportTo(const CExportChoice& choice, const QString& strPath);
    // The last step of File -> 导出实验报告…: writes the report the dialog asks for to strPath
    // (its format's suffix added when it has none). True when it was written.
    bool ExportReportTo(const CReportDlg& dlg, QString strPath);

    static QString FixedTitle();

protected:
    bool event(QEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dragMoveEvent(QDragMoveEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

private:
    struct CFrameCommand {
        UINT nFirst, nLast;
        bool (CMainFrame::*pfnHandles)(UINT nID) const;  // null: always handled
        void (CMainFrame::*pfnHandler)(UINT nID);
    };
    static std::span<const CFrameCommand> FrameCommands();
    const CFrameCommand* FindFrameCommand(UINT nID) const;

    void BuildMenus();
    // The menus' texts and prompts in the language now chosen.
    void RetranslateMenus();
    void OnLanguageChange();
    // A menu item was chosen: its command runs once the menu is off the screen.
    void OnMenuCommand(UINT nID);
    // The place, size and status bar the frame was left with (main_frame_placement.cpp).
    void RestorePlacement();
    void SavePlacement() const;
    void BuildAccelerators();
    void UpdateMenuItems(QMenu* pMenu);
    void OnPaletteChanged();

    // Frame commands
    bool HasRecentFile(UINT nID) const;
    bool HasControlBar(UINT nID) const;
    QWidget* GetControlBar(UINT nID) const;
    void OnAppExit(UINT nID);
    // Save and Save As (both export a picture of the view).
    void OnFileSave(UINT nID);
    // File -> 导出实验报告… (main_frame_report.cpp): offered while the picture has a file to
    // run the commands on again.
    bool CanExportReport(UINT nID) const;
    void OnFileExportReport(UINT nID);
    void OnOpenRecentFile(UINT nID);
    void OnBarCheck(UINT nID);
    // View -> 回放上一命令: offered while the panes show the last command's result.
    bool CanReplay(UINT nID) const;
    void OnViewReplay(UINT nID);
    void OnReplayChanged();
    void OnReplayEnded();
    // After the parameter panel's 应用: what follows any command run from the menu.
    void OnPanelCommandApplied();
    // The note of a step the document's history could not keep, in the status bar.
    void ShowHistoryNote();
    bool HasPicture(UINT nID) const;
    void OnViewZoom(UINT nID);
    void OnViewLinkedPanes(UINT nID);
    QString IdleText() const;
    void OnViewLanguage(UINT nID);
    // The document's name as the title shows it.
    QString DocumentName() const;
    // The Edit menu (main_frame_edit.cpp).
    bool CanUndo(UINT nID) const;
    bool CanRedo(UINT nID) const;
    bool HasResultPane(UINT nID) const;
    bool ClipboardHasPicture(UINT nID) const;
    void AfterHistoryStep(const QSize& sizeBefore);
    // Undo and redo, one handler.
    void OnEditUndo(UINT nID);
    void OnEditUsePane(UINT nID);
    void OnEditCopy(UINT nID);
    void OnEditPaste(UINT nID);

    CCmdTarget& m_app;
    CTavroDoc& m_doc;
    CRecentFileList& m_recentFiles;
    CTavroView* m_pView = nullptr;
    CStatusBar* m_pStatusBar = nullptr;
    CParamPanel* m_pParamPanel = nullptr;
    CPixelExplainPanel* m_pExplainPanel = nullptr;
    CStatisticsPanel* m_pStatsPanel = nullptr;
    CPracticePanel* m_pPracticePanel = nullptr;
    CReplayBar* m_pReplayBar = nullptr;
    QList<QMenu*> m_popups;
    QList<QAction*> m_accelerators;
    bool m_bMenuUncovered = false;  // a menu closed since the last menu command started
    QAction* m_pRecentPlaceholder = nullptr;
    QList<QAction*> m_recentItems;
    CExportChoice m_lastExport;
    QString m_strExportDir;
    QString m_strReportDir;
    bool m_bIdleShown = true;  // status pane 0 shows its idle text
};
