// The pixel readout in status pane 0: the pixel under the pointer in all four panes; the idle
// text outside the drawn panes; menu prompts still win; status pane 1 is left alone.
#include "tests/ui/window_fixture.h"

#include "app/status_bar.h"
#include "view/four_pane_view.h"
#include "view/pixel_readout.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {
// A small document with a known pixel in every pane at (2, 1).
void OpenKnownDoc(CTavroDoc& doc)
{
    OpenPicture(doc, 4, 3, [](int x, int y) { return x == 2 && y == 1 ? RGB(200, 120, 40) : RGB(9, 9, 9); });
    doc.SetGray(1, 2, 1, 87);
    doc.SetColor(3, 2, 1, RGB(255, 0, 0));
    doc.SetCaption(1, " ");
    doc.SetCaption(2, nullptr);  // hidden, though its bitmap holds something
    doc.SetGray(2, 2, 1, 50);
    doc.SetCaption(3, "T");
}
} // namespace

struct ReadoutCase {
    QPoint ptGrid;
    const char* pszText;
};

class PixelReadout : public ::testing::TestWithParam<ReadoutCase> {};

TEST_P(PixelReadout, TextForAGridPoint)
{
    CTavroDoc doc;
    OpenKnownDoc(doc);
    EXPECT_EQ(PixelReadoutText(doc, GetParam().ptGrid), QString::fromUtf8(GetParam().pszText));
}

INSTANTIATE_TEST_SUITE_P(
    Points, PixelReadout,
    ::testing::Values(
        // The same pixel reached through each drawn pane.
        ReadoutCase{QPoint(2, 1), "(2, 1)  原图 200 120 40 │ 1: 87 │ 2: - │ 3: 255 0 0"},
        ReadoutCase{QPoint(4 + 2, 1), "(2, 1)  原图 200 120 40 │ 1: 87 │ 2: - │ 3: 255 0 0"},
        ReadoutCase{QPoint(4 + 2, 3 + 1), "(2, 1)  原图 200 120 40 │ 1: 87 │ 2: - │ 3: 255 0 0"},
        ReadoutCase{QPoint(0, 0), "(0, 0)  原图 9 │ 1: 0 │ 2: - │ 3: 0"},
        ReadoutCase{QPoint(3, 2), "(3, 2)  原图 9 │ 1: 0 │ 2: - │ 3: 0"},
        // Over the hidden pane, and outside the grid: nothing.
        ReadoutCase{QPoint(2, 3 + 1), ""}, ReadoutCase{QPoint(8, 1), ""}, ReadoutCase{QPoint(-1, 0), ""},
        ReadoutCase{QPoint(2, 6), ""}),
    [](const auto& info) {
        // The grid point, a negative coordinate as "m1": test names take letters, digits and _.
        const auto n = [](int v) { return v < 0 ? "m" + std::to_string(-v) : std::to_string(v); };
        return "x" + n(info.param.ptGrid.x()) + "_y" + n(info.param.ptGrid.y());
    });

TEST(PixelReadoutText, PaneWithACaptionButNoBitmapShowsADash)
{
    CTavroDoc doc;
    // After File -> New a command captions panes 2 and 3, which have no bitmaps.
    OpenKnownDoc(doc);
    ASSERT_TRUE(doc.OnNewDocument());
    doc.OnCmdMsg(ID_SEG_THRESHOLD);
    ASSERT_NE(doc.GetCaption(2), nullptr);
    EXPECT_EQ(PixelReadoutText(doc, QPoint(1, 4)), QStringLiteral("(1, 1)  原图 - │ 1: - │ 2: - │ 3: -"));
}

using PixelReadoutWindow = CWindowTest;

TEST_F(PixelReadoutWindow, PointerOverPanesShowsTheirValuesInPaneZero)
{
    const QString strPic = WriteBmpFile("readout.bmp", 30, 20, [](int x, int y) { return RGB(x, y, 100); });
    ASSERT_TRUE(Start(strPic));
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_THRESHOLD));  // panes 2 and 3: levels of the light and dark parts
    CStatusBar* pBar = Frame().GetStatusBar();
    const QString strInfo = pBar->GetPaneText(1);
    QWidget* pViewport = Frame().GetView()->viewport();

    QTest::mouseMove(pViewport, QPoint(7, 5));
    ProcessEvents();
    EXPECT_EQ(pBar->GetPaneText(0), PixelReadoutText(Doc(), QPoint(7, 5)));
    EXPECT_TRUE(pBar->GetPaneText(0).startsWith(QStringLiteral("(7, 5)  原图 7 5 100 │ 1: - │ 2: ")));

    // Over pane 3 (grid (30 + 4, 20 + 6)): the same pixel (4, 6).
    QTest::mouseMove(pViewport, QPoint(34, 26));
    ProcessEvents();
    EXPECT_TRUE(pBar->GetPaneText(0).startsWith(QStringLiteral("(4, 6)  原图 4 6 100"))) << pBar->GetPaneText(0).toStdString();

    // Over pane 1, which no command drew, and beyond the grid: the idle text.
    QTest::mouseMove(pViewport, QPoint(40, 5));
    ProcessEvents();
    EXPECT_EQ(pBar->GetPaneText(0), QStringLiteral("就绪"));
    QTest::mouseMove(pViewport, QPoint(7, 5));
    ProcessEvents();
    QTest::mouseMove(pViewport, QPoint(200, 100));
    ProcessEvents();
    EXPECT_EQ(pBar->GetPaneText(0), QStringLiteral("就绪"));
    EXPECT_EQ(pBar->GetPaneText(1), strInfo);
}

TEST_F(PixelReadoutWindow, MenuPromptTakesThePaneWhileAnItemIsHighlighted)
{
    ASSERT_TRUE(Start(WriteBmpFile("readout_menu.bmp", 30, 20, [](int x, int y) { return RGB(x, y, 1); })));
    CStatusBar* pBar = Frame().GetStatusBar();
    QTest::mouseMove(Frame().GetView()->viewport(), QPoint(3, 4));
    ProcessEvents();
    const QString strReadout = pBar->GetPaneText(0);
    ASSERT_TRUE(strReadout.startsWith(QStringLiteral("(3, 4)")));

    QMenu* pMenu = OpenPopupOf(ID_FILE_NEW);
    Frame().menuBar()->setActiveAction(pMenu->menuAction());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pMenu));
    pMenu->setActiveAction(Frame().FindMenuItem(ID_FILE_NEW));
    EXPECT_EQ(pBar->GetPaneText(0), QStringLiteral("建立新文档"));
    pMenu->close();
    ProcessEvents();
    EXPECT_EQ(pBar->GetPaneText(0), strReadout);
}

TEST_F(PixelReadoutWindow, ReadoutFollowsACommandUnderAStillPointer)
{
    ASSERT_TRUE(Start(WriteBmpFile("readout_still.bmp", 30, 20, [](int x, int y) { return RGB(x * 8, y * 8, 0); })));
    CStatusBar* pBar = Frame().GetStatusBar();
    QTest::mouseMove(Frame().GetView()->viewport(), QPoint(2, 3));
    ProcessEvents();
    EXPECT_EQ(pBar->GetPaneText(0), QStringLiteral("(2, 3)  原图 16 24 0 │ 1: - │ 2: - │ 3: -"));
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_THRESHOLD));
    EXPECT_EQ(pBar->GetPaneText(0), PixelReadoutText(Doc(), QPoint(2, 3)));
    EXPECT_NE(pBar->GetPaneText(0), QStringLiteral("(2, 3)  原图 16 24 0 │ 1: - │ 2: - │ 3: -"));
}
