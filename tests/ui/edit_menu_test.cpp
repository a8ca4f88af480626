// The Edit menu in the window: undo and redo across commands and picture changes, a result
// pane made the picture, and the clipboard's round trip.
#include "tests/ui/window_fixture.h"

#include "app/status_bar.h"
#include "view/four_pane_view.h"
#include "view/grid_renderer.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QTest>

namespace {
QString WritePicture(const char* pszName, int w = 8, int h = 6)
{
    return WriteBmpFile(pszName, w, h, [](int x, int y) { return RGB(30 * x, 40 * y, 7); });
}

// The pane's pixels as a picture, for comparing with what the clipboard holds.
QImage PaneImage(const CTavroDoc& doc, int nPane)
{
    return doc.GetPaneBitmap(nPane)->ToImage().convertToFormat(QImage::Format_RGB32);
}
} // namespace

using EditMenuTest = CWindowTest;

TEST_F(EditMenuTest, UndoAndRedoFollowTheHistoryAndAreOfferedOnlyWithSomethingToDo)
{
    ASSERT_TRUE(Start(WritePicture("edit_undo.bmp")));
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(Frame().IsCommandEnabled(ID_EDIT_UNDO));
    const CDocSnapshot opened(Doc());
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_SOBEL));
    const CDocSnapshot afterSobel(Doc());
    ASSERT_TRUE(ChooseMenuItem(ID_OTHER_GRAY));
    EXPECT_TRUE(Frame().IsCommandEnabled(ID_EDIT_UNDO));
    EXPECT_FALSE(Frame().IsCommandEnabled(ID_EDIT_REDO));
    EXPECT_FALSE(Frame().IsCommandEnabled(ID_EDIT_CUT));  // never: there is no selection

    ASSERT_TRUE(ChooseMenuItem(ID_EDIT_UNDO));
    EXPECT_EQ(CDocSnapshot(Doc()), afterSobel);
    ASSERT_TRUE(ChooseMenuItem(ID_EDIT_UNDO));
    EXPECT_EQ(CDocSnapshot(Doc()), opened);
    EXPECT_FALSE(Frame().IsCommandEnabled(ID_EDIT_UNDO));
    ASSERT_TRUE(ChooseMenuItem(ID_EDIT_REDO));
    EXPECT_EQ(CDocSnapshot(Doc()), afterSobel);
}

TEST_F(EditMenuTest, AResultPaneBecomesThePictureWithItsKeyAndTheTitleSaysSo)
{
    ASSERT_TRUE(Start(WritePicture("edit_pane.bmp")));
    // Pane 1 holds nothing yet: its key does nothing.
    EXPECT_FALSE(Frame().IsCommandEnabled(ID_EDIT_USE_PANE1));
    ASSERT_TRUE(ChooseMenuItem(ID_SMOOTH_MEDIAN_RECT));
    const QImage result = PaneImage(Doc(), 1);
    const QString strTitle = Frame().windowTitle();
    QTest::keyClick(&Frame(), Qt::Key_1, Qt::ControlModifier);
    ProcessEvents();
    EXPECT_EQ(PaneImage(Doc(), 0), result);
    EXPECT_EQ(Doc().GetCaption(1), nullptr);
    EXPECT_TRUE(Doc().IsDerivedPicture());
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("edit_pane.bmp（派生） - ") + CMainFrame::FixedTitle());
    // Undo brings the file's picture and its title back.
    QTest::keyClick(&Frame(), Qt::Key_Z, Qt::ControlModifier);
    ProcessEvents();
    EXPECT_NE(PaneImage(Doc(), 0), result);
    EXPECT_EQ(Frame().windowTitle(), strTitle);
}

TEST_F(EditMenuTest, CopyAndPasteRoundTrip)
{
    ASSERT_TRUE(Start(WritePicture("edit_copy.bmp")));
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(Frame().IsCommandEnabled(ID_EDIT_PASTE));
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_THRESHOLD));

    // With the pointer away from the view: the whole grid, as it is drawn.
    QCursor::setPos(Frame().mapToGlobal(QPoint(-50, -50)));
    ASSERT_TRUE(Frame().SendCommand(ID_EDIT_COPY));
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              RenderGrid(Doc()).convertToFormat(QImage::Format_RGB32));

    // Over pane 2 at 100 %: that pane's pixels alone.
    CTavroView* pView = Frame().GetView();
    const QPoint ptPane2 = pView->GetTransform().GridToView(QRectF(2, 6 + 2, 1, 1)).center().toPoint();
    QCursor::setPos(pView->viewport()->mapToGlobal(ptPane2));
    ASSERT_TRUE(Frame().SendCommand(ID_EDIT_COPY));
    const QImage pane2 = PaneImage(Doc(), 2);
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), pane2);

    // Pasted, it is the picture; undo gives the file's back.
    const CDocSnapshot before(Doc());
    EXPECT_TRUE(Frame().IsCommandEnabled(ID_EDIT_PASTE));
    QTest::keyClick(&Frame(), Qt::Key_V, Qt::ControlModifier);
    ProcessEvents();
    EXPECT_EQ(PaneImage(Doc(), 0), pane2);
    EXPECT_STREQ(Doc().GetCaption(2), nullptr);
    ASSERT_TRUE(Frame().SendCommand(ID_EDIT_UNDO));
    EXPECT_EQ(CDocSnapshot(Doc()), before);

    // A picture of another size, pasted from elsewhere, sizes the view anew.
    QImage wide(20, 3, QImage::Format_RGB32);
    wide.fill(qRgb(200, 100, 50));
    QGuiApplication::clipboard()->setImage(wide);
    ASSERT_TRUE(Frame().SendCommand(ID_EDIT_PASTE));
    EXPECT_EQ(Doc().PaneWidth(), 20);
    EXPECT_EQ(pView->GetTotalSize(), QSize(40, 6));
    EXPECT_EQ(Frame().windowTitle().left(3), QStringLiteral("无标题"));
}

// After 新建 the document keeps the last picture's size but shows none: a picture of that same
// size pasted (and the paste undone) must still start the view afresh, with its size shown.
TEST_F(EditMenuTest, APasteAfterNewShowsThePictureAndItsUndoEmptiesTheWindowAgain)
{
    ASSERT_TRUE(Start(WritePicture("edit_new_paste.bmp", 8, 6)));
    ASSERT_TRUE(Frame().SendCommand(ID_FILE_NEW));
    ASSERT_EQ(Frame().GetStatusBar()->GetPaneText(1), QString());
    ASSERT_EQ(Frame().GetView()->GetTotalSize(), QSize(0, 0));

    QImage same(8, 6, QImage::Format_RGB32);
    same.fill(qRgb(200, 100, 50));
    QGuiApplication::clipboard()->setImage(same);
    ASSERT_TRUE(Frame().SendCommand(ID_EDIT_PASTE));
    EXPECT_EQ(Frame().GetStatusBar()->GetPaneText(1), QStringLiteral("\t8 x 6, 32 bpp"));
    EXPECT_EQ(Frame().GetView()->GetTotalSize(), QSize(16, 12));

    ASSERT_TRUE(Frame().SendCommand(ID_EDIT_UNDO));
    EXPECT_EQ(Frame().GetStatusBar()->GetPaneText(1), QString());
    EXPECT_EQ(Frame().GetView()->GetTotalSize(), QSize(0, 0));
}
