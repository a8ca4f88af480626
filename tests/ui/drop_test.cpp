// Dropping files on the window: the first local file opens as File -> Open would; anything else
// is left alone.
#include "tests/ui/window_fixture.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>

namespace {
// Drops lists of URLs on the running window and checks whether the drag and the drop were
// accepted, then what changed in the document, title, recent files and messages. Each test first
// starts the application, empty or with a picture already open. The pictures in a test differ in
// width where it matters, so the pane width tells which file was loaded.
COLORREF Dots(int x, int y)
{
    // The products fit a colour byte up to a coordinate of 12 (240); the widest picture here has
    // 11 columns and reaches 200.
    return RGB(x * 20, y * 20, 77);
}

} // namespace

using DropTest = CWindowTest;

TEST_F(DropTest, OneFileOpensAsFileOpenWould)
{
    ASSERT_TRUE(Start());
    const QString strPath = WriteBmpFile("drop_one.bmp", 9, 7, Dots);
    const CDropResult r = DropUrls(Frame(), {QUrl::fromLocalFile(strPath)});
    EXPECT_TRUE(r.bEnterAccepted);
    EXPECT_TRUE(r.bDropAccepted);
    EXPECT_EQ(Doc().PaneWidth(), 9);
    EXPECT_STREQ(Doc().GetCaption(0), "原图");
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("drop_one.bmp - ") + CMainFrame::FixedTitle());
    ASSERT_EQ(m_pApp->GetRecentFileList().GetCount(), 1);
    EXPECT_EQ(m_pApp->GetRecentFileList()[0], QFileInfo(strPath).absoluteFilePath());
}

// A file manager escapes spaces and other letters; some name the machine as localhost.
TEST_F(DropTest, EscapedNamesAndLocalhostOpen)
{
    ASSERT_TRUE(Start());
    // In a URL the space is escaped, and a bare # would start the fragment, so the name only opens
    // if the URL is properly turned back into a path.
    const QString strSpaced = WriteBmpFile("drop 图 #1.bmp", 4, 3, Dots);
    DropUrls(Frame(), {QUrl::fromLocalFile(strSpaced)});
    EXPECT_EQ(Doc().PaneWidth(), 4);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("drop 图 #1.bmp - ") + CMainFrame::FixedTitle());

    const QString strOther = WriteBmpFile("drop_localhost.bmp", 8, 2, Dots);
    QUrl url = QUrl::fromLocalFile(strOther);
    // With a host set, QUrl::toLocalFile() puts it in front as "//localhost/...", which is not the
    // file's path; the window has to cope with that.
    url.setHost(QStringLiteral("localhost"));
    const CDropResult r = DropUrls(Frame(), {url});
    EXPECT_TRUE(r.bDropAccepted);
    EXPECT_EQ(Doc().PaneWidth(), 8);
    EXPECT_TRUE(m_messages.messages.isEmpty()) << m_messages.messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DropTest, SeveralFilesOpenTheFirst)
{
    ASSERT_TRUE(Start());
    const QString strFirst = WriteBmpFile("drop_first.bmp", 5, 4, Dots);
    const QString strSecond = WriteBmpFile("drop_second.bmp", 11, 3, Dots);
    DropUrls(Frame(), {QUrl::fromLocalFile(strFirst), QUrl::fromLocalFile(strSecond)});
    EXPECT_EQ(Doc().PaneWidth(), 5);
    // One entry shows that the second file was not opened in passing.
    EXPECT_EQ(m_pApp->GetRecentFileList().GetCount(), 1);
}

TEST_F(DropTest, FileThatDoesNotLoadGivesTheOpenMessage)
{
    // The picture opened here is the one recent file, so a count still at 1 after the drop means
    // the failed file was not added.
    ASSERT_TRUE(Start(WriteBmpFile("drop_before.bmp", 6, 6, Dots)));
    const QString strText = WriteTempFile(QStringLiteral("drop_text.bmp"), "not a picture");
    DropUrls(Frame(), {QUrl::fromLocalFile(strText)});
    EXPECT_EQ(m_messages.messages, QStringList{strText + QStringLiteral(" does not contain a DIB")});
    EXPECT_EQ(m_pApp->GetRecentFileList().GetCount(), 1);
}

TEST_F(DropTest, WhatIsNotALocalFileIsIgnored)
{
    ASSERT_TRUE(Start(WriteBmpFile("drop_keep.bmp", 6, 5, Dots)));
    const QString strTitle = Frame().windowTitle();
    // The first list has a web address that ends like a picture file, the second no URL at all.
    for (const QList<QUrl>& urls : {QList<QUrl>{QUrl(QStringLiteral("https://example.org/pic.bmp"))}, QList<QUrl>{}}) {
        const CDropResult r = DropUrls(Frame(), urls);
        EXPECT_FALSE(r.bEnterAccepted);
        EXPECT_FALSE(r.bDropAccepted);
    }
    // Plain text dragged from an editor.
    QMimeData text;
    text.setText(QStringLiteral("/tmp/whatever.bmp"));
    // DropUrls carries only URLs, so the event for plain text is built by hand. sendEvent returns
    // after the window has handled it, so the local data lives long enough.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Frame(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    // An open that was merely queued would run here, before the checks that nothing changed.
    ProcessEvents();
    EXPECT_EQ(Doc().PaneWidth(), 6);
    EXPECT_EQ(Frame().windowTitle(), strTitle);
    EXPECT_TRUE(m_messages.messages.isEmpty());
}
