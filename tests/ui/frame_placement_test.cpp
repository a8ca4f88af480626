// The frame's place, size, maximised state and status bar, left in one run and found again in
// the next, always on a screen that is there.
#include "tests/ui/window_fixture.h"

#include "app/status_bar.h"
#include "platform/settings.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

namespace {
// The part of the primary screen that panels and docks leave free. The expectations below are
// computed from it, so they follow the screen the tests run on instead of a fixed size.
QRect ScreenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}
} // namespace

class FramePlacementTest : public CWindowTest
{
protected:
    // Ends the program as a user does (closing the window) and starts it again.
    void CloseAndStartAgain()
    {
        // The window is closed first, so that its close handling runs while the program object is
        // still there. The explicit reset then matters: assigning the result of make_unique
        // directly would build the second CTavroApp before the first is destroyed. Events are
        // processed in between, so that work left by the first program is done before the second
        // begins.
        Frame().close();
        m_pApp.reset();
        ProcessEvents();
        m_pApp = std::make_unique<CTavroApp>();
        ASSERT_TRUE(Start());
    }
};

struct PlacementCase {
    const char* pszName;
    // Plain function pointers: the lambdas below cannot capture, so a case repeats its numbers in
    // leave and check, and the two must be changed together.
    void (*leave)(CMainFrame& frame);  // how the first run leaves the window
    void (*check)(CMainFrame& frame);  // what the next run shows
};

class FramePlacement : public FramePlacementTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(FramePlacement, NextStartShowsItOnTheScreen)
{
    ASSERT_TRUE(Start());
    GetParam().leave(Frame());
    ProcessEvents();
    CloseAndStartAgain();
    GetParam().check(Frame());
    // The whole window, its border and title bar too.
    EXPECT_TRUE(ScreenArea().contains(Frame().frameGeometry())) << GetParam().pszName;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FramePlacement,
    ::testing::Values(
        PlacementCase{"normal", [](CMainFrame& frame) { frame.setGeometry(100, 80, 500, 400); },
                      [](CMainFrame& frame) {
                          EXPECT_FALSE(frame.isMaximized());
                          EXPECT_EQ(frame.geometry(), QRect(100, 80, 500, 400));
                      }},
        PlacementCase{"maximized",
                      [](CMainFrame& frame) {
                          // The normal rectangle is set before maximising, because that is the one
                          // showNormal must bring back after the restart.
                          frame.setGeometry(120, 90, 480, 360);
                          frame.showMaximized();
                      },
                      [](CMainFrame& frame) {
                          EXPECT_TRUE(frame.isMaximized());
                          EXPECT_EQ(frame.frameGeometry(), ScreenArea());
                          // Restored, it goes back to where it was before it was maximised.
                          frame.showNormal();
                          ProcessEvents();
                          EXPECT_EQ(frame.geometry(), QRect(120, 90, 480, 360));
                      }},
        PlacementCase{"off_screen",
                      [](CMainFrame& frame) { frame.setGeometry(5000, 4000, 500, 400); },
                      [](CMainFrame& frame) {
                          EXPECT_FALSE(frame.isMaximized());
                          // Position 5000, 4000 is corrected without touching the size; compare
                          // Left = 1 << 30 further down, where the stored window is given up as a
                          // whole.
                          EXPECT_EQ(frame.size(), QSize(500, 400));
                          // Moved no further than needed: into the bottom-right corner.
                          EXPECT_EQ(frame.frameGeometry().bottomRight(), ScreenArea().bottomRight());
                      }},
        PlacementCase{"larger_than_the_screen",
                      [](CMainFrame& frame) { frame.setGeometry(-300, -200, 4000, 3000); },
                      [](CMainFrame& frame) { EXPECT_EQ(frame.frameGeometry(), ScreenArea()); }}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(FramePlacementTest, FirstStartAndValuesThatAreNoWindowsGiveTheUsualSize)
{
    ASSERT_TRUE(Start());
    // The smaller value is taken in each direction: on an 800 x 600 area nine tenths are 720 x
    // 540, so both sides shrink, while a 1920 x 1080 area leaves 800 x 640.
    const QSize sizeUsual = QSize(800, 640).boundedTo(ScreenArea().size() * 9 / 10);
    EXPECT_EQ(Frame().size(), sizeUsual);
    EXPECT_TRUE(Frame().GetStatusBar()->isVisible());

    const std::pair<const char*, QVariant> bad[] = {
        {"Width", QStringLiteral("wide")}, {"Height", -40}, {"Width", 0}, {"Left", 1 << 30}};
    for (const auto& [pszKey, value] : bad) {
        m_pApp.reset();
        ProcessEvents();
        // Start from nothing, so that a bad value of the previous round cannot decide this one.
        OpenSettings()->clear();
        {
            const auto pSettings = OpenSettings();
            pSettings->beginGroup(QStringLiteral("Window"));
            pSettings->setValue(QStringLiteral("Left"), 10);
            pSettings->setValue(QStringLiteral("Top"), 10);
            pSettings->setValue(QStringLiteral("Width"), 300);
            pSettings->setValue(QStringLiteral("Height"), 200);
            // Written last, so it replaces one of the four good values and leaves the others
            // valid. A start that still used those would show a side of 300 or 200 and miss
            // sizeUsual.
            pSettings->setValue(QString::fromLatin1(pszKey), value);
        }
        m_pApp = std::make_unique<CTavroApp>();
        ASSERT_TRUE(Start());
        EXPECT_EQ(Frame().size(), sizeUsual) << pszKey << " " << value.toString().toStdString();
    }
}

TEST_F(FramePlacementTest, StatusBarStaysAsItWasLeft)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_STATUS_BAR));
    ASSERT_FALSE(Frame().GetStatusBar()->isVisible());
    CloseAndStartAgain();
    EXPECT_FALSE(Frame().GetStatusBar()->isVisible());
    ASSERT_NE(OpenPopupOf(ID_VIEW_STATUS_BAR), nullptr);
    EXPECT_FALSE(Frame().FindMenuItem(ID_VIEW_STATUS_BAR)->isChecked());

    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_STATUS_BAR));
    // The second ending goes through the exit command instead of Frame().close(), so the status
    // bar must be kept on that way out too.
    ASSERT_TRUE(ChooseMenuItem(ID_APP_EXIT));
    m_pApp.reset();
    ProcessEvents();
    m_pApp = std::make_unique<CTavroApp>();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Frame().GetStatusBar()->isVisible());
}

TEST_F(FramePlacementTest, KeptBesideTheRecentFiles)
{
    ASSERT_TRUE(Start(WriteBmpFile("placement_pic.bmp", 8, 6, [](int x, int y) { return RGB(x, y, 9); })));
    Frame().setGeometry(60, 50, 420, 330);
    Frame().close();
    // Read while m_pApp still exists: closing the frame alone must have stored the values.
    const auto pSettings = OpenSettings();
    EXPECT_TRUE(pSettings->fileName().endsWith(QStringLiteral("/Local AppWizard-Generated Applications/Tavro.conf")))
        << pSettings->fileName().toStdString();
    EXPECT_TRUE(pSettings->childGroups().contains(QStringLiteral("Recent File List")));
    pSettings->beginGroup(QStringLiteral("Window"));
    // Left and Top are those given to setGeometry, which Qt counts without border and title bar.
    EXPECT_EQ(pSettings->value(QStringLiteral("Left")).toInt(), 60);
    EXPECT_EQ(pSettings->value(QStringLiteral("Top")).toInt(), 50);
    EXPECT_EQ(pSettings->value(QStringLiteral("Width")).toInt(), 420);
    EXPECT_EQ(pSettings->value(QStringLiteral("Height")).toInt(), 330);
    EXPECT_FALSE(pSettings->value(QStringLiteral("Maximized")).toBool());
    EXPECT_TRUE(pSettings->value(QStringLiteral("StatusBar")).toBool());
}
