// The window while it works: a command chosen from a menu starts only once the menu is off the
// screen and the window is drawn again; the busy cursor shows during commands, opens and exports,
// gives way to the arrow over a message box and is gone afterwards.
#include "tests/ui/window_fixture.h"

#include "view/four_pane_view.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>

#include <functional>
#include <optional>

namespace {
// Stands between the document and the view: passes every write on, and runs onFirstWrite when
// a command writes its first pixel, that is, once the command has started.
class CStartProbe : public CEchoTarget
{
public:
    explicit CStartProbe(CEchoTarget& next) : m_next(next) {}
    int EchoInterval() const override { return 1; }
    void EchoPixel(int nPane, int xGrid, int yGrid, COLORREF c) override
    {
        if (!bStarted) {
            bStarted = true;
            if (onFirstWrite)
                onFirstWrite();
        }
        m_next.EchoPixel(nPane, xGrid, yGrid, c);
    }
    void InvalidateAll() override { m_next.InvalidateAll(); }

    std::function<void()> onFirstWrite;
    bool bStarted = false;

private:
    CEchoTarget& m_next;
};

// Counts the paints of one widget.
class CPaintCounter : public QObject
{
public:
    explicit CPaintCounter(QWidget* pWidget) { pWidget->installEventFilter(this); }
    int nPaints = 0;

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            ++nPaints;
        return false;
    }
};

std::optional<Qt::CursorShape> OverrideShape()
{
    if (const QCursor* pCursor = QApplication::overrideCursor())
        return pCursor->shape();
    return std::nullopt;
}

COLORREF Speckle(int x, int y)
{
    return RGB((x * 37 + y * 11) % 256, (x * y) % 256, (x + 3 * y) % 256);
}
} // namespace

using BusyWindowTest = CWindowTest;

TEST_F(BusyWindowTest, MenuCommandStartsOnceTheMenuIsGoneAndTheViewIsDrawnAgain)
{
    ASSERT_TRUE(Start(WriteBmpFile("busy_menu.bmp", 48, 36, Speckle)));
    CTavroView* pView = Frame().GetView();
    CStartProbe probe(*pView);
    Doc().SetEchoTarget(&probe);
    CPaintCounter paints(pView->viewport());

    QMenu* pMenu = OpenPopupOf(ID_SEG_SOBEL);
    ASSERT_NE(pMenu, nullptr);
    Frame().menuBar()->setActiveAction(pMenu->menuAction());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pMenu));
    pMenu->setActiveAction(Frame().FindMenuItem(ID_SEG_SOBEL));

    int nPaintsWhenHidden = -1;
    QObject::connect(pMenu, &QMenu::aboutToHide, [&] { nPaintsWhenHidden = paints.nPaints; });
    bool bMenuShownAtStart = true;
    int nPaintsAtStart = -1;
    probe.onFirstWrite = [&] {
        bMenuShownAtStart = pMenu->isVisible() || QApplication::activePopupWidget() != nullptr;
        nPaintsAtStart = paints.nPaints;
    };
    QTest::keyClick(pMenu, Qt::Key_Return);
    ProcessEvents();

    ASSERT_TRUE(probe.bStarted);
    EXPECT_NE(Doc().GetCaption(1), nullptr);
    EXPECT_FALSE(bMenuShownAtStart);
    ASSERT_GE(nPaintsWhenHidden, 0);
    // What the menu covered was drawn again before the command's first pixel.
    EXPECT_GT(nPaintsAtStart, nPaintsWhenHidden);
    Doc().SetEchoTarget(pView);
}

// How a processing command is given: from its menu item or along the command route (as a
// replay or a key would).
enum class CommandWay { MenuItem, Route };

class BusyCommand : public CWindowTest, public ::testing::WithParamInterface<CommandWay> {};

TEST_P(BusyCommand, WaitCursorWhileItRunsAndNoneAfter)
{
    ASSERT_TRUE(Start(WriteBmpFile("busy_grow.bmp", 120, 90, Speckle)));
    CStartProbe probe(*Frame().GetView());
    Doc().SetEchoTarget(&probe);
    std::optional<Qt::CursorShape> during;
    probe.onFirstWrite = [&] { during = OverrideShape(); };

    ASSERT_EQ(OverrideShape(), std::nullopt);
    if (GetParam() == CommandWay::MenuItem)
        ASSERT_TRUE(ChooseMenuItem(ID_SEG_REGIONGROW));
    else
        ASSERT_TRUE(Frame().SendCommand(ID_SEG_REGIONGROW));
    ASSERT_TRUE(probe.bStarted);
    EXPECT_EQ(during, std::optional(Qt::WaitCursor));
    EXPECT_EQ(OverrideShape(), std::nullopt);
    Doc().SetEchoTarget(Frame().GetView());
}

INSTANTIATE_TEST_SUITE_P(Ways, BusyCommand, ::testing::Values(CommandWay::MenuItem, CommandWay::Route),
                         [](const auto& info) {
                             return std::string(info.param == CommandWay::MenuItem ? "menu_item" : "command_route");
                         });

// Work that ends with a message box: the busy cursor up to the message, the arrow over the box,
// and the cursor as it was once the box is closed.
enum class FailingWork { OpenNotABitmap, OpenMissingFile, ExportToMissingFolder };

class BusyMessage : public CWindowTest, public ::testing::WithParamInterface<FailingWork> {};

TEST_P(BusyMessage, ArrowOverTheBoxAndNoBusyCursorAfter)
{
    ASSERT_TRUE(Start(WriteBmpFile("busy_msg.bmp", 20, 16, Speckle)));
    std::optional<Qt::CursorShape> beforeBox, overBox;
    QStringList shown;
    MessageBoxHandler previous = SetMessageBoxHandler([&](const QString& strText) {
        beforeBox = OverrideShape();
        shown << strText;
        WhenModalShows([&](QWidget* pModal) {
            overBox = OverrideShape();
            EXPECT_NE(qobject_cast<QMessageBox*>(pModal), nullptr);
            pModal->close();
        });
        ShowWindowMessage(strText);
    });

    bool bDone = true;
    switch (GetParam()) {
    case FailingWork::OpenNotABitmap:
        bDone = m_pApp->OpenDocumentFile(WriteTempFile(QStringLiteral("busy_text.bmp"), "not a picture"));
        break;
    case FailingWork::OpenMissingFile:
        bDone = m_pApp->OpenDocumentFile(TempDir() + QStringLiteral("/busy_missing.bmp"));
        break;
    case FailingWork::ExportToMissingFolder:
        bDone = Frame().ExportTo(CExportChoice{true, 0}, TempDir() + QStringLiteral("/no_such_folder/grid.png"));
        break;
    }
    ProcessEvents();
    SetMessageBoxHandler(std::move(previous));

    EXPECT_FALSE(bDone);
    EXPECT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(beforeBox, std::optional(Qt::WaitCursor));
    EXPECT_EQ(overBox, std::optional(Qt::ArrowCursor));
    EXPECT_EQ(OverrideShape(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Failures, BusyMessage,
                         ::testing::Values(FailingWork::OpenNotABitmap, FailingWork::OpenMissingFile,
                                           FailingWork::ExportToMissingFolder),
                         [](const auto& info) {
                             switch (info.param) {
                             case FailingWork::OpenNotABitmap: return std::string("open_not_a_bitmap");
                             case FailingWork::OpenMissingFile: return std::string("open_missing_file");
                             case FailingWork::ExportToMissingFolder: return std::string("export_to_missing_folder");
                             }
                             return std::string("unknown");
                         });
