// Threshold smoothing, the median filters and their commands.
#include "tests/core/filter_window_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <ostream>
#include <string>
#include <utility>

namespace {

// Pane nPane row by row, -1 where it still holds kUntouched.
GrayGrid WrittenLevels(CTavroDoc& doc, int nPane)
{
    GrayGrid g = GrayRows(doc, nPane);
    const WriteMask m = Written(doc, nPane);
    // Grey levels run from 0 to 255, so -1 cannot be mistaken for one. A filter that writes a 0 is
    // thus told apart from one that leaves the pixel alone.
    for (std::size_t y = 0; y < g.size(); ++y)
        for (std::size_t x = 0; x < g[y].size(); ++x)
            if (!m[y][x])
                g[y][x] = -1;
    return g;
}

// Opens grid and marks panes 1..3 untouched.
void OpenMarked(CTavroDoc& doc, const GrayGrid& grid)
{
    // The marking comes after the opening, so that the marker is the last thing put into the panes
    // before the filter under test runs. Pane 0 is not marked because it holds the picture the
    // filters read.
    OpenGrayRows(doc, grid);
    for (int p = 1; p <= 3; ++p)
        FillPane(doc, p, kUntouched);
}

// --- Threshold smoothing ------------------------------------------------------------------------

struct ThresholdCase {
    // One 3 x 3 window and what becomes of its centre: the truncated mean of the eight neighbours
    // if it differs from the centre by T or more, otherwise the centre itself.
    const char* pszName;
    std::array<int, 8> neighbours;  // row by row around the centre
    int nCentre;
    std::array<int, 3> expected;    // panes 1..3: T = 10, 50, 100
};

// GoogleTest finds PrintTo through the argument's namespace and prints the case's name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const ThresholdCase& tc, std::ostream* os) { *os << tc.pszName; }

// BrightPixelOnBlack has a mean of 0 and a difference of 60: that reaches 10 and 50, so panes 1
// and 2 get 0, but stays below 100, so pane 3 keeps the 60.
const ThresholdCase kThresholdCases[] = {
    // Differs by exactly T = 10: smoothed at 10, kept at 50 and 100.
    {"DifferenceIsT", {110, 110, 110, 110, 110, 110, 110, 110}, 100, {110, 100, 100}},
    {"BrightPixelOnBlack", {0, 0, 0, 0, 0, 0, 0, 0}, 60, {0, 0, 60}},
    // 807 / 8 truncates to 100, which differs from 200 by exactly 100: smoothed everywhere.
    {"TruncatedMean", {101, 101, 101, 101, 101, 101, 101, 100}, 200, {100, 100, 100}},
    // The centre is not part of the mean.
    {"CentreLeftOutOfMean", {0, 0, 0, 0, 0, 0, 0, 0}, 255, {0, 0, 0}},
};

// The tuple is a case and the height of the picture it is placed in. The plain TESTs of the same
// name do not use this fixture; the parameterised ones run under the prefix "Cases/".
class ThresholdSmoothing : public ::testing::TestWithParam<std::tuple<ThresholdCase, int>> {};

TEST_P(ThresholdSmoothing, CommandPanes)
{
    // The window sits in a black picture: alone (3 x 3), or in the last, overlapping stretch of
    // a tall one.
    const auto& [tc, h] = GetParam();
    // In the picture of 200 rows the window covers rows 150 to 152, so the centre that is checked
    // lies in row 151.
    const int y0 = h == 3 ? 0 : 150;
    GrayGrid grid = Filled(3, h, 0);
    // k counts the nine cells row by row and n the neighbours used so far. The centre, k = 4, does
    // not advance n, so cell 5 takes neighbours[4].
    for (int k = 0, n = 0; k < 9; ++k)
        grid[y0 + k / 3][k % 3] = k == 4 ? tc.nCentre : tc.neighbours[n++];
    CTavroDoc doc;
    OpenGrayRows(doc, grid);
    // Going through the command also checks which threshold it gives to which pane.
    doc.OnCmdMsg(ID_SMOOTH_THRESHOLD);
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(doc.GetGray(1, y0 + 1, p), tc.expected[p - 1]) << "pane " << p;
}

INSTANTIATE_TEST_SUITE_P(Cases, ThresholdSmoothing,
    ::testing::Combine(::testing::ValuesIn(kThresholdCases), ::testing::Values(3, 200)),
    [](const auto& info) {
        // Each case runs at two heights and GoogleTest wants unique names, so the height is part
        // of the name, as in TruncatedMean_H200.
        return std::string(std::get<0>(info.param).pszName) + "_H" +
               std::to_string(std::get<1>(info.param));
    });

TEST(ThresholdSmoothing, NeighboursOfABrightPixelStayDark)
{
    // Each neighbour of the 60 sees a mean of 60 / 8 = 7 and keeps its 0.
    GrayGrid grid = Filled(5, 5, 0);
    // That mean of 7 stays below the smallest threshold, 10, in each pane. A filter that wrote the
    // mean regardless would leave a ring of 7s here.
    grid[2][2] = 60;
    CTavroDoc doc;
    OpenMarked(doc, grid);
    doc.OnCmdMsg(ID_SMOOTH_THRESHOLD);
    for (int p = 1; p <= 3; ++p) {
        // The outer ring stays at -1: a window centred there would reach outside the picture.
        GrayGrid expected = Filled(5, 5, -1);
        for (int y = 1; y <= 3; ++y)
            for (int x = 1; x <= 3; ++x)
                expected[y][x] = 0;
        // The 60 itself sees a mean of 0. The difference of 60 reaches the thresholds 10 and 50
        // but not 100, so only pane 3 keeps it.
        expected[2][2] = p == 3 ? 60 : 0;
        EXPECT_EQ(WrittenLevels(doc, p), expected) << "pane " << p;
    }
}

TEST(ThresholdSmoothing, ThresholdsBeyondTheLevelRange)
{
    // A 0 among 255s differs from its mean by 255, the most there is: thresholds up to 255
    // smooth it, any larger one keeps it, down to the smallest int and up to the largest.
    const struct {
        // The pair 255 and 256 pins the comparison: 255 < 255 is false and smooths, 255 < 256 is
        // true and keeps. A threshold cut down to eight bits would turn 256 into 0 and fail here.
        int nT, nExpected;
    } cases[] = {{INT_MIN, 255}, {-5, 255}, {0, 255}, {255, 255}, {256, 0}, {INT_MAX, 0}};
    for (const auto& c : cases) {
        for (int h : {3, 200}) {
            const int y = h / 2;
            GrayGrid grid = Filled(3, h, 255);
            grid[y][1] = 0;
            CTavroDoc doc;
            OpenGrayRows(doc, grid);
            // The worker is called directly because the command has fixed thresholds and could not
            // reach these.
            doc.SmoothThreshold(1, c.nT);
            EXPECT_EQ(doc.GetGray(1, y, 1), c.nExpected) << "T " << c.nT << ", H " << h;
        }
    }
}

TEST(ThresholdSmoothing, PicturesSmallerThanTheWindowGetNothing)
{
    // Each size has at least one side shorter than 3. The 2 x 200 picture checks that being tall
    // does not make up for being too narrow.
    for (auto [w, h] : {std::pair{2, 5}, std::pair{5, 2}, std::pair{2, 200}, std::pair{1, 1}}) {
        CTavroDoc doc;
        OpenMarked(doc, RandomGrid(w, h, 8));
        doc.OnCmdMsg(ID_SMOOTH_THRESHOLD);
        for (int p = 1; p <= 3; ++p)
            EXPECT_EQ(WrittenLevels(doc, p), Filled(w, h, -1)) << w << "x" << h << ", pane " << p;
    }
}

// --- Median filters -----------------------------------------------------------------------------

struct MedianCase {
    // A window of nRows by nCols. With bRect it takes in each cell, without it only the middle row
    // and the middle column.
    const char* pszName;
    int nRows, nCols;
    bool bRect;
    GrayGrid picture;
    GrayGrid expected;  // -1: not written
};

void PrintTo(const MedianCase& mc, std::ostream* os) { *os << mc.pszName; }

// A short name for the unwritten mark of WrittenLevels, so that the expected grids below can be
// read as pictures.
const int U = -1;

// With one white cell in a window of five or nine, the middle of the sorted levels is still 0.
const GrayGrid kWhiteDot = {
    {0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0},
    {0, 0, 255, 0, 0},
    {0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0},
};
const GrayGrid kWhiteLine = {
    {0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0},
    {255, 255, 255, 255, 255},
    {0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0},
};

// The expected grids can be checked by hand. OneWideColumn sorts 9 1 8, then 1 8 2, then 8 2 7,
// whose middles are 8, 2 and 7. In ColumnRemovesLine the side columns are written too, since a
// window one cell wide fits there. A window with no rows or no columns must write nothing.
const MedianCase kMedianCases[] = {
    {"CrossRemovesDot", 3, 3, false, kWhiteDot,
     {{U, U, U, U, U}, {U, 0, 0, 0, U}, {U, 0, 0, 0, U}, {U, 0, 0, 0, U}, {U, U, U, U, U}}},
    // Three of the cross's five cells lie on the line, three of the rectangle's nine.
    {"CrossKeepsLine", 3, 3, false, kWhiteLine,
     {{U, U, U, U, U}, {U, 0, 0, 0, U}, {U, 255, 255, 255, U}, {U, 0, 0, 0, U}, {U, U, U, U, U}}},
    {"RectRemovesLine", 3, 3, true, kWhiteLine,
     {{U, U, U, U, U}, {U, 0, 0, 0, U}, {U, 0, 0, 0, U}, {U, 0, 0, 0, U}, {U, U, U, U, U}}},
    {"RowKeepsLine", 1, 3, false, kWhiteLine,
     {{U, 0, 0, 0, U}, {U, 0, 0, 0, U}, {U, 255, 255, 255, U}, {U, 0, 0, 0, U}, {U, 0, 0, 0, U}}},
    {"ColumnRemovesLine", 3, 1, false, kWhiteLine,
     {{U, U, U, U, U}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {U, U, U, U, U}}},
    // One pixel wide: only the vertical window fits.
    {"OneWideColumn", 3, 1, false, {{9}, {1}, {8}, {2}, {7}}, {{U}, {8}, {2}, {7}, {U}}},
    {"OneWideRow", 1, 3, false, {{9}, {1}, {8}}, {{U}, {U}, {U}}},
    {"OneWideCross", 3, 3, false, {{9}, {1}, {8}}, {{U}, {U}, {U}}},
    {"TwoHighColumn", 3, 1, false, {{1, 2, 3}, {4, 5, 6}}, {{U, U, U}, {U, U, U}}},
    {"TwoHighRow", 1, 3, false, {{1, 9, 3}, {6, 5, 4}}, {{U, 3, U}, {U, 5, U}}},
    {"NoRows", 0, 3, true, {{1, 2, 3}, {4, 5, 6}}, {{U, U, U}, {U, U, U}}},
    {"NoColumns", 3, 0, true, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {{U, U, U}, {U, U, U}, {U, U, U}}},
};

class MedianWindow : public ::testing::TestWithParam<MedianCase> {};

TEST_P(MedianWindow, WritesMiddleOfWindow)
{
    const MedianCase& mc = GetParam();
    CTavroDoc doc;
    // Without the marks, a border pixel wrongly set to 0 would look the same as one left alone.
    OpenMarked(doc, mc.picture);
    doc.MedianFilter(2, mc.nRows, mc.nCols, mc.bRect);
    EXPECT_EQ(WrittenLevels(doc, 2), mc.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MedianWindow, ::testing::ValuesIn(kMedianCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(MedianWindow, RectangleTakesMiddleOfAnyArrangement)
{
    // The rectangle's result on a 3 x 3 picture whose levels, row by row, are cells.
    const auto medianOf = [](const std::array<int, 9>& cells) {
        // Only one 3 x 3 window fits this picture, so its centre holds the whole result.
        GrayGrid g = Filled(3, 3, 0);
        for (int k = 0; k < 9; ++k)
            g[k / 3][k % 3] = cells[k];
        CTavroDoc doc;
        OpenGrayRows(doc, g);
        doc.MedianFilter(1, 3, 3, true);
        return doc.GetGray(1, 1, 1);
    };

    // Every arrangement of four of one level and five of another, and of 1..9 in many orders.
    std::array<int, 9> cells = {0, 0, 0, 0, 255, 255, 255, 255, 255};
    // next_permutation stops after the last arrangement in sorted order, so cells has to start
    // sorted for the loop to visit all 126. Five of the nine are 255, which makes the fifth
    // smallest 255 wherever they lie.
    do {
        ASSERT_EQ(medianOf(cells), 255);
    } while (std::next_permutation(cells.begin(), cells.end()));

    // The levels 1 to 9 are all different, so a slip by one rank shows as 4 or 6 instead of 5.
    std::array<int, 9> levels = {9, 1, 8, 2, 7, 3, 6, 4, 5};
    std::mt19937 rng(9);
    for (int n = 0; n < 50; ++n) {
        std::shuffle(levels.begin(), levels.end(), rng);
        ASSERT_EQ(medianOf(levels), 5);
    }
}

// The median of the cells a window collects, found by sorting them.
int SortedMedian(const GrayGrid& g, int x, int y, int nRows, int nCols, bool bRect)
{
    // (x, y) is the window's top left cell, not its centre. The window must lie inside g and have
    // at least one row and one column, since an empty v has no middle.
    std::vector<int> v;
    for (int i = 0; i < nCols; ++i)
        for (int j = 0; j < nRows; ++j)
            if (bRect || i == nCols / 2 || j == nRows / 2)
                v.push_back(g[y + j][x + i]);
    std::sort(v.begin(), v.end());
    // Nine cells give index 4 and a cross of five gives index 2. An even count takes the upper of
    // the two middles: a 2 x 2 window gives index 2, the third smallest.
    return v[v.size() / 2];
}

// The window's size is given as rows by columns, the picture's as width by height.
struct NoiseCase {
    int nRows, nCols;
    bool bRect;
    int nWidth, nHeight;
    int nLevels;  // the noise takes levels 0 .. nLevels-1: few levels make many ties
};

void PrintTo(const NoiseCase& nc, std::ostream* os)
{
    *os << nc.nRows << "x" << nc.nCols << (nc.bRect ? " rect" : " cross") << " on " << nc.nWidth
        << "x" << nc.nHeight << ", " << nc.nLevels << " levels";
}

const NoiseCase kNoiseCases[] = {
    // The window shapes of the commands, window by window and in stretches
    {3, 3, false, 7, 9, 256}, {3, 3, false, 7, 300, 256}, {3, 3, false, 4, 300, 2},
    {3, 3, true, 7, 9, 256},  {3, 3, true, 7, 300, 256},  {3, 3, true, 4, 300, 2},
    {3, 3, true, 4, 131, 3},  {1, 3, false, 7, 9, 256},   {1, 3, false, 7, 300, 256},
    {1, 3, true, 4, 300, 3},  {3, 1, false, 7, 9, 256},   {3, 1, false, 1, 300, 256},
    {3, 1, true, 3, 300, 2},
    // Other windows: even sizes take the upper middle, the anchor sits right and below
    {5, 5, true, 7, 9, 256},  {5, 3, false, 7, 9, 256},   {2, 2, true, 5, 6, 256},
    {1, 1, true, 3, 3, 256},
    // Windows the parameters allow, on columns taller than a stretch, with and without ties
    {5, 5, true, 9, 300, 256}, {5, 5, true, 9, 300, 3},  {9, 9, true, 12, 140, 256},
    {7, 5, false, 9, 200, 256}, {9, 9, false, 12, 150, 2}, {1, 9, true, 12, 140, 256},
    {9, 1, false, 3, 140, 4},  {9, 7, true, 9, 9, 256},
};

class MedianNoise : public ::testing::TestWithParam<NoiseCase> {};

TEST_P(MedianNoise, AgreesWithSortingEachWindow)
{
    const NoiseCase& nc = GetParam();
    GrayGrid grid = RandomGrid(nc.nWidth, nc.nHeight, unsigned(nc.nHeight * 31 + nc.nRows));
    // The levels are spread over the grey range: 2 levels become 0 and 255, 3 become 0, 127 and
    // 254, and 256 stay as they are. The max keeps a single level from dividing by zero.
    for (auto& row : grid)
        for (int& v : row)
            v = v % nc.nLevels * (255 / std::max(1, nc.nLevels - 1));
    CTavroDoc doc;
    OpenMarked(doc, grid);
    doc.MedianFilter(1, nc.nRows, nc.nCols, nc.bRect);

    GrayGrid expected = Filled(nc.nWidth, nc.nHeight, -1);
    // x and y run over the top left corners of the windows that fit, and the result belongs at the
    // anchor, half a window further on. A 5 x 5 window on 7 x 9 writes columns 2 to 4 and rows 2
    // to 6; a 2 x 2 window leaves only the first row and column unwritten.
    for (int x = 0; x + nc.nCols <= nc.nWidth; ++x)
        for (int y = 0; y + nc.nRows <= nc.nHeight; ++y)
            expected[y + nc.nRows / 2][x + nc.nCols / 2] =
                SortedMedian(grid, x, y, nc.nRows, nc.nCols, nc.bRect);
    EXPECT_EQ(WrittenLevels(doc, 1), expected);
}

INSTANTIATE_TEST_SUITE_P(Windows, MedianNoise, ::testing::ValuesIn(kNoiseCases),
    [](const auto& info) {
        // The name carries each field of the case, as in Rect3x3_4x300_2Levels, so two rows of the
        // table may not be identical.
        const NoiseCase& nc = info.param;
        return std::string(nc.bRect ? "Rect" : "Cross") + std::to_string(nc.nRows) + "x" +
               std::to_string(nc.nCols) + "_" + std::to_string(nc.nWidth) + "x" +
               std::to_string(nc.nHeight) + "_" + std::to_string(nc.nLevels) + "Levels";
    });

TEST(ThresholdSmoothing, AgreesWithWindowByWindowRule)
{
    // The same rule is worked out here in the plainest way, one window at a time, for a short
    // picture and two tall ones.
    for (int h : {5, 130, 300}) {
        const GrayGrid grid = RandomGrid(4, h, unsigned(h));
        for (int nT : {1, 10, 50, 100}) {
            CTavroDoc doc;
            OpenMarked(doc, grid);
            doc.SmoothThreshold(1, nT);
            GrayGrid expected = Filled(4, h, -1);
            for (int x = 0; x + 3 <= 4; ++x) {
                for (int y = 0; y + 3 <= h; ++y) {
                    int s = 0;
                    for (int i = 0; i < 3; ++i)
                        for (int j = 0; j < 3; ++j)
                            if (i != 1 || j != 1)
                                s += grid[y + j][x + i];
                    const int nMean = s / 8, f = grid[y + 1][x + 1];
                    // A sum of 500 gives a mean of 62. Against a centre of 70 the difference is 8,
                    // so T = 1 writes 62 while T = 10 keeps 70. A difference equal to T smooths.
                    expected[y + 1][x + 1] = std::abs(nMean - f) < nT ? f : nMean;
                }
            }
            EXPECT_EQ(WrittenLevels(doc, 1), expected) << "H " << h << ", T " << nT;
        }
    }
}

// --- The commands -------------------------------------------------------------------------------

using FWorker = void (*)(CTavroDoc&, int);

struct CommandCase {
    const char* pszName;
    UINT nID;
    // Each worker makes the direct call that the command is expected to make for that pane;
    // lambdas without captures convert to these plain function pointers.
    std::array<FWorker, 3> workers;  // panes 1..3; null: left alone
    // A null caption must come back as null: EXPECT_STREQ takes two nulls as equal, but not a null
    // and an empty string.
    std::array<const char*, 3> captions;
};

void PrintTo(const CommandCase& cc, std::ostream* os) { *os << cc.pszName; }

const CommandCase kCommandCases[] = {
    {"Threshold", ID_SMOOTH_THRESHOLD,
     {[](CTavroDoc& d, int p) { d.SmoothThreshold(p, 10); },
      [](CTavroDoc& d, int p) { d.SmoothThreshold(p, 50); },
      [](CTavroDoc& d, int p) { d.SmoothThreshold(p, 100); }},
     {"平滑_改进门限法 T=10", "平滑_改进门限法 T=50", "平滑_改进门限法 T=100"}},
    {"MedianCross", ID_SMOOTH_MEDIAN_CROSS,
     {[](CTavroDoc& d, int p) { d.MedianFilter(p, 3, 3, false); },
      [](CTavroDoc& d, int p) { d.MedianFilter(p, 1, 3, false); },
      [](CTavroDoc& d, int p) { d.MedianFilter(p, 3, 1, false); }},
     {"平滑_中值滤波(十字窗) 3*3", "平滑_中值滤波(十字窗) 1*3", "平滑_中值滤波(十字窗) 3*1"}},
    {"MedianRect", ID_SMOOTH_MEDIAN_RECT,
     {[](CTavroDoc& d, int p) { d.MedianFilter(p, 3, 3, true); }, nullptr, nullptr},
     {"平滑_中值滤波(矩形窗) 3*3", nullptr, nullptr}},
};

class MedianCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(MedianCommand, FillsItsPanesAndCaptions)
{
    const CommandCase& cc = GetParam();
    const GrayGrid grid = RandomGrid(6, 140, 21);
    CTavroDoc doc;
    OpenMarked(doc, grid);
    CRecordingLink link;
    // The target is set after the opening and the marking, so the single invalidation counted
    // below comes from the command alone.
    doc.SetEchoTarget(&link);
    ASSERT_TRUE(doc.OnCmdMsg(cc.nID));
    EXPECT_EQ(link.nInvalidates, 1);
    EXPECT_STREQ(doc.GetCaption(0), "原图");
    std::vector<GrayGrid> filled;
    for (int p = 1; p <= 3; ++p) {
        EXPECT_STREQ(doc.GetCaption(p), cc.captions[p - 1]) << "pane " << p;
        // This stays the expectation for a pane without a worker: the command must not touch a
        // single pixel of it.
        GrayGrid expected = Filled(6, 140, -1);
        if (cc.workers[p - 1]) {
            // The reference is a second document with the same picture, filled by the worker
            // alone, so nothing the command did to the other panes can affect it.
            CTavroDoc ref;
            OpenMarked(ref, grid);
            cc.workers[p - 1](ref, p);
            expected = WrittenLevels(ref, p);
            // If two settings gave the same result on this picture, a command that mixed up its
            // panes would still pass. This check guards the test data, not the command.
            for (const GrayGrid& g : filled)
                EXPECT_NE(expected, g) << "pane " << p << ": the picture tells the settings apart";
            filled.push_back(expected);
        }
        EXPECT_EQ(WrittenLevels(doc, p), expected) << "pane " << p;
    }
}

TEST_P(MedianCommand, WithoutPictureOnlySetsCaptions)
{
    const CommandCase& cc = GetParam();
    CTavroDoc doc;
    CRecordingLink link;
    doc.SetEchoTarget(&link);
    ASSERT_TRUE(doc.OnCmdMsg(cc.nID));
    // With no picture there are no pixels to echo, yet the command still counts as handled and
    // asks for one redraw to show the new captions.
    EXPECT_TRUE(link.echoes.empty());
    EXPECT_EQ(link.nInvalidates, 1);
    for (int p = 1; p <= 3; ++p)
        EXPECT_STREQ(doc.GetCaption(p), cc.captions[p - 1]) << "pane " << p;
}

INSTANTIATE_TEST_SUITE_P(Commands, MedianCommand, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(MedianCommand, OneWidePictureGetsOnlyItsVerticalMedian)
{
    for (int h : {5, 300}) {
        const GrayGrid grid = RandomGrid(1, h, 4);
        CTavroDoc doc;
        OpenMarked(doc, grid);
        doc.OnCmdMsg(ID_SMOOTH_MEDIAN_CROSS);
        // Panes 1 and 2 get the 3 x 3 and 1 x 3 windows, which need three columns, so neither
        // writes anything. Pane 3 gets the 3 x 1 window, which fits.
        EXPECT_EQ(WrittenLevels(doc, 1), Filled(1, h, -1));
        EXPECT_EQ(WrittenLevels(doc, 2), Filled(1, h, -1));
        GrayGrid expected = Filled(1, h, -1);
        // The window for row y starts at y - 1, so the first and last rows stay unwritten: with h
        // = 5, rows 1 to 3 are filled.
        for (int y = 1; y < h - 1; ++y)
            expected[y][0] = SortedMedian(grid, 0, y - 1, 3, 1, false);
        EXPECT_EQ(WrittenLevels(doc, 3), expected) << "H " << h;
    }
}

} // namespace
