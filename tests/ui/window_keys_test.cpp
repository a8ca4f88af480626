// Keys as a user presses them on the frame: the mnemonic that two pop-ups share, F1 for the
// About box, and the keyboard focus that lets the arrow and page keys scroll at once.
#include "tests/ui/window_fixture.h"

#include "view/four_pane_view.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {
QAction* PopupTitled(CMainFrame& frame, const QString& strTitle)
{
    for (QAction* pPopup : frame.menuBar()->actions())
        if (pPopup->text() == strTitle)
            return pPopup;
    return nullptr;
}
} // namespace

using WindowKeysTest = CWindowTest;

TEST_F(WindowKeysTest, AltHOpensTheHistogramMenuEveryTime)
{
    ASSERT_TRUE(Start());
    QAction* pHist = PopupTitled(Frame(), QStringLiteral("直方图(&H)"));
    ASSERT_NE(pHist, nullptr);
    ASSERT_NE(PopupTitled(Frame(), QStringLiteral("帮助(&H)")), nullptr);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(Frame().GetView(), Qt::Key_H, Qt::AltModifier);
        ProcessEvents();
        EXPECT_EQ(Frame().menuBar()->activeAction(), pHist) << "press " << i + 1;
        QMenu* pOpen = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(pOpen, nullptr) << "press " << i + 1;
        EXPECT_EQ(pOpen, pHist->menu()) << "press " << i + 1;
        QTest::keyClick(pOpen, Qt::Key_Escape);
        ProcessEvents();
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
        QTest::keyClick(Frame().menuBar(), Qt::Key_Escape);
        ProcessEvents();
    }
    printf("focus %s\n", QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
}
