// View -> 统计 in the real window: closed at start, the numbers of every pane shown once opened,
// following the commands run, and the histogram of the pane chosen.
#include "tests/ui/window_fixture.h"

#include "app/param_panel.h"
#include "app/statistics_panel.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

namespace {
// Grey levels 0 10 255 / 10 20 255 in the red component.
COLORREF SixLevels(int x, int y)
{
    static const int s_anLevel[2][3] = {{0, 10, 255}, {10, 20, 255}};
    return RGB(s_anLevel[y][x], 90, 30 * x);
}

QStringList RowOf(const QTableWidget& table, int nRow)
{
    QStringList cells;
    for (int nColumn = 0; nColumn < table.columnCount(); ++nColumn)
        cells << (table.item(nRow, nColumn) ? table.item(nRow, nColumn)->text() : QString());
    return cells;
}
} // namespace

using StatisticsPanelTest = CWindowTest;

TEST_F(StatisticsPanelTest, ClosedAtStartThenFollowsTheCommands)
{
    ASSERT_TRUE(Start(WriteBmpFile("stats_panel.bmp", 3, 2, SixLevels)));
    CStatisticsPanel& panel = *Frame().GetStatisticsPanel();
    EXPECT_FALSE(panel.isVisible());
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_STATISTICS));
    ProcessEvents();
    ASSERT_TRUE(panel.isVisible());
    EXPECT_TRUE(Frame().FindMenuItem(ID_VIEW_STATISTICS)->isChecked());
    // The picture alone: its mean 550 / 6 and four levels.
    ASSERT_EQ(panel.SummaryTable()->rowCount(), 1);
    EXPECT_EQ(RowOf(*panel.SummaryTable(), 0),
              (QStringList{"0", "原图", "0", "255", "91.67", "115.64", "4", "-"}));

    ASSERT_TRUE(Frame().SendCommand(ID_SEG_THRESHOLD));  // T = 160: light 255 255, dark the rest
    ProcessEvents();
    ASSERT_EQ(panel.SummaryTable()->rowCount(), 3);
    // The light part keeps the two 255s: differences 10, 10, 20 from the picture, MSE 100.
    EXPECT_EQ(RowOf(*panel.SummaryTable(), 1),
              (QStringList{"2", "浅色部分", "0", "255", "85.00", "120.21", "2", "28.13"}));

    // The histogram of the light part: four at 0, two at 255.
    panel.PaneList()->setCurrentIndex(1);
    ProcessEvents();
    const QTableWidget& hist = *panel.HistogramTable();
    ASSERT_EQ(hist.rowCount(), 256);
    EXPECT_EQ(RowOf(hist, 0), (QStringList{"0", "4", "66.67"}));
    EXPECT_EQ(RowOf(hist, 254), (QStringList{"254", "0", "66.67"}));
    EXPECT_EQ(RowOf(hist, 255), (QStringList{"255", "2", "100.00"}));

    // A preview from the parameter panel is followed too, the chosen pane kept.
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_PARAM_PANEL));
    QSignalSpy spy(Frame().GetParamPanel(), &CParamPanel::PreviewShown);
    Frame().GetParamPanel()->SetValue(0, 5);
    ASSERT_TRUE(spy.count() > 0 || spy.wait(10000));
    ProcessEvents();
    EXPECT_EQ(panel.PaneList()->currentData().toInt(), 2);
    // Light part at T = 5: 10 10 20 255 255 kept, 0 stays black: identical to the picture.
    EXPECT_EQ(RowOf(*panel.SummaryTable(), 1),
              (QStringList{"2", "浅色部分 T=5", "0", "255", "91.67", "115.64", "4", "∞"}));
}

// 应用 in the parameter panel runs the command as the menu does, whether or not a preview of its
// values came first (here none could: no event was handled in between): the numbers follow it.
TEST_F(StatisticsPanelTest, FollowsACommandAppliedFromTheParameterPanel)
{
    ASSERT_TRUE(Start(WriteBmpFile("stats_apply.bmp", 3, 2, SixLevels)));
    CStatisticsPanel& panel = *Frame().GetStatisticsPanel();
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_STATISTICS));
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_THRESHOLD));  // T = 160
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_PARAM_PANEL));
    CParamPanel& params = *Frame().GetParamPanel();
    params.Preview().WaitForResult();
    ProcessEvents();
    ASSERT_EQ(RowOf(*panel.SummaryTable(), 1),
              (QStringList{"2", "浅色部分", "0", "255", "85.00", "120.21", "2", "28.13"}));

    CParamValues values = DefaultValues(*FindCommandDesc(ID_SEG_THRESHOLD));
    values[0] = 5;
    ASSERT_TRUE(params.ShowCommand(ID_SEG_THRESHOLD, values));
    params.ApplyButton()->click();
    ProcessEvents();
    ASSERT_STREQ(Doc().GetCaption(2), "浅色部分 T=5");
    // Light part at T = 5: 10 10 20 255 255 kept, 0 stays black: identical to the picture.
    EXPECT_EQ(RowOf(*panel.SummaryTable(), 1),
              (QStringList{"2", "浅色部分 T=5", "0", "255", "91.67", "115.64", "4", "∞"}));
}
