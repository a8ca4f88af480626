// The recent-file list: filled by every successful open, kept in the settings, shown in the
// File menu in place of its placeholder, and opened from there as File -> Open would.
#include "tests/ui/window_fixture.h"

#include "platform/settings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace {
// Drives the recent-file list through the running application and compares its three faces: the
// list in memory, the stored settings and the File menu items. Numbered pictures are opened
// directly, from a menu entry or through the file dialog, and the width of the open document then
// tells which one was loaded. Picture n is 4 + n pixels wide, so number 1 gives 5 and number 9
// gives 13. Each call writes the file again under the same name.
QString Picture(int n)
{
    return WriteBmpFile(QStringLiteral("recent_%1.bmp").arg(n), 4 + n, 3, [n](int x, int y) { return RGB(n, x, y); });
}

// The list holds absolute paths, so expected values are brought to that form before comparing.
QString Abs(const QString& strPath)
{
    return QFileInfo(strPath).absoluteFilePath();
}
} // namespace

using RecentFilesTest = CWindowTest;

TEST_F(RecentFilesTest, PlaceholderIsDisabledUntilAFileWasOpened)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenPopupOf(ID_FILE_MRU_FILE1), nullptr);
    QAction* pItem = Frame().FindMenuItem(ID_FILE_MRU_FILE1);
    EXPECT_EQ(pItem->text(), QStringLiteral("最近文件"));
    EXPECT_FALSE(pItem->isEnabled());

    ASSERT_TRUE(m_pApp->OpenDocumentFile(Picture(1)));
    OpenPopupOf(ID_FILE_MRU_FILE1);
    // Looked up again after the open, since the first real entry takes over the placeholder's
    // command ID.
    pItem = Frame().FindMenuItem(ID_FILE_MRU_FILE1);
    EXPECT_TRUE(pItem->isEnabled());
    EXPECT_TRUE(pItem->text().startsWith(QStringLiteral("&1 ")));
    EXPECT_TRUE(pItem->text().endsWith(QStringLiteral("recent_1.bmp")));
    EXPECT_EQ(pItem->statusTip(), QStringLiteral("打开该文档"));
}

TEST_F(RecentFilesTest, FourMostRecentFirstKeptInTheSettings)
{
    ASSERT_TRUE(Start());
    for (int n = 1; n <= 5; ++n)
        ASSERT_TRUE(m_pApp->OpenDocumentFile(Picture(n)));
    ASSERT_TRUE(m_pApp->OpenDocumentFile(Picture(3)));  // moves up, no duplicate
    // A file that does not load is not listed.
    ASSERT_FALSE(m_pApp->OpenDocumentFile(WriteTempFile(QStringLiteral("recent_text.bmp"), "text")));

    // After pictures 1 to 5 the list is 5, 4, 3, 2, with 1 pushed out by the limit of four.
    // Opening 3 again moves it to the front, giving 3, 5, 4, 2.
    const QStringList expected{Abs(Picture(3)), Abs(Picture(5)), Abs(Picture(4)), Abs(Picture(2))};
    EXPECT_EQ(StoredRecentFiles(), expected);
    QStringList menu;
    for (UINT i = 0; i < 4; ++i) {
        const QAction* pItem = Frame().FindMenuItem(ID_FILE_MRU_FILE1 + i);
        ASSERT_NE(pItem, nullptr) << i;
        menu << pItem->text();
    }
    EXPECT_TRUE(menu[0].startsWith(QStringLiteral("&1 ")) && menu[0].endsWith(QStringLiteral("recent_3.bmp")));
    EXPECT_TRUE(menu[3].startsWith(QStringLiteral("&4 ")) && menu[3].endsWith(QStringLiteral("recent_2.bmp")));
    EXPECT_EQ(Frame().FindMenuItem(ID_FILE_MRU_FILE1 + 4), nullptr);

    // The next start reads them back.
    m_pApp = std::make_unique<CTavroApp>();
    // Started without a picture, so the new application object can have these entries only from
    // the settings.
    ASSERT_TRUE(Start());
    ASSERT_EQ(m_pApp->GetRecentFileList().GetCount(), 4);
    EXPECT_EQ(m_pApp->GetRecentFileList()[0], expected[0]);
    EXPECT_TRUE(Frame().FindMenuItem(ID_FILE_MRU_FILE1 + 3)->text().endsWith(QStringLiteral("recent_2.bmp")));
}

TEST_F(RecentFilesTest, ChoosingAnEntryOpensItAndMovesItFirst)
{
    ASSERT_TRUE(Start());
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(m_pApp->OpenDocumentFile(Picture(n)));
    // Opening 1, 2, 3 lists them as 3, 2, 1, so offset 2 from the first entry's ID is picture 1.
    ASSERT_TRUE(ChooseMenuItem(ID_FILE_MRU_FILE1 + 2));  // recent_1.bmp, 5 x 3
    EXPECT_EQ(Doc().PaneWidth(), 5);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("recent_1.bmp - ") + CMainFrame::FixedTitle());
    EXPECT_EQ(m_pApp->GetRecentFileList()[0], Abs(Picture(1)));
    EXPECT_TRUE(m_messages.messages.isEmpty());
}

TEST_F(RecentFilesTest, EntryThatNoLongerExistsIsReportedAndKept)
{
    // A failed open changes nothing: the file may come back (a drive plugged in again).
    ASSERT_TRUE(Start());
    // The path is kept in a variable because calling Picture(7) again would write the file anew
    // and undo the removal below.
    const QString strGone = Picture(7);
    ASSERT_TRUE(m_pApp->OpenDocumentFile(strGone));
    ASSERT_TRUE(m_pApp->OpenDocumentFile(Picture(8)));
    ASSERT_TRUE(QFile::remove(strGone));
    const QStringList stored = StoredRecentFiles();

    // The list is 8, 7 here, so offset 1 is the removed file. The menu choice itself still
    // succeeds; the failed open shows up as the one recorded message.
    ASSERT_TRUE(ChooseMenuItem(ID_FILE_MRU_FILE1 + 1));
    ASSERT_EQ(m_messages.messages.size(), 1);
    EXPECT_TRUE(m_messages.messages[0].contains(strGone)) << m_messages.messages[0].toStdString();
    ASSERT_EQ(m_pApp->GetRecentFileList().GetCount(), 2);
    EXPECT_EQ(StoredRecentFiles(), stored);
    EXPECT_EQ(StoredRecentFiles()[1], Abs(strGone));
    EXPECT_NE(Frame().FindMenuItem(ID_FILE_MRU_FILE1 + 1), nullptr);
    // The picture that was open stays open.
    EXPECT_EQ(Doc().PaneWidth(), 12);
}

TEST_F(RecentFilesTest, FileOpenThroughTheDialog)
{
    ASSERT_TRUE(Start());
    const QString strPath = Picture(9);
    // Set up before the menu command, because the modal dialog holds up ChooseMenuItem until
    // something closes it. The path is captured by value as the handler runs later.
    WhenModalShows([strPath](QWidget* pModal) {
        auto* pDialog = qobject_cast<QFileDialog*>(pModal);
        if (!pDialog) {
            ADD_FAILURE() << "not the file dialog";
            // ADD_FAILURE doesn't end the handler, and a modal left open would keep the test
            // waiting, so each early exit closes it first.
            pModal->close();
            return;
        }
        EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("打开"));
        // Typed in full, as a user may: it does not wait for the dialog to list its folder.
        auto* pName = pDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!pName) {
            ADD_FAILURE() << "the file dialog has no name field";
            static_cast<QDialog*>(pDialog)->reject();
            return;
        }
        pName->setText(strPath);
        // QFileDialog makes accept() protected, while QDialog has it public. The call is virtual,
        // so the file dialog's own version still runs and takes up the typed name.
        static_cast<QDialog*>(pDialog)->accept();
    });
    ASSERT_TRUE(ChooseMenuItem(ID_FILE_OPEN));
    EXPECT_EQ(Doc().PaneWidth(), 13);
    EXPECT_EQ(m_pApp->GetRecentFileList()[0], Abs(strPath));

    // Cancelled: nothing changes.
    WhenModalShows([](QWidget* pModal) { qobject_cast<QDialog*>(pModal)->reject(); });
    ASSERT_TRUE(ChooseMenuItem(ID_FILE_OPEN));
    // Still 4 + 9 from the accepted dialog, so cancelling neither replaced the document nor, by
    // the next check, raised a message.
    EXPECT_EQ(Doc().PaneWidth(), 13);
    EXPECT_TRUE(m_messages.messages.isEmpty());
}
