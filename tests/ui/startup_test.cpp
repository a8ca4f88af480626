// Start-up of the program with its window, the frame's title and its status bar.
#include "tests/ui/window_fixture.h"

#include "app/status_bar.h"
#include "view/four_pane_view.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>

namespace {
// A gradient with constant blue: pixel (3, 2), for example, is red 30, green 20, blue 128.
COLORREF Plain(int x, int y)
{
    return RGB(x * 10, y * 10, 128);
}

// Goes through all top-level widgets and not just the frame, so a message box or stray dialog left
// open counts too.
bool AnyWindowVisible()
{
    for (const QWidget* pWidget : QApplication::topLevelWidgets())
        if (pWidget->isVisible())
            return true;
    return false;
}
} // namespace

using StartupTest = CWindowTest;

TEST_F(StartupTest, WithoutAFileAnEmptyDocumentOpens)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("无标题 - 数字图像处理试验 Tavro 项目组"));
    EXPECT_EQ(Frame().GetStatusBar()->GetPaneText(0), QStringLiteral("就绪"));
    EXPECT_EQ(Frame().GetStatusBar()->GetPaneText(1), QString());
    // The empty document has no bitmap in pane 0, which fits the blank image-info pane above.
    EXPECT_EQ(Doc().GetPaneBitmap(0), nullptr);
    EXPECT_TRUE(m_messages.messages.isEmpty());
}

TEST_F(StartupTest, WithABitmapItIsShownInPaneZero)
{
    const QString strPath = WriteBmpFile("startup_pic.bmp", 32, 24, Plain);
    ASSERT_TRUE(Start(strPath));
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("startup_pic.bmp - 数字图像处理试验 Tavro 项目组"));
    EXPECT_STREQ(Doc().GetCaption(0), "原图");
    // The pane's text keeps its leading tab, although the label shows the text without it.
    EXPECT_EQ(Frame().GetStatusBar()->GetPaneText(1), QStringLiteral("\t32 x 24, 32 bpp"));
    // Two panes across and two down, each 32 x 24, make 64 x 48.
    EXPECT_EQ(Frame().GetView()->GetTotalSize(), QSize(64, 48));
    EXPECT_EQ(m_pApp->GetRecentFileList().GetCount(), 1);
}

TEST_F(StartupTest, WithAnUnloadableFileOneMessageAndNoWindow)
{
    const QString strPath = WriteTempFile(QStringLiteral("startup_text.bmp"), "just some text");
    EXPECT_FALSE(Start(strPath));
    EXPECT_EQ(m_messages.messages, QStringList{strPath + QStringLiteral(" does not contain a DIB")});
    EXPECT_EQ(m_pApp->GetMainWnd(), nullptr);
    // Lets queued events run first, so that a window whose showing was only pending would be
    // caught by the next check.
    ProcessEvents();
    EXPECT_FALSE(AnyWindowVisible());
    // A file that failed to load must not enter the recent list, while the loaded one in the test
    // above does.
    EXPECT_EQ(m_pApp->GetRecentFileList().GetCount(), 0);
}

// The desktop matches a window to the entry that started it: on Wayland by the application id
// (the entry's name), on X11 by the window class, which Qt takes from the application's name.
TEST_F(StartupTest, TheWindowNamesTheDesktopEntryThatStartsIt)
{
    ASSERT_TRUE(Start());
    const QString strEntry = QStringLiteral(TAVRO_DESKTOP_ENTRY);
    EXPECT_EQ(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"), QFileInfo(strEntry).fileName());
    QFile file(strEntry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << strEntry.toStdString();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("StartupWMClass=") + QCoreApplication::applicationName()));
    // Any number of files, as URIs (the program opens the first).
    EXPECT_TRUE(lines.contains(QStringLiteral("Exec=tavro %U")));
}

TEST_F(StartupTest, StatusBarHasTwoPanesAndPaneOneKeepsItsWidth)
{
    ASSERT_TRUE(Start(WriteBmpFile("startup_bar.bmp", 8, 8, Plain)));
    CStatusBar* pBar = Frame().GetStatusBar();
    EXPECT_EQ(pBar->GetPaneCount(), 2);
    // Two items: the message pane and the image-info pane; no keyboard indicators.
    EXPECT_EQ(pBar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).size(), 2);

    // Pane 1 is 24 average characters wide in the bar's own font, so the expected width is
    // computed and not fixed in pixels.
    const int cxExpected = QFontMetrics(pBar->font()).averageCharWidth() * 24;
    // However long pane 0's text (a pixel readout), it does not hold the window wide.
    pBar->SetPaneText(0, QString(200, QLatin1Char('x')));
    // One narrow and one wide frame. At 420 the 200-character text would force a wider window if
    // it set a minimum width. At both sizes pane 1 stays the same and pane 0 is left with some
    // room.
    for (int cxFrame : {420, 1300}) {
        Frame().resize(cxFrame, 400);
        ProcessEvents();
        EXPECT_EQ(Frame().width(), cxFrame);
        EXPECT_EQ(pBar->GetPaneWidth(1), cxExpected) << cxFrame;
        EXPECT_GT(pBar->GetPaneWidth(0), 0);
    }
    // The leading tab centres the text; it is not shown.
    const auto* pLabel = pBar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).last();
    EXPECT_EQ(pLabel->text(), QStringLiteral("8 x 8, 32 bpp"));
    EXPECT_TRUE(pLabel->alignment() & Qt::AlignHCenter);
}

TEST_F(StartupTest, NewAndOpenNeverAskToSave)
{
    ASSERT_TRUE(Start(WriteBmpFile("startup_a.bmp", 16, 16, Plain)));
    // Runs a command on the picture first, so that New follows a change that could have raised a
    // question about saving.
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_THRESHOLD));
    ASSERT_TRUE(ChooseMenuItem(ID_FILE_NEW));
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("无标题 - 数字图像处理试验 Tavro 项目组"));
    // Does the same ahead of opening a file, this time starting from the empty document.
    ASSERT_TRUE(ChooseMenuItem(ID_OTHER_GRAY));
    ASSERT_TRUE(m_pApp->OpenDocumentFile(WriteBmpFile("startup_b.bmp", 12, 10, Plain)));
    EXPECT_TRUE(m_messages.messages.isEmpty());
    // A question could come through the recorded messages or as a modal window of its own, so both
    // are checked.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Closing after commands goes without a question, too.
    ASSERT_TRUE(ChooseMenuItem(ID_APP_EXIT));
    // The frame is looked at only after pending events have run, giving the exit command time to
    // take effect.
    ProcessEvents();
    EXPECT_FALSE(Frame().isVisible());
}
