#include "app/main_frame.h"

#include "app/menu_mnemonics.h"
#include "app/param_panel.h"
#include "app/res_string.h"
#include "app/status_bar.h"
#include "app/tavro_app.h"
#include "app/wait_cursor.h"
#include "doc/image_document.h"
#include "platform/message_box.h"
#include "res/accel_table.h"
#include "res/app_icon.h"
#include "res/command_lookup.h"
#include "res/menu_table.h"
#include "res/string_table.h"
#include "res/version_info.h"
#include "view/four_pane_view.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QUrl>

namespace {
// The first local file among what was dragged; empty when there is none.
QString FirstLocalFile(const QMimeData* pData)
{
    if (!pData || !pData->hasUrls())
        return QString();
    for (const QUrl& url : pData->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            return url.toLocalFile();
    return QString();
}

// The status-pane-0 prompt of a menu item: the first line of its string, or, for the
// processing commands, which have none, the item's own text without its mnemonic and keys.
QString MenuPrompt(const CMenuEntry& entry)
{
    if (const char* pszString = FindResString(entry.nID))
        return QString::fromUtf8(pszString).section(QLatin1Char('\n'), 0, 0);
    return PlainMenuText(entry.pszText);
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

CMainFrame::CMainFrame(CTavroApp& app, CTavroDoc& doc) : m_app(app), m_doc(doc)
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
}

CMainFrame::~CMainFrame()
{
    m_doc.SetEchoTarget(nullptr);
}

QString CMainFrame::FixedTitle()
{
    // The program's title, then who makes it.
    return ResString(IDS_FRAME_TITLE).arg(QString::fromUtf8(kVersionCompanyName));
}

void CMainFrame::UpdateFrameTitle(const QString& strDocName)
{
    setWindowTitle(strDocName + QStringLiteral(" - ") + FixedTitle());
}

void CMainFrame::BuildMenus()
{
    QMenu* pPopup = nullptr;
    for (const CMenuEntry& entry : MainMenu()) {
        switch (entry.kind) {
        case EMenuEntryKind::Popup:
            pPopup = menuBar()->addMenu(QString::fromUtf8(entry.pszText));
            m_popups.append(pPopup);
            connect(pPopup, &QMenu::aboutToShow, this, [this, pPopup] { UpdateMenuItems(pPopup); });
            connect(pPopup, &QMenu::aboutToHide, this, [this] { m_bMenuUncovered = true; });
            break;
        case EMenuEntryKind::Separator:
            pPopup->addSeparator();
            break;
        case EMenuEntryKind::Item: {
            const UINT nID = entry.nID;
            if (nID == ID_FILE_MRU_FILE1) {
                // The recent files take the place of the placeholder while there are any.
                for (UINT i = 0; i < UINT(m_app.GetRecentFileList().GetSize()); ++i) {
                    auto* pRecent = pPopup->addAction(QString());
                    pRecent->setData(ID_FILE_MRU_FILE1 + i);
                    pRecent->setStatusTip(MenuPrompt(entry));
                    pRecent->setVisible(false);
                    connect(pRecent, &QAction::triggered, this, [this, nID = ID_FILE_MRU_FILE1 + i] { OnMenuCommand(nID); });
                    m_recentItems.append(pRecent);
                }
            }
            QAction* pAction = pPopup->addAction(QString::fromUtf8(entry.pszText));
            pAction->setData(nID);
            pAction->setStatusTip(MenuPrompt(entry));
            pAction->setEnabled(!entry.bInitiallyDisabled);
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
        if (pAction->isSeparator())
            continue;
        const UINT nID = pAction->data().toUInt();
        pAction->setEnabled(IsCommandEnabled(nID));
        // Only a bar that exists has a check mark: shown while the bar is.
        if (QWidget* pBar = GetControlBar(nID)) {
            pAction->setCheckable(true);
            pAction->setChecked(!pBar->isHidden());
        }
    }
}

void CMainFrame::UpdateRecentFileMenu()
{
    const CRecentFileList& list = m_app.GetRecentFileList();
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
        {ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, &CMainFrame::HasRecentFile, &CMainFrame::OnOpenRecentFile},
        {ID_APP_EXIT, ID_APP_EXIT, nullptr, &CMainFrame::OnAppExit},
        {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &CMainFrame::HasControlBar, &CMainFrame::OnBarCheck},
        {ID_VIEW_PARAM_PANEL, ID_VIEW_PARAM_PANEL, &CMainFrame::HasControlBar, &CMainFrame::OnBarCheck},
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
    return CTavroDoc::HandlesCommand(nID) || FindFrameCommand(nID) || CTavroApp::HandlesCommand(nID);
}

bool CMainFrame::SendCommand(UINT nID)
{
    if (!IsCommandEnabled(nID))
        return false;
    bool bDone = true;
    if (CTavroDoc::HandlesCommand(nID)) {
        // A processing command runs to its end without events: the cursor shows it is busy.
        CWaitCursor wait;
        bDone = m_doc.OnCmdMsg(nID);
    } else if (const CFrameCommand* pCmd = FindFrameCommand(nID)) {
        (this->*pCmd->pfnHandler)(nID);
    } else {
        bDone = m_app.OnCmdMsg(nID);
    }
    // The panel shows the command just run, and whether there is a picture to preview on.
    m_pParamPanel->FollowLastCommand();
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
    return int(nID - ID_FILE_MRU_FILE1) < m_app.GetRecentFileList().GetCount();
}

QWidget* CMainFrame::GetControlBar(UINT nID) const
{
    // The frame has a status bar, the parameter panel and no toolbar.
    if (nID == AFX_IDW_STATUS_BAR)
        return m_pStatusBar;
    return nID == ID_VIEW_PARAM_PANEL ? m_pParamPanel : nullptr;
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

void CMainFrame::OnAppExit(UINT)
{
    // The document is never modified, so nothing asks to save.
    close();
}

void CMainFrame::OnOpenRecentFile(UINT nID)
{
    CRecentFileList& list = m_app.GetRecentFileList();
    const int nIndex = int(nID - ID_FILE_MRU_FILE1);
    const QString strPath = list[nIndex];
    if (m_app.OpenDocumentFile(strPath))
        return;
    // The document has said why; an entry that cannot be opened leaves the list.
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list[i] == strPath) {
            list.Remove(i);
            break;
        }
    }
    list.WriteList();
    UpdateRecentFileMenu();
}

// --- Messages ----------------------------------------------------------------------------------

void CMainFrame::OnShowImageInfo(const QString& strText)
{
    m_pStatusBar->SetPaneText(1, strText);
}

void CMainFrame::OnPixelReadout(const QString& strText)
{
    m_pStatusBar->SetPaneText(0, strText.isEmpty() ? IdlePrompt() : strText);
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
            m_app.OpenDocumentFile(strPath);
            m_pParamPanel->FollowLastCommand();
        },
        Qt::QueuedConnection);
}

bool CMainFrame::event(QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::ApplicationPaletteChange:
    case QEvent::ThemeChange:
        // The desktop's colours changed (not the frame's own palette): redraw the panes.
        OnPaletteChanged();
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
