// Keys as a user presses them on the frame: the mnemonic that two pop-ups share, F1 for the
// About box, and the keyboard focus that lets the arrow and page keys scroll at once.
#include "tests/ui/window_fixture.h"

#include "app/about_dlg.h"
#include "view/four_pane_view.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>

namespace {
QAction* PopupTitled(CMainFrame& frame, const QString& strTitle)
{
    for (QAction* pPopup : frame.menuBar()->actions())
        if (pPopup->text() == strTitle)
            return pPopup;
    return nullptr;
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    PressKeyAsUser(key, modifiers);
}

COLORREF Ramp(int x, int y)
{
    return RGB(x % 256, y % 256, (x + y) % 256);
}
} // namespace

using WindowKeysTest = CWindowTest;

TEST_F(WindowKeysTest, AltHOpensTheHistogramMenuEveryTime)
{
    ASSERT_TRUE(Start());
    QAction* pHist = PopupTitled(Frame(), QStringLiteral("直方图(&H)"));
    ASSERT_NE(pHist, nullptr);
    // The two pop-ups keep the mnemonic they share.
    ASSERT_NE(PopupTitled(Frame(), QStringLiteral("帮助(&H)")), nullptr);
    for (int nPress = 1; nPress <= 3; ++nPress) {
        PressKey(Qt::Key_H, Qt::AltModifier);
        EXPECT_EQ(Frame().menuBar()->activeAction(), pHist) << "press " << nPress;
        QMenu* pOpen = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_EQ(pOpen, pHist->menu()) << "press " << nPress;
        // Opened as a mnemonic opens a pop-up: its first item highlighted.
        ASSERT_NE(pOpen->activeAction(), nullptr);
        EXPECT_EQ(pOpen->activeAction()->data().toUInt(), ID_HIST_SHOW);
        PressKey(Qt::Key_Escape);
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

TEST_F(WindowKeysTest, AltHDownEnterRunsTheSecondHistogramItem)
{
    ASSERT_TRUE(Start(WriteBmpFile("keys_hist.bmp", 16, 12, Ramp)));
    for (int nRound = 1; nRound <= 2; ++nRound) {
        ASSERT_TRUE(m_pApp->OpenDocumentFile(Doc().GetPathName()));
        PressKey(Qt::Key_H, Qt::AltModifier);
        PressKey(Qt::Key_Down);
        // Enter in the wrong pop-up would open the About box and hold the test up.
        ASSERT_EQ(QApplication::activePopupWidget(), PopupTitled(Frame(), QStringLiteral("直方图(&H)"))->menu())
            << "round " << nRound;
        PressKey(Qt::Key_Return);
        ProcessEvents();
        EXPECT_STREQ(Doc().GetCaption(1), "直方图线性压缩") << "round " << nRound;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "round " << nRound;
    }
}

TEST_F(WindowKeysTest, F1OpensTheAboutBoxAndTheItemShowsIt)
{
    ASSERT_TRUE(Start());
    QAction* pAbout = Frame().FindMenuItem(ID_APP_ABOUT);
    ASSERT_NE(pAbout, nullptr);
    // The key stands beside the item's text, as the other items' keys do.
    EXPECT_EQ(pAbout->text(), QStringLiteral("关于 (&A)...\tF1"));
    EXPECT_EQ(pAbout->statusTip(), QStringLiteral("显示程序信息，版本号和版权"));

    QString strTitle;
    bool bAbout = false;
    WhenModalShows([&](QWidget* pModal) {
        bAbout = qobject_cast<CAboutDlg*>(pModal) != nullptr;
        strTitle = pModal->windowTitle();
        pModal->close();
    });
    PressKey(Qt::Key_F1);
    EXPECT_TRUE(bAbout);
    EXPECT_EQ(strTitle, QStringLiteral("关于 Tavro"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// How the picture came: the view has the keys afterwards, with no click first.
enum class Arrival { CommandLine, Open, RecentFile, NewAfterOpen };

class ViewFocus : public CWindowTest, public ::testing::WithParamInterface<Arrival> {};

TEST_P(ViewFocus, ViewHasTheKeysAndTheArrowsScroll)
{
    // Big enough for scroll bars in any window: the grid is four times the picture.
    const QString strPath = WriteBmpFile("keys_focus.bmp", 900, 700, Ramp);
    const Arrival arrival = GetParam();
    ASSERT_TRUE(Start(arrival == Arrival::CommandLine ? strPath : QString()));
    if (arrival != Arrival::CommandLine) {
        // The keys are somewhere else before the picture comes.
        Frame().menuBar()->setFocus();
        ASSERT_NE(QApplication::focusWidget(), Frame().GetView());
        if (arrival == Arrival::Open) {
            ASSERT_TRUE(m_pApp->OpenDocumentFile(strPath));
        } else {
            ASSERT_TRUE(m_pApp->OpenDocumentFile(strPath));
            Frame().menuBar()->setFocus();
            ASSERT_TRUE(ChooseMenuItem(arrival == Arrival::RecentFile ? ID_FILE_MRU_FILE1 : ID_FILE_NEW));
        }
    }
    ProcessEvents();
    EXPECT_EQ(QApplication::focusWidget(), Frame().GetView());
    if (arrival == Arrival::NewAfterOpen)
        return;  // nothing to scroll
    CTavroView* pView = Frame().GetView();
    // A grid this big opens at "fit"; at 100 % it scrolls.
    pView->OnZoomCommand(ID_VIEW_ZOOM_ACTUAL);
    ASSERT_EQ(QApplication::focusWidget(), pView);
    ASSERT_GT(pView->verticalScrollBar()->maximum(), 0);
    PressKey(Qt::Key_Down);
    EXPECT_GT(pView->GetScrollPosition().y(), 0);
    PressKey(Qt::Key_PageDown);
    PressKey(Qt::Key_Right);
    EXPECT_GT(pView->GetScrollPosition().x(), 0);
}

INSTANTIATE_TEST_SUITE_P(Arrivals, ViewFocus,
                         ::testing::Values(Arrival::CommandLine, Arrival::Open, Arrival::RecentFile,
                                           Arrival::NewAfterOpen),
                         [](const auto& info) {
                             switch (info.param) {
                             case Arrival::CommandLine: return std::string("command_line");
                             case Arrival::Open: return std::string("file_open");
                             case Arrival::RecentFile: return std::string("recent_file");
                             case Arrival::NewAfterOpen: return std::string("new_after_open");
                             }
                             return std::string("unknown");
                         });
