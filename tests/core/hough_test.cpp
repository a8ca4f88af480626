// The Hough transform over the edges Sobel's detector finds: a picture with one straight line
// has its peaks at that line's angle and distance.
#include "ops/hough.h"
#include "tests/support/test_doc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kSobelThreshold = 40;

// Pane 1 of doc after Sobel's worker at threshold T, column by column. The pane's border is
// left black, the colour of a fresh result pane: it must not count as an edge.
std::vector<COLORREF> SobelPane(CTavroDoc& doc, int nThreshold)
{
    FillPane(doc, 1, GrayColor(0));
    doc.DetectSobel(1, nThreshold);
    const CPaneBitmap& pane = *doc.GetPaneBitmap(1);
    const int W = doc.PaneWidth(), H = doc.PaneHeight();
    return std::vector<COLORREF>(pane.Column(0), pane.Column(0) + std::size_t(W) * std::size_t(H));
}

struct LineCase {
    const char* pszName;
    int nWidth, nHeight;
    bool (*onLine)(int x, int y);
    // The two strongest lines, as (j, distance from the origin, votes): a thin dark line on white
    // gives an edge on each side of it.
    int anFirst[3];
    int anSecond[3];
};

class HoughLine : public testing::TestWithParam<LineCase>
{
};

// The votes of the line picture's Sobel edges.
CHoughAccumulator VoteOnEdges(const LineCase& c)
{
    CTavroDoc doc;
    OpenPicture(doc, c.nWidth, c.nHeight, [&](int x, int y) { return GrayColor(c.onLine(x, y) ? 0 : 255); });
    const std::vector<COLORREF> edges = SobelPane(doc, kSobelThreshold);
    CHoughAccumulator acc;
    acc.Vote(edges.data(), c.nWidth, c.nHeight);
    return acc;
}

TEST_P(HoughLine, PeaksAtTheEdgesBesideTheLine)
{
    const LineCase& c = GetParam();
    const CHoughAccumulator acc = VoteOnEdges(c);
    const int D = acc.MaxDistance();
    const std::vector<CHoughLine> lines = acc.StrongestLines(2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (CHoughLine{c.anFirst[0], c.anFirst[1] + D, c.anFirst[2]}));
    EXPECT_EQ(lines[1], (CHoughLine{c.anSecond[0], c.anSecond[1] + D, c.anSecond[2]}));
    EXPECT_EQ(acc.MaxVotes(), c.anFirst[2]);
}

// Asking for fewer lines gives the first of the longer list: the search for the strongest few
// leaves out only cells that could not be among them.
TEST_P(HoughLine, FewerLinesAreTheFirstOfMore)
{
    const CHoughAccumulator acc = VoteOnEdges(GetParam());
    const std::vector<CHoughLine> all = acc.StrongestLines(1000000);
    ASSERT_GE(all.size(), 3u);
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_GE(all[i - 1].nVotes, all[i].nVotes) << i;
    for (int k : {1, 2, 3, 7, 20})
        EXPECT_EQ(acc.StrongestLines(k),
                  std::vector<CHoughLine>(all.begin(), all.begin() + std::min<std::ptrdiff_t>(k, std::ptrdiff_t(all.size()))))
            << "k=" << k;
}

// The strongest line drawn: exactly the pixels that vote for them turn red, the rest is the picture.
TEST_P(HoughLine, DrawsTheChosenLinesInRedOverTheGreyPicture)
{
    const LineCase& c = GetParam();
    const std::vector<CHoughLine> lines = VoteOnEdges(c).StrongestLines(1);

    std::vector<COLORREF> source;
    for (int x = 0; x < c.nWidth; ++x)
        for (int y = 0; y < c.nHeight; ++y)
            source.push_back(GrayColor(c.onLine(x, y) ? 0 : 255));
    std::vector<COLORREF> column(std::size_t(c.nHeight));
    const bool bVertical = c.anFirst[0] == 0;
    for (int x = 0; x < c.nWidth; ++x) {
        HoughLinesColumn(source.data(), c.nWidth, c.nHeight, lines, x, column.data());
        for (int y = 0; y < c.nHeight; ++y) {
            // At 0 degrees the line is a column, at 90 a row.
            const bool bRed = (bVertical ? x : y) == c.anFirst[1];
            const COLORREF expected = bRed ? RGB(255, 0, 0) : GrayColor(c.onLine(x, y) ? 0 : 255);
            ASSERT_EQ(column[std::size_t(y)], expected) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HoughLine,
    testing::Values(
        // A column x = 20 of 41 x 31: edges in columns 19 and 21, rows 1 .. 29 (29 votes each) at
        // 0 degrees; equal votes go by smaller r.
        LineCase{"column_20", 41, 31, [](int x, int) { return x == 20; }, {0, 19, 29}, {0, 21, 29}},
        // A row y = 15: edges in rows 14 and 16, columns 1 .. 39, at 90 degrees.
        LineCase{"row_15", 41, 31, [](int, int y) { return y == 15; }, {90, 14, 39}, {90, 16, 39}},
        // Next to the right border, which Sobel does not write: one edge column, 37, and at 1
        // degree the same ten pixels still round to 37, a plateau that is a peak of its own.
        LineCase{"column_38", 40, 12, [](int x, int) { return x == 38; }, {0, 37, 10}, {1, 37, 10}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.pszName); });

TEST(HoughFlat, NoEdgesNoLinesAndAWhiteAccumulator)
{
    CTavroDoc doc;
    OpenPicture(doc, 20, 10, [](int, int) { return GrayColor(90); });
    const std::vector<COLORREF> edges = SobelPane(doc, kSobelThreshold);
    CHoughAccumulator acc;
    acc.Vote(edges.data(), 20, 10);
    EXPECT_EQ(acc.MaxVotes(), 0);
    EXPECT_TRUE(acc.StrongestLines(5).empty());
    std::vector<COLORREF> column(10);
    for (int x = 0; x < 20; ++x) {
        acc.AccumulatorColumn(x, column.data());
        EXPECT_EQ(column, std::vector<COLORREF>(10, GrayColor(255))) << "column " << x;
    }
}

// The accumulator pane scales the votes: the most are black, none white, the rest between.
TEST(HoughAccumulatorLevel, ScalesVotesBetweenWhiteAndBlack)
{
    EXPECT_EQ(CHoughAccumulator::AccumulatorLevel(0, 29), 255);
    EXPECT_EQ(CHoughAccumulator::AccumulatorLevel(29, 29), 0);
    EXPECT_EQ(CHoughAccumulator::AccumulatorLevel(10, 29), 255 - 2550 / 29);
    EXPECT_EQ(CHoughAccumulator::AccumulatorLevel(0, 0), 255);
}

// Every pixel votes within 0 .. 2D at every angle, the corners of the picture included.
TEST(HoughDistance, EveryPixelVotesInsideTheAccumulator)
{
    for (auto [W, H] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{41, 31}, std::pair{300, 7}}) {
        const int D = CHoughAccumulator::MaxDistance(W, H);
        for (int j = 0; j < CHoughAccumulator::kAngles; ++j)
            for (auto [x, y] : {std::pair{0, 0}, std::pair{W - 1, 0}, std::pair{0, H - 1}, std::pair{W - 1, H - 1}}) {
                const int r = CHoughAccumulator::DistanceIndex(x, y, j, D);
                EXPECT_GE(r, 0) << W << "x" << H << " j=" << j;
                EXPECT_LE(r, 2 * D) << W << "x" << H << " j=" << j;
            }
    }
}

} // namespace
