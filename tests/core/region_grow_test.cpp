// Region growing and its point queue.
#include "ops/point_queue.h"
#include "tests/support/test_doc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using Rows = std::vector<std::vector<int>>;

Rows RegionGrowOf(const Rows& picture, int nThreshold)
{
    CTavroDoc doc;
    OpenGrayRows(doc, picture);
    doc.RegionGrow(1, nThreshold);
    return GrayRows(doc, 1);
}

// --- The queue ------------------------------------------------------------------------------

TEST(PointQueue, FirstInFirstOutAcrossTheEndOfItsArrays)
{
    CPointQueue queue(3, 50);
    EXPECT_TRUE(queue.IsEmpty());
    std::vector<std::pair<int, int>> out;
    const auto pop = [&] {
        int x = 0, y = 0;
        queue.Pop(x, y);
        out.emplace_back(x, y);
    };
    queue.Push(1, 10);
    queue.Push(2, 20);
    pop();
    pop();
    EXPECT_TRUE(queue.IsEmpty());
    // These two go in at the last entry and then at the first one again.
    queue.Push(3, 30);
    queue.Push(4, 40);
    EXPECT_FALSE(queue.IsEmpty());
    pop();
    pop();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(out, (std::vector<std::pair<int, int>>{{1, 10}, {2, 20}, {3, 30}, {4, 40}}));
}

// Filling up with the oldest entry in the middle of its array: the queue grows (twice) and
// keeps the order.
TEST(PointQueue, GrowsWhenFullAndKeepsTheOrder)
{
    CPointQueue queue(3, 100);
    int x = 0, y = 0;
    queue.Push(0, 1);
    queue.Push(0, 2);
    queue.Pop(x, y);
    std::vector<int> expected = {2};
    for (int n = 3; n <= 9; ++n) {
        queue.Push(n % 4, n);
        expected.push_back(n);
    }
    std::vector<int> out;
    while (!queue.IsEmpty()) {
        queue.Pop(x, y);
        EXPECT_EQ(x, y == 2 ? 0 : y % 4);
        out.push_back(y);
    }
    EXPECT_EQ(out, expected);
}

// Points come back as they went in where the column's first and last rows meet, on columns
// of the heights the loader allows, as high as the largest picture.
TEST(PointQueue, GivesBackPointsAtColumnEnds)
{
    for (const int nHeight : {1, 3, 2999, 46341, 1 << 30}) {
        const int nColumns = int(std::min<long long>((1LL << 31) / nHeight, 1 << 20));
        std::vector<std::pair<int, int>> in;
        for (const int x : {0, 1, nColumns / 2, nColumns - 1})
            for (const int y : {0, nHeight - 1, nHeight / 2})
                in.emplace_back(x, y);
        CPointQueue queue(int(in.size()), nHeight);
        for (const auto& [x, y] : in)
            queue.Push(x, y);
        for (const auto& point : in) {
            std::pair<int, int> out;
            queue.Pop(out.first, out.second);
            EXPECT_EQ(out, point) << "height " << nHeight;
        }
    }
}

// --- Regions ----------------------------------------------------------------------------------

struct GrowCase {
    const char* pszName;
    Rows picture;
    int nThreshold;
    Rows expected;
};

void PrintTo(const GrowCase& c, std::ostream* os) { *os << c.pszName; }

class RegionGrowCases : public testing::TestWithParam<GrowCase>
{
};

TEST_P(RegionGrowCases, PaintsEveryRegionInItsSeedsLevel)
{
    const GrowCase& c = GetParam();
    EXPECT_EQ(RegionGrowOf(c.picture, c.nThreshold), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, RegionGrowCases,
    testing::Values(
        // A neighbour at exactly T from the seed joins, one at T + 1 does not, in both
        // directions.
        GrowCase{"ExactlyTAbove", {{100, 120}}, 20, {{100, 100}}},
        GrowCase{"OneMoreAbove", {{100, 121}}, 20, {{100, 121}}},
        GrowCase{"ExactlyTBelow", {{100, 80}}, 20, {{100, 100}}},
        GrowCase{"OneMoreBelow", {{100, 79}}, 20, {{100, 79}}},
        GrowCase{"ZeroThresholdTakesEqualLevelsOnly", {{7, 7, 8}}, 0, {{7, 7, 8}}},
        // Every candidate is compared with the seed, not with the pixel it touches: 30 is
        // within 20 of 15 but not of 0, so it seeds a region of its own, which 45 joins.
        GrowCase{"ComparedWithTheSeed", {{0, 15, 30, 45}}, 20, {{0, 0, 30, 30}}},
        // The region reaches round the bright bar, so (2, 0) is not a seed of its own.
        GrowCase{"GrowsAroundAnObstacle",
                 {{5, 200, 10}, {8, 200, 12}, {3, 6, 9}},
                 20,
                 {{5, 200, 5}, {5, 200, 5}, {5, 5, 5}}},
        // Four-neighbours only: touching corners do not join.
        GrowCase{"DiagonalIsNotANeighbour", {{10, 200}, {200, 12}}, 20, {{10, 200}, {200, 12}}},
        // Seeds come column by column: (0, 1) seeds before (1, 0), so 40 becomes 30's region.
        GrowCase{"SeedsInColumnOrder", {{0, 50}, {30, 40}}, 20, {{0, 30}, {30, 30}}}),
    [](const auto& info) { return std::string(info.param.pszName); });

// --- The command, end to end ------------------------------------------------------------------

// f(x, y) = x: each band takes the level of its leftmost column, and a band spans T + 1
// levels, so column x shows x - x mod (T + 1) (bands at 0, 21, ..., 252 for T = 20; 0, 51, ...,
// 255 for T = 50; 0, 81, 162, 243 for T = 80).
TEST(RegionGrowCommand, RampFallsIntoBandsOfEachThreshold)
{
    CTavroDoc doc;
    OpenPicture(doc, 256, 3, [](int x, int) { return GrayColor(x); });
    ASSERT_TRUE(doc.OnCmdMsg(ID_SEG_REGIONGROW));

    const int thresholds[3] = {20, 50, 80};
    const char* captions[3] = {"区域生长法 T=20", "区域生长法 T=50", "区域生长法 T=80"};
    for (int nPane = 1; nPane <= 3; ++nPane) {
        const int t = thresholds[nPane - 1];
        std::vector<int> row(256);
        for (int x = 0; x < 256; ++x)
            row[std::size_t(x)] = x - x % (t + 1);
        EXPECT_EQ(GrayRows(doc, nPane), Rows(3, row)) << "T = " << t;
        EXPECT_STREQ(doc.GetCaption(nPane), captions[nPane - 1]);
    }
    EXPECT_STREQ(doc.GetCaption(0), "原图");
}

struct UnchangedCase {
    const char* pszName;
    int nWidth, nHeight;
    int (*level)(int x, int y);
};

void PrintTo(const UnchangedCase& c, std::ostream* os) { *os << c.pszName; }

class RegionGrowUnchanged : public testing::TestWithParam<UnchangedCase>
{
};

TEST_P(RegionGrowUnchanged, AllPanesEqualTheSource)
{
    const UnchangedCase& c = GetParam();
    CTavroDoc doc;
    OpenPicture(doc, c.nWidth, c.nHeight, [&](int x, int y) { return GrayColor(c.level(x, y)); });
    ASSERT_TRUE(doc.OnCmdMsg(ID_SEG_REGIONGROW));
    const Rows source = GrayRows(doc, 0);
    for (int nPane = 1; nPane <= 3; ++nPane)
        EXPECT_EQ(GrayRows(doc, nPane), source) << "pane " << nPane;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, RegionGrowUnchanged,
    testing::Values(
        UnchangedCase{"Uniform", 5, 4, [](int, int) { return 77; }},
        // Each pixel differs from all its neighbours by more than every threshold.
        UnchangedCase{"Checkerboard", 5, 4, [](int x, int y) { return (x + y) % 2 ? 255 : 0; }},
        UnchangedCase{"SinglePixel", 1, 1, [](int, int) { return 140; }}),
    [](const auto& info) { return std::string(info.param.pszName); });

// The whole pane is first copied column by column; then each region spreads breadth first from
// its seed, every pixel letting in its neighbours above, to the left, below and to the right, in
// that order. The walls (200) make the region of 0 wind about so that every one of those four
// neighbours is sometimes let in before another: any other order writes in another order.
TEST(RegionGrowCommand, WritesTheCopyThenEachRegionBreadthFirst)
{
    CTavroDoc doc;
    OpenGrayRows(doc, {{0, 0, 200, 0, 0},
                       {200, 0, 200, 0, 0},
                       {0, 0, 0, 200, 0},
                       {0, 0, 0, 0, 0}});
    CRecordingLink link;
    doc.SetEchoTarget(&link);
    doc.RegionGrow(1, 20);

    std::vector<std::pair<int, int>> writes;
    for (const CRecordingLink::Echo& e : link.echoes) {
        EXPECT_EQ(e.nPane, 1);
        writes.emplace_back(e.xGrid - 5, e.yGrid);
    }
    std::vector<std::pair<int, int>> expected;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 4; ++y)
            expected.emplace_back(x, y);
    const std::vector<std::pair<int, int>> joins = {
        // The region of 0 seeded at (0, 0).
        {1, 0}, {1, 1}, {1, 2}, {0, 2}, {1, 3}, {2, 2}, {0, 3}, {2, 3}, {3, 3}, {4, 3}, {4, 2},
        {4, 1}, {4, 0}, {3, 1}, {3, 0},
        // (0, 1) is a region of its own; the one seeded at (2, 0) takes (2, 1); (3, 2) is alone.
        {2, 1}};
    expected.insert(expected.end(), joins.begin(), joins.end());
    EXPECT_EQ(writes, expected);
}

TEST(RegionGrowCommand, NoPictureOnlySetsCaptions)
{
    CTavroDoc doc;
    CRecordingLink link;
    doc.SetEchoTarget(&link);
    ASSERT_TRUE(doc.OnCmdMsg(ID_SEG_REGIONGROW));
    EXPECT_TRUE(link.echoes.empty());
    EXPECT_EQ(link.nInvalidates, 1);
    EXPECT_STREQ(doc.GetCaption(2), "区域生长法 T=50");
}

} // namespace

// With nobody watching, the regions are filled run by run down the columns instead of breadth
// first: every pane must come out exactly as the watched, breadth-first growth paints it, on
// pictures of single rows and columns, of sizes that fit no block, and of regions that wind
// round each other.
using UnwatchedCase = UnchangedCase;  // a named picture of levels, as above

class RegionGrowUnwatched : public testing::TestWithParam<UnwatchedCase>
{
};

TEST_P(RegionGrowUnwatched, PaintsWhatTheWatchedGrowthPaints)
{
    const UnwatchedCase& c = GetParam();
    const auto grow = [&c](bool bWatched, int nThreshold) {
        CTavroDoc doc;
        OpenPicture(doc, c.nWidth, c.nHeight, [&](int x, int y) { return GrayColor(c.level(x, y)); });
        CRecordingLink link;
        if (bWatched)
            doc.SetEchoTarget(&link);
        doc.RegionGrow(1, nThreshold);
        return GrayRows(doc, 1);
    };
    // Below zero no pixel joins another: the picture as it is.
    const Rows source = grow(true, -1);
    for (const int nThreshold : {0, 20, 50, 80}) {
        const Rows watched = grow(true, nThreshold);
        EXPECT_EQ(grow(false, nThreshold), watched) << "T = " << nThreshold;
        // These pictures have regions to grow at every threshold that lets levels differ.
        if (nThreshold > 0)
            EXPECT_NE(watched, source) << "T = " << nThreshold;
    }
}

int Noise(int x, int y)
{
    std::uint32_t h = std::uint32_t(x) * 0x9E3779B1u ^ std::uint32_t(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    return int((h >> 12) & 0xFF);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, RegionGrowUnwatched,
    testing::Values(
        UnwatchedCase{"Noise_37x23", 37, 23, Noise},
        UnwatchedCase{"Row_41x1", 41, 1, [](int x, int) { return Noise(x, 0); }},
        UnwatchedCase{"Column_1x41", 1, 41, [](int, int y) { return Noise(0, y); }},
        // Levels climbing slowly in a spiral: long regions that wrap round and meet again.
        UnwatchedCase{"Spiral_31x29", 31, 29,
                      [](int x, int y) {
                          const int dx = x - 15, dy = y - 14;
                          return (dx * dx + dy * dy + 9 * ((dx > 0) + 2 * (dy > 0))) % 256;
                      }},
        // Walls two levels apart from their surroundings between every other column: runs
        // that touch their neighbours only through gaps.
        UnwatchedCase{"Combs_40x30", 40, 30,
                      [](int x, int y) { return x % 2 && (y + 3 * x) % 13 ? 200 : (x * 3 + y) % 90; }}),
    [](const auto& info) { return std::string(info.param.pszName); });
