#include "app/main_frame.h"

#include "app/cmd_target.h"
#include "app/menu_mnemonics.h"
#include "app/param_panel.h"
#include "app/pixel_explain_panel.h"
#include "app/practice_panel.h"
#include "app/recent_files.h"
#include "app/replay_bar.h"
#include "app/statistics_panel.h"
#include "app/status_bar.h"
#include "app/wait_cursor.h"

#include "doc/command_values.h"
#include "doc/image_document.h"
#include "lang/language.h"
#include "lang/res_string.h"
#include "platform/file_uri.h"
#include "platform/message_box.h"
#include "res/accel_table.h"
#include "res/app_icon.h"
#include "res/command_lookup.h"
#include "res/menu_table.h"
#include "res/string_table.h"
#include "res/translate_mark.h"
#include "res/version_info.h"
#include "view/four_pane_view.h"

#include <QAction>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QUrl>

namespace {
// The menu-table entry an action was built from (its index), for putting it in another language.
const char* const kMenuEntryProperty = "tavroMenuEntry";

// The first local file among what was dragged, read from its URI as one on the command line
// is; empty when there is none.
QString FirstLocalFile(const QMimeData* pData)
{
    if (!pData || !pData->hasUrls())
        return QString();
    for (const QUrl& url : pData->urls()) {
        QString strName;
        if (LocalFileOfUri(url.toString(QUrl::FullyEncoded), strName) == EFileUri::Local)
            return strName;
    }
    return QString();
}

// The status-pane-0 prompt of a menu item: the first line of its string, or, for the
// processing commands, which have none, the item's own text without its mnemonic and keys.
QString MenuPrompt(const CMenuEntry& entry)
{
    if (const char* pszString = FindResString(entry.nID))
        return UiText(pszString).section(QLatin1Char('\n'), 0, 0);
    return PlainMenuText(UiText(entry.pszText));
}

// Draws pWidget and every widget inside it at once, without waiting for the event loop (a
// widget's own repaint leaves the widgets inside it alone).
void RepaintNow(QWidget* pWidget)
{
    pWidget->repaint();
    for (QWidget* pChild : pWidget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (pChild->isVisible() && !pChild->isWindow())
            RepaintNow(pChild);
}

QString IdlePrompt()
{
    return ResString(AFX_IDS_IDLEMESSAGE);
}
} // namespace

CMainFrame::CMainFrame(CCmdTarget& app, CTavroDoc& doc, CRecentFileList& recentFiles)
    : m_app(app), m_doc(doc), m_recentFiles(recentFiles)
{
    setWindowIcon(AppIcon());

    m_pView = new CTavroView(doc, this);
    setCentralWidget(m_pView);
    connect(m_pView, &CTavroView::ShowImageInfo, this, &CMainFrame::OnShowImageInfo,
            Qt::DirectConnection);

    m_pStatusBar = new CStatusBar(this);
    setStatusBar(m_pStatusBar);
    m_pStatusBar->SetPaneText(0, IdlePrompt());
    // Room for about 24 average characters of the status bar's own font.
    m_pStatusBar->SetPaneWidth(1, QFontMetrics(m_pStatusBar->font()).averageCharWidth() * 24);

    connect(m_pView, &CTavroView::PixelReadout, this, &CMainFrame::OnPixelReadout);

    // Closed until the user opens it: the window looks as it always has.
    m_pParamPanel = new CParamPanel(doc, this);
    addDockWidget(Qt::RightDockWidgetArea, m_pParamPanel);
    m_pParamPanel->hide();
    // Closed until the user opens it: the window looks and behaves as it always has.
    m_pExplainPanel = new CPixelExplainPanel(doc, *m_pView, this);
    addDockWidget(Qt::RightDockWidgetArea, m_pExplainPanel);
    m_pExplainPanel->hide();
    m_pStatsPanel = new CStatisticsPanel(doc, this);
    addDockWidget(Qt::RightDockWidgetArea, m_pStatsPanel);
    m_pStatsPanel->hide();
    m_pPracticePanel = new CPracticePanel(doc, *m_pView, this);
    addDockWidget(Qt::RightDockWidgetArea, m_pPracticePanel);
    m_pPracticePanel->hide();
    // Where a panel now stands the view may have drawn before the panel opened or grew: the
    // panel draws its whole area, margins and title bar included, and the frame draws the
    // handle between them again whenever the view's size changes (eventFilter).
    m_pParamPanel->setAutoFillBackground(true);
    m_pExplainPanel->setAutoFillBackground(true);
    m_pStatsPanel->setAutoFillBackground(true);
    m_pPracticePanel->setAutoFillBackground(true);
    m_pView->installEventFilter(this);
    // Under the view, and only during a replay.
    m_pReplayBar = new CReplayBar(this);
    addToolBar(Qt::BottomToolBarArea, m_pReplayBar);
    m_pReplayBar->hide();
    connect(m_pReplayBar, &CReplayBar::Changed, this, &CMainFrame::OnReplayChanged);
    connect(m_pReplayBar, &CReplayBar::Ended, this, &CMainFrame::OnReplayEnded);
    // The panel's 应用 and a preview put in place are commands like any other: a replay ends
    // before they change the document.
    connect(m_pParamPanel, &CParamPanel::CommandStarting, this, &CMainFrame::EndReplay);
    connect(m_pParamPanel, &CParamPanel::PreviewShown, m_pStatsPanel, &CStatisticsPanel::PanesChanged);
    connect(m_pParamPanel, &CParamPanel::CommandApplied, this, &CMainFrame::OnPanelCommandApplied);

    BuildMenus();
    BuildAccelerators();
    setAcceptDrops(true);
    UpdateFrameTitle(ResString(IDS_UNTITLED));

    QSize size(800, 640);
    if (const QScreen* pScreen = QGuiApplication::primaryScreen())
        size = size.boundedTo(pScreen->availableSize() * 9 / 10);
    resize(size);
    RestorePlacement();

    doc.SetEchoTarget(m_pView);
    // The window can take back what its commands did.
    doc.EnableHistory(true);
}

CMainFrame::~CMainFrame()
{
    m_doc.SetEchoTarget(nullptr);
}

QString CMainFrame::FixedTitle()
{
    // The program's title, then who makes it.
    return ResString(IDS_FRAME_TITLE).arg(UiText(kVersionCompanyName));
}

void CMainFrame::UpdateFrameTitle(const QString& strDocName)
{
    setWindowTitle(strDocName + QStringLiteral(" - ") + FixedTitle());
}

QString CMainFrame::DocumentName() const
{
    // A picture made from a result pane is marked as derived: the file named is not what is shown.
    static const char* const s_pszDerivedMark = QT_TRANSLATE_NOOP("Tavro", "%1（派生）");
    const QString strName =
        m_doc.GetPathName().isEmpty() ? ResString(IDS_UNTITLED) : QFileInfo(m_doc.GetPathName()).fileName();
    return m_doc.IsDerivedPicture() ? QCoreApplication::translate("Tavro", s_pszDerivedMark).arg(strName) : strName;
}

void CMainFrame::BuildMenus()
{
    QMenu* pPopup = nullptr;
    QMenu* pTopPopup = nullptr;  // the pop-up a submenu sits in
    const std::span<const CMenuEntry> menu = MainMenu();
    for (int nEntry = 0; nEntry < int(menu.size()); ++nEntry) {
        const CMenuEntry& entry = menu[nEntry];
        switch (entry.kind) {
        case EMenuEntryKind::Popup:
        case EMenuEntryKind::Submenu:
            if (entry.kind == EMenuEntryKind::Popup) {
                pPopup = menuBar()->addMenu(UiText(entry.pszText));
            } else {
                pTopPopup = pPopup;
                pPopup = pPopup->addMenu(UiText(entry.pszText));
            }
            pPopup->menuAction()->setProperty(kMenuEntryProperty, nEntry);
            m_popups.append(pPopup);
            connect(pPopup, &QMenu::aboutToShow, this, [this, pPopup] { UpdateMenuItems(pPopup); });
            connect(pPopup, &QMenu::aboutToHide, this, [this] { m_bMenuUncovered = true; });
            break;
        case EMenuEntryKind::SubmenuEnd:
            pPopup = pTopPopup;
            break;
        case EMenuEntryKind::Separator:
            pPopup->addSeparator();
            break;
        case EMenuEntryKind::Item: {
            const UINT nID = entry.nID;
            if (nID == ID_FILE_MRU_FILE1) {
                // The recent files take the place of the placeholder while there are any.
                for (UINT i = 0; i < UINT(m_recentFiles.GetSize()); ++i) {
                    auto* pRecent = pPopup->addAction(QString());
                    pRecent->setData(ID_FILE_MRU_FILE1 + i);
                    pRecent->setStatusTip(MenuPrompt(entry));
                    pRecent->setVisible(false);
                    connect(pRecent, &QAction::triggered, this, [this, nID = ID_FILE_MRU_FILE1 + i] { OnMenuCommand(nID); });
                    m_recentItems.append(pRecent);
                }
            }
            QAction* pAction = pPopup->addAction(UiText(entry.pszText));
            pAction->setData(nID);
            pAction->setStatusTip(MenuPrompt(entry));
            pAction->setEnabled(!entry.bInitiallyDisabled);
            pAction->setProperty(kMenuEntryProperty, nEntry);
            connect(pAction, &QAction::triggered, this, [this, nID] { OnMenuCommand(nID); });
            if (nID == ID_FILE_MRU_FILE1)
                m_pRecentPlaceholder = pAction;
            break;
        }
        }
    }
    for (QMenu* pMenu : m_popups)
        UpdateMenuItems(pMenu);
    UpdateRecentFileMenu();
    new CMenuMnemonics(this, menuBar());
}

void CMainFrame::RetranslateMenus()
{
    const std::span<const CMenuEntry> menu = MainMenu();
    QList<QAction*> actions;
    for (QMenu* pMenu : m_popups)
        actions << pMenu->menuAction() << pMenu->actions();
    for (QAction* pAction : actions) {
        const QVariant entryIndex = pAction->property(kMenuEntryProperty);
        if (!entryIndex.isValid())
            continue;
        const CMenuEntry& entry = menu[entryIndex.toInt()];
        pAction->setText(UiText(entry.pszText));
        if (entry.kind == EMenuEntryKind::Item)
            pAction->setStatusTip(MenuPrompt(entry));
    }
    if (m_pRecentPlaceholder)
        for (QAction* pRecent : m_recentItems)
            pRecent->setStatusTip(m_pRecentPlaceholder->statusTip());
}

void CMainFrame::BuildAccelerators()
{
    // The keys belong to the frame, not to the menu items: a key whose command nobody handles
    // is taken and does nothing, as its item would be disabled.
    for (const CAccelEntry& accel : MainAccelerators()) {
        auto* pAction = new QAction(this);
        pAction->setShortcut(QKeySequence(QString::fromLatin1(accel.pszKeys), QKeySequence::PortableText));
        pAction->setShortcutContext(Qt::WindowShortcut);
        pAction->setData(accel.nID);
        connect(pAction, &QAction::triggered, this, [this, nID = accel.nID] { SendCommand(nID); });
        addAction(pAction);
        m_accelerators.append(pAction);
    }
}

void CMainFrame::UpdateMenuItems(QMenu* pMenu)
{
    for (QAction* pAction : pMenu->actions()) {
        // A submenu is always open to look into; its items are brought up to date as it opens.
        if (pAction->isSeparator() || pAction->menu())
            continue;
        const UINT nID = pAction->data().toUInt();
        pAction->setEnabled(IsCommandEnabled(nID));
        // Only a bar that exists has a check mark: shown while the bar is.
        if (QWidget* pBar = GetControlBar(nID)) {
            pAction->setCheckable(true);
            pAction->setChecked(!pBar->isHidden());
        }
        if (nID == ID_VIEW_LINKED_PANES) {
            pAction->setCheckable(true);
            pAction->setChecked(m_pView->IsLinkedPanesChosen());
        }
        if (nID == ID_VIEW_LANGUAGE_ZH || nID == ID_VIEW_LANGUAGE_EN) {
            pAction->setCheckable(true);
            pAction->setChecked(CurrentUiLanguage() ==
                                (nID == ID_VIEW_LANGUAGE_EN ? EUiLanguage::English : EUiLanguage::Chinese));
        }
    }
}

bool CMainFrame::OpenDocumentFile(const QString& strPath)
{
    CWaitCursor wait;
    // A replay, and a copy the preview is taking, read the picture that the open replaces.
    m_pParamPanel->Preview().FinishCopy();
    EndReplay();
    // A failed open leaves the document as it was, so the title, the status bar, the view and
    // the recent files stay as they are too.
    if (!m_doc.OnOpenDocument(strPath))
        return false;
    m_recentFiles.Add(strPath);
    m_recentFiles.WriteList();
    UpdateRecentFileMenu();
    UpdateFrameTitle(QFileInfo(strPath).fileName());
    m_pView->OnInitialUpdate();
    return true;
}

void CMainFrame::UpdateRecentFileMenu()
{
    const CRecentFileList& list = m_recentFiles;
    m_pRecentPlaceholder->setVisible(list.GetCount() == 0);
    m_pRecentPlaceholder->setEnabled(IsCommandEnabled(ID_FILE_MRU_FILE1));
    for (int i = 0; i < m_recentItems.size(); ++i) {
        QAction* pItem = m_recentItems[i];
        const bool bShown = i < list.GetCount();
        pItem->setVisible(bShown);
        pItem->setText(bShown ? list.GetMenuText(i) : QString());
        pItem->setEnabled(bShown);
    }
}

QAction* CMainFrame::FindMenuItem(UINT nID) const
{
    for (QMenu* pMenu : m_popups)
        for (QAction* pAction : pMenu->actions())
            if (!pAction->isSeparator() && pAction->isVisible() && pAction->data().toUInt() == nID)
                return pAction;
    return nullptr;
}

// --- The command route -------------------------------------------------------------------------

std::span<const CMainFrame::CFrameCommand> CMainFrame::FrameCommands()
{
    static constexpr CFrameCommand kCommands[] = {
        {ID_FILE_SAVE, ID_FILE_SAVE, nullptr, &CMainFrame::OnFileSave},
        {ID_FILE_SAVE_AS, ID_FILE_SAVE_AS, nullptr, &CMainFrame::OnFileSave},
        {ID_FILE_EXPORT_REPORT, ID_FILE_EXPORT_REPORT, &CMainFrame::CanExportReport, &CMainFrame::OnFileExportReport},
        {ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, &CMainFrame::HasRecentFile, &CMainFrame::OnOpenRecentFile},
        {ID_APP_EXIT, ID_APP_EXIT, nullptr, &CMainFrame::OnAppExit},
        {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &CMainFrame::HasControlBar, &CMainFrame::OnBarCheck},
        {ID_VIEW_PARAM_PANEL, ID_VIEW_PARAM_PANEL, &CMainFrame::HasControlBar, &CMainFrame::OnBarCheck},
        {ID_VIEW_PIXEL_EXPLAIN, ID_VIEW_PIXEL_EXPLAIN, &CMainFrame::HasControlBar, &CMainFrame::OnBarCheck},
        {ID_VIEW_STATISTICS, ID_VIEW_STATISTICS, &CMainFrame::HasControlBar, &CMainFrame::OnBarCheck},
        {ID_VIEW_PRACTICE, ID_VIEW_PRACTICE, &CMainFrame::HasControlBar, &CMainFrame::OnBarCheck},
        {ID_VIEW_REPLAY, ID_VIEW_REPLAY, &CMainFrame::CanReplay, &CMainFrame::OnViewReplay},
        {ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_FIT, &CMainFrame::HasPicture, &CMainFrame::OnViewZoom},
        {ID_VIEW_LINKED_PANES, ID_VIEW_LINKED_PANES, nullptr, &CMainFrame::OnViewLinkedPanes},
        {ID_VIEW_LANGUAGE_ZH, ID_VIEW_LANGUAGE_EN, nullptr, &CMainFrame::OnViewLanguage},
        {ID_EDIT_UNDO, ID_EDIT_UNDO, &CMainFrame::CanUndo, &CMainFrame::OnEditUndo},
        {ID_EDIT_REDO, ID_EDIT_REDO, &CMainFrame::CanRedo, &CMainFrame::OnEditUndo},
        {ID_EDIT_COPY, ID_EDIT_COPY, &CMainFrame::HasPicture, &CMainFrame::OnEditCopy},
        {ID_EDIT_PASTE, ID_EDIT_PASTE, &CMainFrame::ClipboardHasPicture, &CMainFrame::OnEditPaste},
        {ID_EDIT_USE_PANE1, ID_EDIT_USE_PANE3, &CMainFrame::HasResultPane, &CMainFrame::OnEditUsePane},
    };
    return kCommands;
}

const CMainFrame::CFrameCommand* CMainFrame::FindFrameCommand(UINT nID) const
{
    // The ranges do not overlap: the one entry covering nID decides.
    const CFrameCommand* pCmd = FindCommandEntry(FrameCommands(), nID);
    return pCmd && (!pCmd->pfnHandles || (this->*pCmd->pfnHandles)(nID)) ? pCmd : nullptr;
}

bool CMainFrame::IsCommandEnabled(UINT nID) const
{
    // The view handles no command; then the document, the frame, the application.
    return CTavroDoc::HandlesCommand(nID) || FindFrameCommand(nID) || m_app.HandlesCommand(nID);
}

bool CMainFrame::SendCommand(UINT nID)
{
    if (!IsCommandEnabled(nID))
        return false;
    // Every command, an open among them, ends a replay first: the replay reads the picture the
    // command may change, and what it shows would no longer be the document's. A copy of the
    // document that the preview is taking is let finish first, for the same reason.
    m_pParamPanel->Preview().FinishCopy();
    EndReplay();
    bool bDone = true;
    if (CTavroDoc::HandlesCommand(nID)) {
        // A processing command runs to its end without events: the cursor shows it is busy.
        CWaitCursor wait;
        bDone = m_doc.OnCmdMsg(nID);
        ShowHistoryNote();
    } else if (const CFrameCommand* pCmd = FindFrameCommand(nID)) {
        (this->*pCmd->pfnHandler)(nID);
    } else {
        bDone = m_app.OnCmdMsg(nID);
    }
    // The panel shows the command just run, and whether there is a picture to preview on.
    m_pParamPanel->FollowLastCommand();
    m_pStatsPanel->PanesChanged();
    return bDone;
}

void CMainFrame::OnMenuCommand(UINT nID)
{
    // The menu has been hidden, but what it covered is only drawn again once events run, and a
    // command runs to its end without them. So the command waits for the next turn of the event
    // loop, and the window is painted at once before it starts, if a menu was on it.
    QMetaObject::invokeMethod(
        this,
        [this, nID] {
            if (m_bMenuUncovered)
                RepaintNow(this);
            m_bMenuUncovered = false;
            SendCommand(nID);
        },
        Qt::QueuedConnection);
}

// --- Frame commands ----------------------------------------------------------------------------

bool CMainFrame::HasRecentFile(UINT nID) const
{
    return int(nID - ID_FILE_MRU_FILE1) < m_recentFiles.GetCount();
}

QWidget* CMainFrame::GetControlBar(UINT nID) const
{
    // The frame has a status bar, the parameter panel, the pixel explanation, the statistics,
    // the practice panel and no toolbar.
    if (nID == AFX_IDW_STATUS_BAR)
        return m_pStatusBar;
    if (nID == ID_VIEW_PARAM_PANEL)
        return m_pParamPanel;
    if (nID == ID_VIEW_STATISTICS)
        return m_pStatsPanel;
    if (nID == ID_VIEW_PRACTICE)
        return m_pPracticePanel;
    return nID == ID_VIEW_PIXEL_EXPLAIN ? m_pExplainPanel : nullptr;
}

bool CMainFrame::HasControlBar(UINT nID) const
{
    return GetControlBar(nID) != nullptr;
}

void CMainFrame::OnBarCheck(UINT nID)
{
    if (QWidget* pBar = GetControlBar(nID))
        pBar->setVisible(pBar->isHidden());
}

void CMainFrame::ShowHistoryNote()
{
    // A step the history had no memory for says so.
    if (const QString strNote = m_doc.TakeHistoryNote(); !strNote.isEmpty()) {
        m_bIdleShown = false;
        m_pStatusBar->SetPaneText(0, strNote);
    }
}

void CMainFrame::OnPanelCommandApplied()
{
    ShowHistoryNote();
    m_pStatsPanel->PanesChanged();
}

void CMainFrame::EndReplay()
{
    m_pReplayBar->End();
}

bool CMainFrame::CanReplay(UINT) const
{
    return CCommandReplay::ReplayableCommand(m_doc) != nullptr;
}

void CMainFrame::OnViewReplay(UINT)
{
    // The start runs the command once to count its writes.
    CWaitCursor wait;
    if (m_pReplayBar->Begin(m_doc) != EReplayStart::Started) {
        m_bIdleShown = false;
        m_pStatusBar->SetPaneText(0, m_pReplayBar->StatusText());
    }
}

void CMainFrame::OnReplayChanged()
{
    m_bIdleShown = false;
    const CCommandReplay& replay = m_pReplayBar->Replay();
    m_pView->SetReplay(&replay, m_pReplayBar->ShowsOutlines());
    // While it is followed pixel by pixel, the window the current pixel came from and the pixel
    // stay in sight (at a zoom that shows only part of the grid, the linked panes show both);
    // the view moves only once they leave it.
    const CReplayPosition& pos = replay.Position();
    if (m_pReplayBar->ShowsOutlines() && pos.nPane >= 0) {
        const QRect rcPixel(pos.x, pos.y, 1, 1);
        m_pView->EnsureVisible(pos.nPane, rcPixel | replay.SourceWindow(), rcPixel.topLeft());
        // The open explanation follows the replay: how the document's pixel there was made.
        if (m_pExplainPanel->isVisible())
            m_pExplainPanel->ExplainAt(pos.nPane, pos.x, pos.y);
    }
    m_pStatusBar->SetPaneText(0, m_pReplayBar->StatusText());
}

void CMainFrame::OnReplayEnded()
{
    m_pView->SetReplay(nullptr, false);
    m_bIdleShown = true;
    m_pStatusBar->SetPaneText(0, IdleText());
}

bool CMainFrame::HasPicture(UINT) const
{
    return m_doc.GetPaneBitmap(0) != nullptr;
}

void CMainFrame::OnViewZoom(UINT nID)
{
    m_pView->OnZoomCommand(nID);
}

void CMainFrame::OnViewLinkedPanes(UINT)
{
    m_pView->SetLinkedPanes(!m_pView->IsLinkedPanesChosen());
}

void CMainFrame::OnViewLanguage(UINT nID)
{
    // Kept for the next start as well; the window changes at once (LanguageChange).
    const EUiLanguage eLanguage = nID == ID_VIEW_LANGUAGE_EN ? EUiLanguage::English : EUiLanguage::Chinese;
    StoreLanguage(eLanguage);
    if (eLanguage != CurrentUiLanguage())
        SetUiLanguage(eLanguage);
}

void CMainFrame::OnAppExit(UINT)
{
    // The document is never modified, so nothing asks to save.
    close();
}

void CMainFrame::OnOpenRecentFile(UINT nID)
{
    // A copy: a successful open reorders the list.
    const QString strPath = m_recentFiles[int(nID - ID_FILE_MRU_FILE1)];
    // A failed open has said why and changes nothing, the list included: the file may be back
    // (a drive plugged in again) the next time it is chosen.
    OpenDocumentFile(strPath);
}

// --- Messages ----------------------------------------------------------------------------------

void CMainFrame::OnShowImageInfo(const QString& strText)
{
    m_pStatusBar->SetPaneText(1, strText);
}

void CMainFrame::OnPixelReadout(const QString& strText)
{
    // During a replay status pane 0 tells where it stands.
    if (m_pReplayBar->IsReplaying())
        return;
    m_bIdleShown = strText.isEmpty();
    m_pStatusBar->SetPaneText(0, strText.isEmpty() ? IdleText() : strText);
}

void CMainFrame::ShowStatusMessage(const QString& strText)
{
    m_bIdleShown = false;
    m_pStatusBar->SetPaneText(0, strText);
}

// Away from 100 % the zoom, else the idle prompt.
QString CMainFrame::IdleText() const
{
    const QString strZoom = m_pView->ZoomStatusText();
    return strZoom.isEmpty() ? IdlePrompt() : strZoom;
}

void CMainFrame::OnLanguageChange()
{
    RetranslateMenus();
    UpdateFrameTitle(DocumentName());
    if (m_bIdleShown)
        m_pStatusBar->SetPaneText(0, IdleText());
    // The captions are put in the language as they are drawn.
    m_pView->viewport()->update();
}

// A file dropped on the window opens as File -> Open would; several: the first; anything that
// is not a local file is left alone.
void CMainFrame::dragEnterEvent(QDragEnterEvent* pEvent)
{
    if (!FirstLocalFile(pEvent->mimeData()).isEmpty())
        pEvent->acceptProposedAction();
}

void CMainFrame::dragMoveEvent(QDragMoveEvent* pEvent)
{
    if (!FirstLocalFile(pEvent->mimeData()).isEmpty())
        pEvent->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* pEvent)
{
    const QString strPath = FirstLocalFile(pEvent->mimeData());
    if (strPath.isEmpty())
        return;
    pEvent->acceptProposedAction();
    // Opened once the drop is over, so that a message about the file does not hold up the
    // program the file was dragged from.
    QMetaObject::invokeMethod(
        this,
        [this, strPath] {
            OpenDocumentFile(strPath);
            m_pParamPanel->FollowLastCommand();
            m_pStatsPanel->PanesChanged();
        },
        Qt::QueuedConnection);
}

bool CMainFrame::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pView && pEvent->type() == QEvent::Resize)
        update();
    return QMainWindow::eventFilter(pWatched, pEvent);
}

bool CMainFrame::event(QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::ApplicationPaletteChange:
    case QEvent::ThemeChange:
        // The desktop's colours changed (not the frame's own palette): redraw the panes.
        OnPaletteChanged();
        break;
    case QEvent::LanguageChange:
        OnLanguageChange();
        break;
    case QEvent::ActivationChange:
        // The window comes to the front: make sure what it shows is drawn afresh.
        if (isActiveWindow())
            OnPaletteChanged();
        break;
    default:
        break;
    }
    return QMainWindow::event(pEvent);
}

void CMainFrame::OnPaletteChanged()
{
    m_pView->viewport()->update();
}
