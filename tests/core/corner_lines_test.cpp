// The search for dark lines through the top-left corner: its angle chart and its fan.
#include "ops/corner_lines.h"
#include "tests/support/test_doc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<int>>;
constexpr COLORREF kWhite = 0xFFFFFF, kBlue = 0xFF0000;

// The chart as 'B' (blue) and 'W' (white), row by row; '?' for anything else.
std::vector<std::string> ChartRows(const CTavroDoc& doc)
{
    std::vector<std::string> rows;
    for (int y = 0; y < doc.PaneHeight(); ++y) {
        std::string row;
        for (int x = 0; x < doc.PaneWidth(); ++x) {
            const COLORREF c = doc.GetPaneBitmap(2)->GetPixel(x, y);
            row += c == kBlue ? 'B' : c == kWhite ? 'W' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

struct LinesCase {
    const char* pszName;
    Rows picture;
    std::vector<std::string> chart;
    Rows fan;
};

// --- Which line each column of the chart shows --------------------------------------------------

struct EntryCase {
    int nWidth, nHeight;
    std::vector<int> columns;
    std::vector<int> entries;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.nWidth << " x " << c.nHeight; }

class CornerLineEntry : public testing::TestWithParam<EntryCase>
{
};

TEST_P(CornerLineEntry, ColumnReadsEntry)
{
    const EntryCase& c = GetParam();
    ASSERT_EQ(c.columns.size(), c.entries.size());
    for (std::size_t n = 0; n < c.columns.size(); ++n)
        EXPECT_EQ(CornerLineChartEntry(c.columns[n], c.nWidth, c.nHeight), c.entries[n])
            << "column " << c.columns[n];
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CornerLineEntry,
    testing::Values(
        // Column 50 has idx = 100 = H: the second formula, atan(100 / 100).
        EntryCase{100, 100, {0, 1, 2, 25, 49, 50, 51, 75, 99}, {0, 1, 2, 29, 48, 49, 48, 37, 29}},
        EntryCase{8, 6, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 0, 1, 2, 3, 3, 2, 2}},
        EntryCase{6, 8, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 2, 1, 1}},
        EntryCase{2, 2, {0, 1}, {0, 0}},
        // Wider than twice the height: negative angles, and a zero denominator at column 7.
        EntryCase{10, 2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 0, -1, -2, -2, -4, -6, 9, 6, 3}},
        // Three thousand times wider than high: column 5997 maps one past the last entry.
        EntryCase{6000, 2, {5996, 5997, 5998}, {-4230, 6002, 4230}},
        // One column: it shows the first line, as column 0 always does.
        EntryCase{1, 5, {0}, {0}}),
    [](const auto& info) {
        return std::to_string(info.param.nWidth) + "x" + std::to_string(info.param.nHeight);
    });

// --- The command, end to end ----------------------------------------------------------------------

void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.pszName; }

class CornerLines : public testing::TestWithParam<LinesCase>
{
};

TEST_P(CornerLines, DrawsChartAndFan)
{
    const LinesCase& c = GetParam();
    CTavroDoc doc;
    OpenGrayRows(doc, c.picture);
    // Pane 1 and its caption belong to an earlier command.
    for (int x = 0; x < doc.PaneWidth(); ++x)
        for (int y = 0; y < doc.PaneHeight(); ++y)
            doc.SetGray(1, x, y, 33);
    doc.SetCaption(1, "区域生长法 T=20");
    ASSERT_TRUE(doc.OnCmdMsg(ID_SEG_LINES));

    EXPECT_EQ(ChartRows(doc), c.chart);
    EXPECT_EQ(GrayRows(doc, 3), c.fan);
    EXPECT_STREQ(doc.GetCaption(2), "过左上角的直线θ幅值");
    EXPECT_STREQ(doc.GetCaption(3), "过左上角直线分布图像");
    EXPECT_STREQ(doc.GetCaption(1), "区域生长法 T=20");
    EXPECT_EQ(GrayRows(doc, 1), Rows(c.picture.size(), std::vector<int>(c.picture[0].size(), 33)));
    EXPECT_EQ(GrayRows(doc, 0), c.picture);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, CornerLines,
    testing::Values(
        // The diagonal is the only line with all four pixels dark; every other line crosses it
        // once. Columns 0 to 3 show entries 0, 0, 1, 0, each with a count of 1. The corner
        // takes the level of the top row, not that of the diagonal.
        LinesCase{"Diagonal4x4",
                  {{0, 255, 255, 255}, {255, 0, 255, 255}, {255, 255, 0, 255}, {255, 255, 255, 0}},
                  {"WWWW", "WWWW", "WWWW", "BBBB"},
                  {{192, 192, 192, 192}, {192, 0, 192, 192}, {192, 192, 0, 192}, {192, 192, 192, 0}}},
        // 125 is dark: the lines through (1, 1) count it.
        LinesCase{"LevelOf125IsDark", {{255, 255}, {255, 125}}, {"WW", "WW"}, {{255, 255}, {255, 0}}},
        // 126 is light: nothing is counted, nothing is scaled, every line is drawn at 0.
        LinesCase{"LevelOf126IsLight", {{255, 255}, {255, 126}}, {"WW", "WW"}, {{0, 0}, {0, 0}}},
        LinesCase{"White", Rows(4, std::vector<int>(5, 255)), std::vector<std::string>(4, "WWWWW"),
                  Rows(4, std::vector<int>(5, 0))},
        // Every line of a dark square counts its full length, the side.
        LinesCase{"DarkSquare", Rows(5, std::vector<int>(5, 10)),
                  std::vector<std::string>(5, "BBBBB"), Rows(5, std::vector<int>(5, 0))},
        // Only (2, 0) is dark: it lies on the top row and on the line to (3, 1), which both
        // count 1 and are drawn black. (3, 1) is also the end of the bottom-edge line to (3, 1),
        // which counts 0, but the right-edge line reached it first.
        LinesCase{"RightEdgeLinesDrawFirst",
                  {{255, 255, 0, 255}, {255, 255, 255, 255}},
                  {"BBWB", "BBWB"},
                  {{0, 0, 0, 0}, {255, 255, 255, 0}}},
        // Wider than twice the height: columns 2 to 6 have negative angles and stay white;
        // column 7 (a zero denominator, 90 degrees) shows entry 9, the line to (7, 1). Every
        // line meets the dark left column, so every line that is shown has a bar.
        LinesCase{"MuchWiderThanHigh",
                  {{0, 255, 255, 255, 255, 255, 255, 255, 255, 255},
                   {0, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
                  {"WWWWWWWWWW", "BBWWWWWBBB"},
                  {{128, 128, 128, 128, 128, 128, 128, 128, 128, 128},
                   {0, 128, 128, 128, 128, 128, 128, 128, 128, 128}}},
        // One pixel wide: every right-edge line is the corner alone, the one bottom-edge line is
        // the column. The chart's one column shows the first line.
        LinesCase{"OnePixelWide", {{0}, {255}, {0}}, {"W", "W", "B"}, {{170}, {0}, {0}}},
        // One pixel high: the top row is the one right-edge line, every bottom-edge line is the
        // corner alone. Column 1's angle is negative, column 2's shows a line without a bar.
        LinesCase{"OnePixelHigh", {{0, 255, 0}}, {"BWW"}, {{0, 0, 0}}},
        LinesCase{"SinglePixel", {{0}}, {"B"}, {{0}}}),
    [](const auto& info) { return std::string(info.param.pszName); });

// Column 5997 of a 6000 x 2 picture maps to entry 6002, one past the accumulator, and every
// other column but the first two and the last two to a negative entry: those columns stay white.
// The dark left column gives every line a count, so every column that shows a line has a bar.
TEST(CornerLinesWide, ColumnsWithoutALineStayWhite)
{
    constexpr int w = 6000, h = 2;
    CTavroDoc doc;
    OpenPicture(doc, w, h, [](int x, int) { return GrayColor(x == 0 ? 0 : 255); });
    doc.FindCornerLines(2, 125);

    for (int x = 0; x < w; ++x) {
        const int a = CornerLineChartEntry(x, w, h);
        const bool bShown = a >= 0 && a < w + h;
        EXPECT_EQ(doc.GetPaneBitmap(2)->GetPixel(x, 0), kWhite) << "column " << x;
        EXPECT_EQ(doc.GetPaneBitmap(2)->GetPixel(x, 1), bShown ? kBlue : kWhite) << "column " << x;
    }
    EXPECT_EQ(doc.GetPaneBitmap(2)->GetPixel(5997, 1), kWhite);
    EXPECT_EQ(doc.GetPaneBitmap(2)->GetPixel(5998, 1), kBlue);
}

// The chart is echoed column by column from the left, each from the top, in the colours it
// got; then the fan, every pixel once, in its own level; the panes equal those of a run with no
// window.
TEST(CornerLinesCommand, EchoesTheChartThenTheFan)
{
    const auto level = [](int x, int y) { return GrayColor(x == y || (x * 7 + y * 3) % 5 == 0 ? 20 : 200); };
    CTavroDoc docWatched, docAlone;
    OpenPicture(docWatched, 7, 5, level);
    OpenPicture(docAlone, 7, 5, level);
    CRecordingLink link;
    docWatched.SetEchoTarget(&link);
    ASSERT_TRUE(docWatched.OnCmdMsg(ID_SEG_LINES));
    ASSERT_TRUE(docAlone.OnCmdMsg(ID_SEG_LINES));

    ASSERT_EQ(link.echoes.size(), 2u * 7 * 5);
    std::size_t i = 0;
    for (int x = 0; x < 7; ++x) {
        for (int y = 0; y < 5; ++y, ++i) {
            const CRecordingLink::Echo& e = link.echoes[i];
            EXPECT_EQ(e.nPane, 2);
            EXPECT_EQ(e.xGrid, x);
            EXPECT_EQ(e.yGrid, 5 + y);
            EXPECT_EQ(e.c, docWatched.GetPaneBitmap(2)->GetPixel(x, y)) << x << "," << y;
        }
    }
    std::vector<std::vector<int>> timesEchoed(5, std::vector<int>(7, 0));
    for (; i < link.echoes.size(); ++i) {
        const CRecordingLink::Echo& e = link.echoes[i];
        ASSERT_EQ(e.nPane, 3);
        const int x = e.xGrid - 7, y = e.yGrid - 5;
        ++timesEchoed[std::size_t(y)][std::size_t(x)];
        EXPECT_EQ(e.c, docWatched.GetPaneBitmap(3)->GetPixel(x, y)) << x << "," << y;
    }
    EXPECT_EQ(timesEchoed, std::vector<std::vector<int>>(5, std::vector<int>(7, 1)));
    EXPECT_EQ(ChartRows(docWatched), ChartRows(docAlone));
    EXPECT_EQ(GrayRows(docWatched, 3), GrayRows(docAlone, 3));
}

// Watched, the fan is written along the lines: the top row (the first right-edge line) from
// left to right comes first.
TEST(CornerLinesCommand, WatchedFanStartsWithTheTopRowLine)
{
    CTavroDoc doc;
    OpenPicture(doc, 6, 4, [](int x, int y) { return GrayColor((x + y) % 3 ? 200 : 20); });
    CRecordingLink link;
    doc.SetEchoTarget(&link);
    doc.FindCornerLines(2, 125);
    ASSERT_EQ(link.echoes.size(), 2u * 6 * 4);
    for (int x = 0; x < 6; ++x) {
        const CRecordingLink::Echo& e = link.echoes[std::size_t(6 * 4 + x)];
        EXPECT_EQ(e.nPane, 3);
        EXPECT_EQ(e.xGrid - 6, x);
        EXPECT_EQ(e.yGrid - 4, 0);
    }
}

struct SizeCase {
    int nWidth, nHeight;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.nWidth << " x " << c.nHeight; }

class CornerLinesUnwatched : public testing::TestWithParam<SizeCase>
{
};

// With no one watching, the fan is written in another order: it must come out the same.
TEST_P(CornerLinesUnwatched, FanEqualsTheWatchedOne)
{
    const SizeCase& c = GetParam();
    const auto level = [](int x, int y) { return GrayColor((x * 13 + y * 7) % 11 < 4 ? 30 : 220); };
    CTavroDoc docWatched, docAlone;
    OpenPicture(docWatched, c.nWidth, c.nHeight, level);
    OpenPicture(docAlone, c.nWidth, c.nHeight, level);
    CRecordingLink link;
    docWatched.SetEchoTarget(&link);
    docWatched.FindCornerLines(2, 125);
    docAlone.FindCornerLines(2, 125);
    EXPECT_EQ(GrayRows(docAlone, 3), GrayRows(docWatched, 3));
    EXPECT_EQ(ChartRows(docAlone), ChartRows(docWatched));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CornerLinesUnwatched,
    testing::Values(SizeCase{1, 1}, SizeCase{1, 9}, SizeCase{9, 1}, SizeCase{2, 2}, SizeCase{17, 5},
                    SizeCase{5, 17}, SizeCase{64, 63}, SizeCase{101, 2}, SizeCase{3, 101}),
    [](const auto& info) {
        return std::to_string(info.param.nWidth) + "x" + std::to_string(info.param.nHeight);
    });

TEST(CornerLinesCommand, NoPictureOnlySetsCaptions)
{
    CTavroDoc doc;
    CRecordingLink link;
    doc.SetEchoTarget(&link);
    ASSERT_TRUE(doc.OnCmdMsg(ID_SEG_LINES));
    EXPECT_TRUE(link.echoes.empty());
    EXPECT_EQ(link.nInvalidates, 1);
    EXPECT_STREQ(doc.GetCaption(3), "过左上角直线分布图像");
    EXPECT_EQ(doc.GetCaption(1), nullptr);
}

} // namespace
