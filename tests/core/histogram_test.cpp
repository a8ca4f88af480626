#include "tests/support/test_doc.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlue = 0xFF0000;

// The bar height of every column of a chart pane, or -1 for a column that is not white rows
// followed by blue rows down to the bottom edge. Whole colours are compared: a grey read
// cannot tell the blue bars from the black a result pane starts with.
std::vector<int> BarHeights(const CTavroDoc& doc, int nPane)
{
    const CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
    std::vector<int> heights;
    for (int x = 0; x < pBmp->Width(); ++x) {
        const int H = pBmp->Height();
        int y = 0;
        while (y < H && pBmp->GetPixel(x, y) == kWhite)
            ++y;
        const int nTop = y;
        while (y < H && pBmp->GetPixel(x, y) == kBlue)
            ++y;
        heights.push_back(y == H ? H - nTop : -1);
    }
    return heights;
}

// A picture with the given number of pixels of each level, filled column by column, and as
// close to square as the total allows so that rows and columns both matter.
void OpenLevelCounts(CTavroDoc& doc, const std::vector<std::pair<int, int>>& levelCounts)
{
    std::vector<int> pixels;
    for (auto [nLevel, nCount] : levelCounts)
        pixels.insert(pixels.end(), nCount, nLevel);
    const int n = int(pixels.size());
    int H = 1;
    for (int h = 1; h * h <= n; ++h)
        if (n % h == 0)
            H = h;
    OpenPicture(doc, n / H, H, [&](int x, int y) { return GrayColor(pixels[y + x * H]); });
}

std::vector<std::vector<int>> MapRows(const std::vector<std::vector<int>>& rows,
                                      const std::map<int, int>& levelMap)
{
    std::vector<std::vector<int>> out = rows;
    for (auto& row : out)
        for (int& v : row)
            v = levelMap.at(v);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Histogram plot

TEST(PlotHistogram, FourByFivePicture)
{
    // Ten pixels of 0, five of 85, three of 170, two of 255; peak 10, H 5: heights 5, 2.5, 1.5
    // and 1, truncated.
    CTavroDoc doc;
    OpenGrayRows(doc, {{0, 0, 85, 255},
                       {0, 85, 170, 0},
                       {85, 0, 0, 170},
                       {0, 255, 85, 0},
                       {170, 0, 85, 0}});
    doc.PlotHistogram(0);
    EXPECT_EQ(BarHeights(doc, 2), (std::vector<int>{5, 2, 1, 1}));
}

TEST(PlotHistogram, RareLevelTruncatesToNoBar)
{
    // Peak 1000 over 300 rows: 199 pixels give 59.7 -> 59 and a single pixel 0.3 -> 0, so a
    // level can be present and still have no bar.
    CTavroDoc doc;
    std::vector<int> column(1200, 0);
    for (int i = 1000; i < 1199; ++i)
        column[i] = 85;
    column[1199] = 255;
    OpenPicture(doc, 4, 300, [&](int x, int y) { return GrayColor(column[y + x * 300]); });
    doc.PlotHistogram(0);
    EXPECT_EQ(BarHeights(doc, 2), (std::vector<int>{300, 59, 0, 0}));
}

// A uniform picture has one bar of full height, so the columns that come out blue are exactly
// those showing its level.
struct UniformChartCase {
    const char* pszName;
    int nWidth, nHeight, nLevel;
    std::vector<int> fullColumns;
};

void PrintTo(const UniformChartCase& c, std::ostream* os) { *os << c.pszName; }

class PlotHistogramUniform : public ::testing::TestWithParam<UniformChartCase> {};

TEST_P(PlotHistogramUniform, OnlyColumnsShowingTheLevelAreBlue)
{
    const UniformChartCase& c = GetParam();
    CTavroDoc doc;
    OpenPicture(doc, c.nWidth, c.nHeight, [&](int, int) { return GrayColor(c.nLevel); });
    doc.PlotHistogram(0);
    std::vector<int> expected(c.nWidth, 0);
    for (int x : c.fullColumns)
        expected[x] = c.nHeight;
    EXPECT_EQ(BarHeights(doc, 2), expected);
}

INSTANTIATE_TEST_SUITE_P(
    ColumnLevels, PlotHistogramUniform,
    ::testing::Values(
        // Three columns show 0, 127 and 255.
        UniformChartCase{"W3_Level0", 3, 2, 0, {0}},
        UniformChartCase{"W3_Level127", 3, 2, 127, {1}},
        UniformChartCase{"W3_Level128", 3, 2, 128, {}},
        UniformChartCase{"W3_Level255", 3, 2, 255, {2}},
        // 256 columns show their own level.
        UniformChartCase{"W256_Level50", 256, 2, 50, {50}},
        // 512 columns: 255 x / 511 repeats levels, 0 three times, then 1 twice.
        UniformChartCase{"W512_Level0", 512, 2, 0, {0, 1, 2}},
        UniformChartCase{"W512_Level1", 512, 2, 1, {3, 4}},
        UniformChartCase{"W512_Level255", 512, 2, 255, {511}},
        // One column shows level 0.
        UniformChartCase{"W1_Level0", 1, 3, 0, {0}},
        UniformChartCase{"W1_Level7", 1, 3, 7, {}},
        // count * H = 1300^3 passes 2^31, yet the bar is full height.
        UniformChartCase{"W1300_H1300_Level0", 1300, 1300, 0, {0, 1, 2, 3, 4, 5}}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST(PlotHistogram, ChartOfPaneOneGoesToPaneThree)
{
    CTavroDoc doc;
    OpenGrayRows(doc, {{9, 9, 9}, {9, 9, 9}});
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y)
            doc.SetGray(1, x, y, x == 2 && y == 1 ? 255 : 0);
    doc.PlotHistogram(1);
    // Pane 1 holds five pixels of 0 and one of 255: 5 * 2 / 5 and 1 * 2 / 5.
    EXPECT_EQ(BarHeights(doc, 3), (std::vector<int>{2, 0, 0}));
}

// ---------------------------------------------------------------------------------------------
// Linear map

struct LinearMapCase {
    const char* pszName;
    int nInLow, nInHigh, nOutLow, nOutHigh;
    std::vector<std::pair<int, int>> levelToResult;
};

void PrintTo(const LinearMapCase& c, std::ostream* os) { *os << c.pszName; }

class LinearMapLevels : public ::testing::TestWithParam<LinearMapCase> {};

TEST_P(LinearMapLevels, MapsEachLevel)
{
    const LinearMapCase& c = GetParam();
    std::vector<int> in, expected;
    for (auto [L, v] : c.levelToResult) {
        in.push_back(L);
        expected.push_back(v);
    }
    CTavroDoc doc;
    OpenGrayRows(doc, {in});
    doc.LinearMap(c.nInLow, c.nInHigh, c.nOutLow, c.nOutHigh);
    EXPECT_EQ(GrayRows(doc, 1), (std::vector<std::vector<int>>{expected}));
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, LinearMapLevels,
    ::testing::Values(
        // 100 + 100 L / 255, product first and truncated.
        LinearMapCase{"Compression", 0, 255, 100, 200,
                      {{0, 100}, {1, 100}, {2, 100}, {3, 101}, {127, 149}, {128, 150},
                       {200, 178}, {254, 199}, {255, 200}}},
        // Outside the input range the output saturates to its ends.
        LinearMapCase{"SaturatesOutsideInput", 50, 150, 0, 255,
                      {{0, 0}, {49, 0}, {50, 0}, {100, 127}, {150, 255}, {151, 255}, {255, 255}}},
        // An input range of a single level has nothing to divide by: it maps to the low end.
        LinearMapCase{"OneLevelInputRange", 100, 100, 10, 20, {{99, 10}, {100, 10}, {101, 20}}}),
    [](const auto& info) { return std::string(info.param.pszName); });

// ---------------------------------------------------------------------------------------------
// Automatic stretch

struct StretchCase {
    const char* pszName;
    int nPercent;
    // level, how many pixels have it, the level it must become (-1: not checked)
    std::vector<std::tuple<int, int, int>> levels;
};

void PrintTo(const StretchCase& c, std::ostream* os) { *os << c.pszName; }

class AutoStretchLevels : public ::testing::TestWithParam<StretchCase> {};

TEST_P(AutoStretchLevels, MapsEachLevel)
{
    const StretchCase& c = GetParam();
    std::vector<std::pair<int, int>> counts;
    std::map<int, int> levelMap;
    for (auto [L, n, v] : c.levels) {
        counts.emplace_back(L, n);
        if (v >= 0)
            levelMap[L] = v;
    }
    CTavroDoc doc;
    OpenLevelCounts(doc, counts);
    doc.AutoStretch(c.nPercent);
    for (int x = 0; x < doc.PaneWidth(); ++x) {
        for (int y = 0; y < doc.PaneHeight(); ++y) {
            const int L = doc.GetGray(x, y, 0);
            if (levelMap.count(L)) {
                EXPECT_EQ(doc.GetGray(x, y, 1), levelMap[L]) << "level " << L << " at " << x << ", " << y;
            }
        }
    }
}

// One pixel of every level from 50 to 150; the stretch is checked at four of them.
std::vector<std::tuple<int, int, int>> EveryLevel50To150()
{
    const std::map<int, int> checked = {{50, 0}, {75, 63}, {100, 127}, {150, 255}};
    std::vector<std::tuple<int, int, int>> levels;
    for (int L = 50; L <= 150; ++L)
        levels.emplace_back(L, 1, checked.count(L) ? checked.at(L) : -1);
    return levels;
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, AutoStretchLevels,
    ::testing::Values(
        StretchCase{"EveryLevel50To150", 0, EveryLevel50To150()},
        // 1000 pixels: the plain stretch spans 20 ... 200.
        StretchCase{"ThousandPixelsPlain", 0, {{100, 900, 113}, {200, 95, 255}, {20, 5, 0}}},
        // The 8 % cut of a peak of 900 is 72: level 20 no longer sets the bound and saturates.
        StretchCase{"ThousandPixelsCut", 8, {{100, 900, 0}, {200, 95, 255}, {20, 5, 0}}},
        StretchCase{"RareLevelAboveRangeSaturates", 8,
                    {{100, 900, 0}, {200, 95, 255}, {20, 5, 0}, {250, 5, 255}}},
        // Peak 100, t = 8: a level with exactly 8 pixels sets the bound, one with 7 does not.
        StretchCase{"CountAtCutQualifies", 8,
                    {{100, 100, 0}, {150, 8, 127}, {200, 8, 255}, {20, 7, 0}}},
        // Peak 12 gives t = 0: every present level sets the bounds, the absent ones do not.
        StretchCase{"SmallPeakKeepsEveryLevel", 8, {{100, 12, 89}, {30, 1, 0}, {230, 1, 255}}},
        // Peak 25 gives t = 2, the first cut that drops a single pixel.
        StretchCase{"PeakOf25DropsSinglePixel", 8, {{100, 25, 0}, {30, 1, 0}, {230, 2, 255}}},
        // One qualifying level leaves no range: the picture is copied unchanged.
        StretchCase{"UniformPicture", 0, {{77, 12, 77}}},
        StretchCase{"UniformPictureCut", 8, {{77, 12, 77}}},
        StretchCase{"OneLevelReachesCut", 8, {{100, 900, 100}, {20, 5, 20}, {250, 5, 250}}}),
    [](const auto& info) { return std::string(info.param.pszName); });

// ---------------------------------------------------------------------------------------------
// Commands, end to end through the command table

// The chart PlotHistogram draws for a picture with these grey rows.
std::vector<int> ChartOf(const std::vector<std::vector<int>>& rows)
{
    CTavroDoc doc;
    OpenGrayRows(doc, rows);
    doc.PlotHistogram(0);
    return BarHeights(doc, 2);
}

// The panes the command writes, in order, every one column by column from the top.
std::vector<std::tuple<int, int, int>> ExpectedEchoes(const CTavroDoc& doc, std::vector<int> panes)
{
    std::vector<std::tuple<int, int, int>> echoes;
    for (int p : panes)
        for (int x = 0; x < doc.PaneWidth(); ++x)
            for (int y = 0; y < doc.PaneHeight(); ++y)
                echoes.emplace_back(p, doc.PaneOriginX(p) + x, doc.PaneOriginY(p) + y);
    return echoes;
}

std::vector<std::tuple<int, int, int>> EchoedPlaces(const CRecordingLink& link)
{
    std::vector<std::tuple<int, int, int>> echoes;
    for (const auto& e : link.echoes)
        echoes.emplace_back(e.nPane, e.xGrid, e.yGrid);
    return echoes;
}

// Forty pixels of 72, nineteen of 109, three of 182 and two of 218, levels that columns of an
// 8-wide chart show. Peak 40: the 8 % cut is 3, so 218 drops out of the range and 182 (exactly
// at the cut) stays in it.
const std::vector<std::vector<int>> kStretchRows = {{72, 72, 72, 72, 109, 109, 72, 109},
                                                    {109, 109, 72, 72, 72, 72, 72, 72},
                                                    {72, 109, 109, 109, 72, 72, 72, 72},
                                                    {72, 72, 109, 182, 109, 109, 72, 109},
                                                    {72, 182, 218, 72, 72, 72, 72, 109},
                                                    {109, 72, 109, 72, 109, 72, 72, 72},
                                                    {72, 72, 72, 109, 72, 72, 72, 72},
                                                    {109, 72, 72, 218, 72, 72, 182, 109}};

// Whole colours row by row, to see that a grey result is grey in all three components.
std::vector<std::vector<COLORREF>> ColorRows(const CTavroDoc& doc, int nPane)
{
    const CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
    std::vector<std::vector<COLORREF>> rows(pBmp->Height(), std::vector<COLORREF>(pBmp->Width()));
    for (int y = 0; y < pBmp->Height(); ++y)
        for (int x = 0; x < pBmp->Width(); ++x)
            rows[y][x] = pBmp->GetPixel(x, y);
    return rows;
}

std::vector<std::vector<COLORREF>> GrayColorRows(const std::vector<std::vector<int>>& levels)
{
    std::vector<std::vector<COLORREF>> rows;
    for (const auto& row : levels) {
        rows.emplace_back();
        for (int L : row)
            rows.back().push_back(GrayColor(L));
    }
    return rows;
}

struct StretchCommandCase {
    const char* pszName;
    UINT nID;
    const char* pszCaption;
    std::map<int, int> levelMap;
};

void PrintTo(const StretchCommandCase& c, std::ostream* os) { *os << c.pszName; }

class StretchCommand : public ::testing::TestWithParam<StretchCommandCase> {};

TEST_P(StretchCommand, FillsResultAndBothCharts)
{
    const StretchCommandCase& c = GetParam();
    CTavroDoc doc;
    CRecordingLink link;
    OpenGrayRows(doc, kStretchRows);
    doc.SetEchoTarget(&link);

    ASSERT_TRUE(doc.OnCmdMsg(c.nID));

    const auto expectedResult = MapRows(kStretchRows, c.levelMap);
    EXPECT_EQ(ColorRows(doc, 1), GrayColorRows(expectedResult));
    EXPECT_EQ(BarHeights(doc, 2), ChartOf(kStretchRows));
    EXPECT_EQ(BarHeights(doc, 3), ChartOf(expectedResult));
    EXPECT_EQ(GrayRows(doc, 0), kStretchRows);

    EXPECT_STREQ(doc.GetCaption(0), "原图");
    EXPECT_STREQ(doc.GetCaption(1), c.pszCaption);
    EXPECT_STREQ(doc.GetCaption(2), " ");
    EXPECT_STREQ(doc.GetCaption(3), " ");
    EXPECT_EQ(EchoedPlaces(link), ExpectedEchoes(doc, {1, 2, 3}));
    EXPECT_EQ(link.nInvalidates, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, StretchCommand,
    ::testing::Values(
        StretchCommandCase{"Compress", ID_HIST_COMPRESS, "直方图线性压缩",
                           {{72, 128}, {109, 142}, {182, 171}, {218, 185}}},
        StretchCommandCase{"AutoStretch", ID_HIST_AUTOSTRETCH, "直方图自动线性拉伸",
                           {{72, 0}, {109, 64}, {182, 192}, {218, 255}}},
        StretchCommandCase{"AutoStretchCut", ID_HIST_AUTOSTRETCH_CUT, "直方图自动阈值线性拉伸8%",
                           {{72, 0}, {109, 85}, {182, 255}, {218, 255}}}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST(HistShowCommand, DrawsChartAndLeavesOtherPanes)
{
    CTavroDoc doc;
    CRecordingLink link;
    OpenGrayRows(doc, kStretchRows);
    // Earlier results in panes 1 and 3, as another command would leave them.
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            doc.SetGray(1, x, y, 7 * x + y);
            doc.SetGray(3, x, y, 200 - x);
        }
    }
    doc.SetCaption(1, "earlier");
    doc.SetCaption(3, "earlier");
    const auto pane1 = GrayRows(doc, 1), pane3 = GrayRows(doc, 3);
    doc.SetEchoTarget(&link);

    ASSERT_TRUE(doc.OnCmdMsg(ID_HIST_SHOW));

    // The eight columns show levels 0, 36, 72, 109, 145, 182, 218 and 255; peak 40 over 8 rows.
    EXPECT_EQ(BarHeights(doc, 2), (std::vector<int>{0, 0, 8, 3, 0, 0, 0, 0}));
    EXPECT_STREQ(doc.GetCaption(2), "直方图");
    EXPECT_EQ(GrayRows(doc, 1), pane1);
    EXPECT_EQ(GrayRows(doc, 3), pane3);
    EXPECT_STREQ(doc.GetCaption(1), "earlier");
    EXPECT_STREQ(doc.GetCaption(3), "earlier");
    EXPECT_EQ(EchoedPlaces(link), ExpectedEchoes(doc, {2}));
    EXPECT_EQ(link.nInvalidates, 1);
}

// Without a picture, or after File -> New has taken the panes' bitmaps, every command still
// runs to the end, sets its captions and invalidates.
struct CaptionsCase {
    UINT nID;
    std::vector<std::pair<int, const char*>> captions;
};

const std::vector<CaptionsCase> kCaptionsCases = {
    {ID_HIST_SHOW, {{2, "直方图"}}},
    {ID_HIST_COMPRESS, {{1, "直方图线性压缩"}, {2, " "}, {3, " "}}},
    {ID_HIST_AUTOSTRETCH, {{1, "直方图自动线性拉伸"}, {2, " "}, {3, " "}}},
    {ID_HIST_AUTOSTRETCH_CUT, {{1, "直方图自动阈值线性拉伸8%"}, {2, " "}, {3, " "}}},
};

void ExpectCaptionsAndInvalidate(CTavroDoc& doc, CRecordingLink& link, const CaptionsCase& c)
{
    SCOPED_TRACE(c.nID);
    link.nInvalidates = 0;
    ASSERT_TRUE(doc.OnCmdMsg(c.nID));
    for (auto [nPane, pszCaption] : c.captions)
        EXPECT_STREQ(doc.GetCaption(nPane), pszCaption);
    EXPECT_EQ(link.nInvalidates, 1);
}

TEST(HistCommands, RunWithoutPicture)
{
    CTavroDoc doc;
    CRecordingLink link;
    doc.SetEchoTarget(&link);
    for (const CaptionsCase& c : kCaptionsCases)
        ExpectCaptionsAndInvalidate(doc, link, c);
    EXPECT_TRUE(link.echoes.empty());
}

TEST(HistCommands, RunAfterNewDocument)
{
    CTavroDoc doc;
    CRecordingLink link;
    OpenGrayRows(doc, kStretchRows);
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetEchoTarget(&link);
    for (const CaptionsCase& c : kCaptionsCases) {
        link.echoes.clear();
        ExpectCaptionsAndInvalidate(doc, link, c);
        // The panes have no bitmaps, but every pixel is still echoed over the old size.
        EXPECT_EQ(link.echoes.size(), c.captions.size() * 8 * 8);
    }
}
} // namespace
