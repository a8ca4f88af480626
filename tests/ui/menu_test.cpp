// The menu bar, its enabled items and check marks, the prompts in status pane 0 and the
// accelerators, on the real frame.
#include "tests/ui/window_fixture.h"

#include "app/status_bar.h"
#include "res/command_table.h"
#include "res/menu_table.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {
// A menu's visible entries as text: "-" for a separator, otherwise "number text"; a submenu's
// entries follow its own.
QStringList Entries(const QMenu* pMenu)
{
    QStringList entries;
    for (const QAction* pAction : pMenu->actions()) {
        // A hidden entry is left out together with its submenu.
        if (!pAction->isVisible())
            continue;
        // The command number is read from the action's data; an action without any gives 0.
        entries << (pAction->isSeparator() ? QStringLiteral("-")
                                           : QStringLiteral("%1 %2").arg(pAction->data().toUInt()).arg(pAction->text()));
        if (pAction->menu())
            entries << Entries(pAction->menu());
    }
    return entries;
}

// The command's ID as the menu table names it ("ID_FILE_NEW"), for the names of the cases.
std::string CommandIdName(UINT nID)
{
    // The first entry with the number and a name wins. Entries with a null name are passed over,
    // because a std::string cannot be made from a null pointer.
    for (const CMenuEntry& entry : MainMenu())
        if (entry.nID == nID && entry.pszIdName)
            return entry.pszIdName;
    // The fallback is still a valid part of a test name, such as "command_57600".
    return "command_" + std::to_string(nID);
}
} // namespace

using MenuTest = CWindowTest;

TEST_F(MenuTest, MenuBarFollowsTheTableInOrder)
{
    ASSERT_TRUE(Start());
    const QList<QAction*> popups = Frame().menuBar()->actions();

    QStringList titles;
    QList<QStringList> expected;
    // The table is flat, so the expected lists are built in one pass: a Popup entry starts a new
    // list, and what follows goes into the latest one. That needs a Popup as the table's first
    // entry. The end of a submenu adds nothing, since Entries() also writes a submenu's items
    // straight after it.
    for (const CMenuEntry& entry : MainMenu()) {
        // A null text becomes an empty one, so entries without text can go through the same line.
        const QString strText = QString::fromUtf8(entry.pszText ? entry.pszText : "");
        if (entry.kind == EMenuEntryKind::Popup) {
            titles << strText;
            expected.append(QStringList());
        } else if (entry.kind != EMenuEntryKind::SubmenuEnd) {
            expected.last() << (entry.kind == EMenuEntryKind::Separator ? QStringLiteral("-")
                                                                       : QStringLiteral("%1 %2").arg(entry.nID).arg(strText));
        }
    }
    QStringList shownTitles;
    for (const QAction* pPopup : popups)
        shownTitles << pPopup->text();
    EXPECT_EQ(shownTitles, titles);
    // The titles are also checked against fixed texts. The comparison with the table alone would
    // not notice a change made in the table itself.
    EXPECT_EQ(shownTitles,
              (QStringList{"文件(&F)", "编辑(&E)", "查看(&V)", "直方图(&H)", "图像锐化(&S)", "图像平滑(&B)",
                           "图像分割(&D)", "其他处理(&P)", "频域(&Q)", "帮助(&H)"}));

    // The loop below indexes both lists with the same number, so a difference in length has to end
    // the test here.
    ASSERT_EQ(popups.size(), expected.size());
    for (int i = 0; i < popups.size(); ++i)
        EXPECT_EQ(Entries(popups[i]->menu()), expected[i]) << titles[i].toStdString();

    // The File menu as the user sees it with no recent files, separators included.
    EXPECT_EQ(Entries(popups[0]->menu()),
              (QStringList{"57600 新建(&N)\tCtrl+N", "57601 打开(&O)...\tCtrl+O", "57603 保存(&S)\tCtrl+S",
                           "57604 另存为(&A)...", "32970 导出实验报告(&L)...", "-", "57607 打印(&P)...\tCtrl+P", "57609 打印预览(&V)",
                           "57606 打印设置(&R)...", "-", "57616 最近文件", "-", "57665 退出(&X)"}));
}

// A command and whether it is expected to be available just after a start without a picture.
struct EnabledCase {
    UINT nID;
    bool bEnabled;
};

class MenuEnabled : public CWindowTest, public ::testing::WithParamInterface<EnabledCase> {};

TEST_P(MenuEnabled, ItemIsEnabledExactlyWhenSomeoneHandlesIt)
{
    ASSERT_TRUE(Start());
    // The pop-up is opened before the item's state is read. The assertion also stops the test for
    // a command that has no pop-up, before the item is used.
    ASSERT_NE(OpenPopupOf(GetParam().nID), nullptr);
    const QAction* pItem = Frame().FindMenuItem(GetParam().nID);
    EXPECT_EQ(pItem->isEnabled(), GetParam().bEnabled) << pItem->text().toStdString();
    // The frame is asked directly as well, so what the menu shows and what the frame answers must
    // agree.
    EXPECT_EQ(Frame().IsCommandEnabled(GetParam().nID), GetParam().bEnabled);
}

// All cases hold for a program that has just started with no file and has run no command. That is
// why Undo and Redo are expected to be off, while saving is on.
INSTANTIATE_TEST_SUITE_P(
    Items, MenuEnabled,
    ::testing::Values(EnabledCase{ID_FILE_NEW, true}, EnabledCase{ID_FILE_OPEN, true},
                      EnabledCase{ID_FILE_SAVE, true}, EnabledCase{ID_FILE_SAVE_AS, true},
                      EnabledCase{ID_FILE_PRINT, false}, EnabledCase{ID_FILE_PRINT_PREVIEW, false},
                      EnabledCase{ID_FILE_PRINT_SETUP, true}, EnabledCase{ID_FILE_MRU_FILE1, false},
                      EnabledCase{ID_APP_EXIT, true}, EnabledCase{ID_EDIT_UNDO, false},
                      EnabledCase{ID_EDIT_CUT, false}, EnabledCase{ID_EDIT_COPY, false},
                      EnabledCase{ID_EDIT_PASTE, false}, EnabledCase{ID_EDIT_REDO, false},
                      EnabledCase{ID_EDIT_USE_PANE1, false}, EnabledCase{ID_EDIT_USE_PANE3, false},
                      EnabledCase{ID_VIEW_TOOLBAR, false},
                      EnabledCase{ID_VIEW_STATUS_BAR, true}, EnabledCase{ID_VIEW_REPLAY, false},
                      EnabledCase{ID_APP_ABOUT, true}),
    [](const auto& info) { return CommandIdName(info.param.nID); });

TEST_F(MenuTest, EveryProcessingCommandIsEnabledWithAndWithoutAPicture)
{
    ASSERT_TRUE(Start());
    // These are compared with the texts in the table, not with the titles on screen, so they must
    // be spelled exactly as the table has them, mnemonics included.
    const QStringList processingPopups{"直方图(&H)", "图像锐化(&S)", "图像平滑(&B)", "图像分割(&D)", "其他处理(&P)",
                                       "频域(&Q)"};
    int nProcessing = 0;
    // An ASSERT inside the lambda leaves only the lambda. The test goes on after it, and the count
    // below then comes out too small.
    auto checkAll = [&] {
        bool bInProcessing = false;
        for (const CMenuEntry& entry : MainMenu()) {
            // The flag changes only at the next Popup entry, so items inside a submenu still
            // belong to the pop-up around it.
            if (entry.kind == EMenuEntryKind::Popup)
                bInProcessing = processingPopups.contains(QString::fromUtf8(entry.pszText));
            if (entry.kind != EMenuEntryKind::Item || !bInProcessing)
                continue;
            ++nProcessing;
            ASSERT_NE(OpenPopupOf(entry.nID), nullptr);
            EXPECT_TRUE(Frame().FindMenuItem(entry.nID)->isEnabled()) << entry.pszText;
        }
    };
    checkAll();
    // Checked after the first pass only: the counter is not reset, and the second pass would
    // double it.
    EXPECT_EQ(nProcessing, int(CommandTable().size()));  // the menu really has them all
    // The second pass repeats the same checks with a small picture open.
    ASSERT_TRUE(m_pApp->OpenDocumentFile(WriteBmpFile("menu_pic.bmp", 6, 4, [](int x, int y) { return RGB(x, y, 0); })));
    checkAll();
}

TEST_F(MenuTest, StatusBarItemTogglesTheBarWithACheckMark)
{
    ASSERT_TRUE(Start());
    QMenu* pView = OpenPopupOf(ID_VIEW_STATUS_BAR);
    ASSERT_NE(pView, nullptr);
    // The pointer is kept for the whole test, so the same action has to stay in place each time
    // the pop-up is opened again.
    QAction* pItem = Frame().FindMenuItem(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(pItem->isChecked());
    EXPECT_FALSE(Frame().FindMenuItem(ID_VIEW_TOOLBAR)->isCheckable());

    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_STATUS_BAR));
    EXPECT_FALSE(Frame().GetStatusBar()->isVisible());
    // The bar changes with the choice itself, but its check mark is read only after the pop-up has
    // been opened again. The same order is kept for the way back below.
    OpenPopupOf(ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(pItem->isChecked());

    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_STATUS_BAR));
    EXPECT_TRUE(Frame().GetStatusBar()->isVisible());
    OpenPopupOf(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(pItem->isChecked());
}

// A command and the text, in UTF-8, that pane 0 must show while its menu item is highlighted.
struct PromptCase {
    UINT nID;
    const char* pszPrompt;
};

class MenuPrompt : public CWindowTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(MenuPrompt, HighlightedItemShowsItsPromptThenPaneZeroIsIdleAgain)
{
    ASSERT_TRUE(Start());
    QMenu* pMenu = OpenPopupOf(GetParam().nID);
    ASSERT_NE(pMenu, nullptr);
    // Opened from the menu bar, as a click on its title does.
    Frame().menuBar()->setActiveAction(pMenu->menuAction());
    // Waits until the pop-up is really on screen, and fails if that does not happen within Qt's
    // time limit.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pMenu));
    // This highlights the item without choosing it, so the command does not run. The prompt is
    // read straight afterwards, with no events handled in between.
    pMenu->setActiveAction(Frame().FindMenuItem(GetParam().nID));
    EXPECT_EQ(Frame().GetStatusBar()->GetPaneText(0), QString::fromUtf8(GetParam().pszPrompt));

    pMenu->close();
    // Events are handled after the closing, so the pane has had the chance to return to its idle
    // text.
    ProcessEvents();
    EXPECT_EQ(Frame().GetStatusBar()->GetPaneText(0), QStringLiteral("就绪"));
}

INSTANTIATE_TEST_SUITE_P(Items, MenuPrompt,
                         ::testing::Values(PromptCase{ID_FILE_NEW, "建立新文档"},
                                           PromptCase{ID_APP_EXIT, "退出应用程序；提示保存文档"},
                                           PromptCase{ID_VIEW_STATUS_BAR, "显示或隐藏状态栏"},
                                           PromptCase{ID_APP_ABOUT, "显示程序信息，版本号和版权"},
                                           // no prompt string: the item's own name
                                           PromptCase{ID_SEG_SOBEL, "Sobel 算子分割"},
                                           PromptCase{ID_OTHER_GRAY, "(转变为灰度图片)"}),
                         [](const auto& info) { return CommandIdName(info.param.nID); });

TEST_F(MenuTest, AcceleratorTableSendsItsCommands)
{
    ASSERT_TRUE(Start());
    QStringList accelerators;
    // The portable spelling is the same on every platform and in every language, so the keys can
    // be compared as fixed texts.
    for (const QAction* pAction : Frame().GetAccelerators())
        accelerators << QStringLiteral("%1 %2").arg(pAction->shortcut().toString(QKeySequence::PortableText)).arg(pAction->data().toUInt());
    // The order counts, as whole lists are compared. Several keys may send one command: Ctrl+Z and
    // Alt+Backspace both send 57643, and Ctrl+= and Ctrl++ both send 32900.
    EXPECT_EQ(accelerators,
              (QStringList{"Ctrl+N 57600", "Ctrl+O 57601", "Ctrl+S 57603", "Ctrl+P 57607", "Ctrl+Z 57643",
                           "Ctrl+X 57635", "Ctrl+C 57634", "Ctrl+V 57637", "Alt+Backspace 57643",
                           "Shift+Del 57635", "Ctrl+Ins 57634", "Shift+Ins 57637", "F6 57680",
                           "Shift+F6 57681", "Ctrl+= 32900", "Ctrl++ 32900", "Ctrl+- 32901", "Ctrl+0 32902",
                           "Ctrl+9 32903", "Ctrl+L 32904", "F1 57664", "F5 33000", "Ctrl+Y 57644",
                           "Ctrl+1 33120", "Ctrl+2 33121", "Ctrl+3 33122"}));
    // No menu item carries a key of its own (the frame's keys would clash with it).
    for (const QAction* pPopup : Frame().menuBar()->actions())
        for (const QAction* pItem : pPopup->menu()->actions())
            EXPECT_TRUE(pItem->shortcut().isEmpty()) << pItem->text().toStdString();
}

TEST_F(MenuTest, KeysOfHandledCommandsWorkAndTheOthersDoNothing)
{
    // The products stay within a byte: 30 * 7 = 210 and 40 * 5 = 200.
    const QString strPic = WriteBmpFile("keys_pic.bmp", 8, 6, [](int x, int y) { return RGB(30 * x, 40 * y, 7); });
    ASSERT_TRUE(Start(strPic));
    // The clipboard is shared by all tests in the process. A copy left by an earlier one would
    // give Ctrl+V something to paste.
    QGuiApplication::clipboard()->clear();
    // Gives the test a known result to watch: pane 2 gets a caption, and there is one command to
    // undo later on.
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_THRESHOLD));
    const QString strTitle = Frame().windowTitle();

    // Print, cut, paste with nothing to paste and the split-pane keys: nobody handles them.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> dead[] = {
        {Qt::Key_P, Qt::ControlModifier},     {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier},     {Qt::Key_Delete, Qt::ShiftModifier},
        {Qt::Key_Insert, Qt::ShiftModifier},  {Qt::Key_F6, Qt::NoModifier},
        {Qt::Key_F6, Qt::ShiftModifier}};
    // Events are handled after each key, so anything it sets off has happened before the next key
    // and before the checks below.
    for (const auto& [key, modifiers] : dead) {
        QTest::keyClick(&Frame(), key, modifiers);
        ProcessEvents();
    }
    // A key that did something would show in one of these: a message, an open modal window,
    // another title or a changed result in pane 2.
    EXPECT_TRUE(m_messages.messages.isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(Frame().windowTitle(), strTitle);
    EXPECT_STREQ(Doc().GetCaption(2), "浅色部分");
    // The same commands sent without the keyboard must be refused too. Redo is among them because
    // nothing has been undone yet; after the Ctrl+Z below, Ctrl+Y does work.
    for (UINT nID : {ID_FILE_PRINT, ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_REDO, ID_NEXT_PANE, ID_PREV_PANE})
        EXPECT_FALSE(Frame().SendCommand(nID)) << nID;

    // Ctrl+Z takes the command back; Ctrl+Y brings it again.
    QTest::keyClick(&Frame(), Qt::Key_Z, Qt::ControlModifier);
    ProcessEvents();
    // After the undo the pane has no caption at all: the pointer is null, not an empty text.
    EXPECT_EQ(Doc().GetCaption(2), nullptr);
    QTest::keyClick(&Frame(), Qt::Key_Y, Qt::ControlModifier);
    ProcessEvents();
    // Compares the characters and not the pointers, so the caption need not be the same string
    // object as before.
    EXPECT_STREQ(Doc().GetCaption(2), "浅色部分");

    // Ctrl+N is handled: a new, empty document.
    QTest::keyClick(&Frame(), Qt::Key_N, Qt::ControlModifier);
    ProcessEvents();
    // Without a picture even the first pane has no bitmap, and the title names the document as
    // untitled again.
    EXPECT_EQ(Doc().GetPaneBitmap(0), nullptr);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("无标题 - ") + CMainFrame::FixedTitle());
}
