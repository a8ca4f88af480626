// Two-template edge detection: what each operator marks, where its threshold lies, and which
// pixels it leaves alone.
#include "tests/support/test_doc.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Rows = std::vector<std::vector<int>>;

// A level no detector writes, so that untouched pixels show.
constexpr int kUntouched = 77;

struct EdgeCommand {
    const char* pszName;
    UINT nID;
    int nSize;  // window size
    std::array<const char*, 3> captions;
};

const EdgeCommand kRoberts = {"Roberts", ID_SEG_ROBERTS, 2,
                              {"Roberts 梯度勾勒边界 T=10", "Roberts 梯度勾勒边界 T=40",
                               "Roberts 梯度勾勒边界 T=70"}};
const EdgeCommand kHorz = {"HorzEdge", ID_SEG_HORZEDGE, 3,
                           {"勾勒水平边界 T=10", "勾勒水平边界 T=40", "勾勒水平边界 T=70"}};
const EdgeCommand kVert = {"VertEdge", ID_SEG_VERTEDGE, 3,
                           {"勾勒垂直边界 T=10", "勾勒垂直边界 T=40", "勾勒垂直边界 T=70"}};
const EdgeCommand kSurfaceFit = {"SurfaceFit", ID_SEG_SURFACEFIT, 2,
                                 {"曲面拟合法勾勒边界 T=10", "曲面拟合法勾勒边界 T=40",
                                  "曲面拟合法勾勒边界 T=70"}};
const EdgeCommand kPrewitt = {"Prewitt", ID_SEG_PREWITT, 3,
                              {"Prewitt 算子勾勒边界 T=10", "Prewitt 算子勾勒边界 T=40",
                               "Prewitt 算子勾勒边界 T=70"}};
const EdgeCommand kSobel = {"Sobel", ID_SEG_SOBEL, 3,
                            {"Sobel 算子勾勒边界 T=10", "Sobel 算子勾勒边界 T=40",
                             "Sobel 算子勾勒边界 T=70"}};
const EdgeCommand kAllCommands[] = {kRoberts, kHorz, kVert, kSurfaceFit, kPrewitt, kSobel};

void FillResultPanes(CTavroDoc& doc, int nLevel)
{
    for (int nPane = 1; nPane <= 3; ++nPane)
        for (int x = 0; x < doc.PaneWidth(); ++x)
            for (int y = 0; y < doc.PaneHeight(); ++y)
                doc.SetGray(nPane, x, y, nLevel);
}

// Opens the picture, marks panes 1..3 as untouched and runs the command.
void RunOn(CTavroDoc& doc, const EdgeCommand& cmd, const Rows& picture)
{
    OpenGrayRows(doc, picture);
    FillResultPanes(doc, kUntouched);
    ASSERT_TRUE(doc.OnCmdMsg(cmd.nID));
}

Rows Uniform(int w, int h, int nLevel)
{
    return Rows(std::size_t(h), std::vector<int>(std::size_t(w), nLevel));
}

// The pane a command should leave: anchors black where isEdge(x, y) says so, white elsewhere,
// and the border that no window can be anchored on untouched.
Rows Expected(const EdgeCommand& cmd, int w, int h, const std::function<bool(int, int)>& isEdge)
{
    const int n = cmd.nSize, a = n / 2;
    Rows rows = Uniform(w, h, kUntouched);
    for (int x = a; x <= w - n + a; ++x)
        for (int y = a; y <= h - n + a; ++y)
            rows[std::size_t(y)][std::size_t(x)] = isEdge(x, y) ? 0 : 255;
    return rows;
}

std::string CommandName(const EdgeCommand& cmd) { return cmd.pszName; }
void PrintTo(const EdgeCommand& cmd, std::ostream* os) { *os << cmd.pszName; }

// --- Every command on pictures without edges, end to end -------------------------------------

class EdgeFlatPicture : public testing::TestWithParam<std::tuple<EdgeCommand, std::pair<int, int>>>
{
};

TEST_P(EdgeFlatPicture, WritesOnlyWhiteAnchorsAndSetsCaptions)
{
    const auto& [cmd, size] = GetParam();
    const auto [w, h] = size;
    CTavroDoc doc;
    RunOn(doc, cmd, Uniform(w, h, 90));

    const Rows expected = Expected(cmd, w, h, [](int, int) { return false; });
    for (int nPane = 1; nPane <= 3; ++nPane) {
        EXPECT_EQ(GrayRows(doc, nPane), expected) << "pane " << nPane;
        EXPECT_STREQ(doc.GetCaption(nPane), cmd.captions[std::size_t(nPane - 1)]);
    }
    EXPECT_STREQ(doc.GetCaption(0), "原图");
    EXPECT_EQ(GrayRows(doc, 0), Uniform(w, h, 90));
}

// 6 x 5 has a border on every side; 2 x 2 only fits the 2 x 2 window, anchored at (1, 1); 2 x 5
// is too narrow for a 3 x 3 window, so those commands write nothing at all.
INSTANTIATE_TEST_SUITE_P(
    AllCommands, EdgeFlatPicture,
    testing::Combine(testing::ValuesIn(kAllCommands),
                     testing::Values(std::pair{6, 5}, std::pair{2, 2}, std::pair{2, 5})),
    [](const auto& info) {
        const auto& size = std::get<1>(info.param);
        return CommandName(std::get<0>(info.param)) + "_" + std::to_string(size.first) + "x" +
               std::to_string(size.second);
    });

// --- Threshold of each operator, in both of its templates --------------------------------------

// A window of the operator's size on a background of 100 where some pixels differ by
// nSign * d: it is built so that the operator's response is exactly k * d, k being the factor
// that scales the operator's threshold.
struct ThresholdCase {
    const char* pszName;
    EdgeCommand cmd;
    std::vector<std::pair<int, int>> changed;  // (x, y) of the pixels at 100 + nSign * d
    int nSign;
};

void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.pszName; }

class EdgeThreshold : public testing::TestWithParam<ThresholdCase>
{
};

TEST_P(EdgeThreshold, ResponseEqualToThresholdIsAnEdge)
{
    const ThresholdCase& c = GetParam();
    const int n = c.cmd.nSize;
    const int baseThresholds[3] = {10, 40, 70};
    for (int d : {9, 10, 39, 40, 69, 70}) {
        Rows picture = Uniform(n, n, 100);
        for (const auto& [x, y] : c.changed)
            picture[std::size_t(y)][std::size_t(x)] = 100 + c.nSign * d;
        CTavroDoc doc;
        RunOn(doc, c.cmd, picture);
        for (int nPane = 1; nPane <= 3; ++nPane) {
            const bool bEdge = d >= baseThresholds[nPane - 1];
            EXPECT_EQ(doc.GetGray(1, 1, nPane), bEdge ? 0 : 255)
                << "d = " << d << ", pane " << nPane;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Operators, EdgeThreshold,
    testing::Values(
        // Roberts: s1 = f(x, y) - f(x+1, y+1), s2 = f(x+1, y) - f(x, y+1); factor 1.
        ThresholdCase{"RobertsFirstDiagonal", kRoberts, {{0, 0}}, +1},
        ThresholdCase{"RobertsFirstDiagonalFalling", kRoberts, {{1, 1}}, +1},
        ThresholdCase{"RobertsSecondDiagonal", kRoberts, {{1, 0}}, +1},
        // Surface fit: bottom pair minus top pair, right pair minus left pair; factor 2.
        ThresholdCase{"SurfaceFitRows", kSurfaceFit, {{0, 1}, {1, 1}}, +1},
        ThresholdCase{"SurfaceFitColumns", kSurfaceFit, {{0, 0}, {0, 1}}, +1},
        // Top row minus bottom row; factor 3.
        ThresholdCase{"HorzTopRow", kHorz, {{0, 0}, {1, 0}, {2, 0}}, +1},
        ThresholdCase{"HorzBottomRowDarker", kHorz, {{0, 2}, {1, 2}, {2, 2}}, -1},
        // Right column minus left column; factor 3.
        ThresholdCase{"VertRightColumn", kVert, {{2, 0}, {2, 1}, {2, 2}}, +1},
        ThresholdCase{"VertLeftColumnDarker", kVert, {{0, 0}, {0, 1}, {0, 2}}, -1},
        // Prewitt: both directions; factor 3.
        ThresholdCase{"PrewittColumns", kPrewitt, {{2, 0}, {2, 1}, {2, 2}}, +1},
        ThresholdCase{"PrewittRows", kPrewitt, {{0, 2}, {1, 2}, {2, 2}}, +1},
        // Sobel: the middle row and column weigh 2, so a raised column gives 4 d; factor 4.
        ThresholdCase{"SobelColumns", kSobel, {{0, 0}, {0, 1}, {0, 2}}, +1},
        ThresholdCase{"SobelRows", kSobel, {{0, 0}, {1, 0}, {2, 0}}, -1}),
    [](const auto& info) { return std::string(info.param.pszName); });

// --- Orientation and position on pictures tall enough to need many windows per column --------

struct StepCase {
    EdgeCommand cmd;
    std::set<int> verticalStepColumns;    // black columns for the step at column 3
    std::set<int> horizontalStepRows;     // black rows for the steps at rows 20 and 36
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.cmd.pszName; }

class EdgeSteps : public testing::TestWithParam<StepCase>
{
};

TEST_P(EdgeSteps, VerticalStepMarksColumns)
{
    const StepCase& c = GetParam();
    constexpr int w = 7, h = 40;
    Rows picture = Uniform(w, h, 0);
    for (auto& row : picture)
        for (int x = 3; x < w; ++x)
            row[std::size_t(x)] = 255;
    CTavroDoc doc;
    RunOn(doc, c.cmd, picture);
    const Rows expected =
        Expected(c.cmd, w, h, [&](int x, int) { return c.verticalStepColumns.count(x) > 0; });
    for (int nPane = 1; nPane <= 3; ++nPane)
        EXPECT_EQ(GrayRows(doc, nPane), expected) << "pane " << nPane;
}

// Light from row 20 to row 35, dark above and below; the step from light to dark must give the
// same response as the one from dark to light.
TEST_P(EdgeSteps, HorizontalStepsMarkRows)
{
    const StepCase& c = GetParam();
    constexpr int w = 5, h = 40;
    Rows picture = Uniform(w, h, 0);
    for (int y = 20; y < 36; ++y)
        picture[std::size_t(y)] = std::vector<int>(w, 255);
    CTavroDoc doc;
    RunOn(doc, c.cmd, picture);
    const Rows expected =
        Expected(c.cmd, w, h, [&](int, int y) { return c.horizontalStepRows.count(y) > 0; });
    for (int nPane = 1; nPane <= 3; ++nPane)
        EXPECT_EQ(GrayRows(doc, nPane), expected) << "pane " << nPane;
}

// A 2 x 2 window sees a step between its two columns (rows) at its anchor's column (row); a 3 x 3
// window sees it when anchored on either side of it.
INSTANTIATE_TEST_SUITE_P(
    AllCommands, EdgeSteps,
    testing::Values(StepCase{kRoberts, {3}, {20, 36}}, StepCase{kSurfaceFit, {3}, {20, 36}},
                    StepCase{kHorz, {}, {19, 20, 35, 36}}, StepCase{kVert, {2, 3}, {}},
                    StepCase{kPrewitt, {2, 3}, {19, 20, 35, 36}},
                    StepCase{kSobel, {2, 3}, {19, 20, 35, 36}}),
    [](const auto& info) { return CommandName(info.param.cmd); });

// --- The engine with templates of its own -------------------------------------------------------

struct EngineCase {
    const char* pszName;
    int nSize;
    std::vector<int> a, b;
    int nThreshold;
};

void PrintTo(const EngineCase& c, std::ostream* os) { *os << c.pszName; }

class EdgeEngine : public testing::TestWithParam<EngineCase>
{
};

// Each template weighs one pixel of the window only, (0, 0) for A, and B weighs nothing, so the
// response is w f(x, y) and the anchor is (x + n/2, y + n/2). The picture's level is three times
// its row number, and the threshold is w times 150: the anchors of the windows that start at
// row 50 or below turn black. Weights of 200 must not overflow the sums (200 x 237).
TEST_P(EdgeEngine, WeighsTheWindowsTopLeftPixel)
{
    const EngineCase& c = GetParam();
    constexpr int w = 6, h = 80;
    CTavroDoc doc;
    OpenPicture(doc, w, h, [](int, int y) { return GrayColor(3 * y); });
    FillResultPanes(doc, kUntouched);
    doc.DetectEdges(2, c.a.data(), c.b.data(), c.nSize, c.nThreshold);

    const int n = c.nSize, k = n / 2;
    Rows expected = Uniform(w, h, kUntouched);
    for (int x = k; x <= w - n + k; ++x)
        for (int y = k; y <= h - n + k; ++y)
            expected[std::size_t(y)][std::size_t(x)] = y - k >= 50 ? 0 : 255;
    EXPECT_EQ(GrayRows(doc, 2), expected);
    EXPECT_EQ(GrayRows(doc, 1), Uniform(w, h, kUntouched));
}

INSTANTIATE_TEST_SUITE_P(
    Templates, EdgeEngine,
    testing::Values(EngineCase{"Unit2x2", 2, {1, 0, 0, 0}, {0, 0, 0, 0}, 150},
                    EngineCase{"Heavy2x2", 2, {200, 0, 0, 0}, {0, 0, 0, 0}, 200 * 150},
                    EngineCase{"Negative3x3", 3, {-3, 0, 0, 0, 0, 0, 0, 0, 0},
                               {0, 0, 0, 0, 0, 0, 0, 0, 0}, 3 * 150},
                    EngineCase{"Unit4x4", 4, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                               std::vector<int>(16, 0), 150}),
    [](const auto& info) { return std::string(info.param.pszName); });

// Entry j * n + i weighs the pixel i columns right of and j rows below the window's corner.
TEST(EdgeEngine, TemplateRowsAreTheWindowsRows)
{
    CTavroDoc doc;
    OpenPicture(doc, 6, 6, [](int x, int y) { return GrayColor(x == 4 && y == 1 ? 255 : 0); });
    FillResultPanes(doc, kUntouched);
    // Weight 1 at i = 3, j = 0: the window at (1, 1) sees the bright pixel (4, 1).
    int a[16] = {}, b[16] = {};
    a[3] = 1;
    doc.DetectEdges(3, a, b, 4, 1);
    Rows expected = Uniform(6, 6, kUntouched);
    for (int x = 2; x <= 4; ++x)
        for (int y = 2; y <= 4; ++y)
            expected[std::size_t(y)][std::size_t(x)] = x == 3 && y == 3 ? 0 : 255;
    EXPECT_EQ(GrayRows(doc, 3), expected);
}

// Every anchor written is echoed, column by column from the left, each from the top, with the
// colour the pane got; with a window watching, the panes come out as without one.
class EdgeEcho : public testing::TestWithParam<EdgeCommand> {};

TEST_P(EdgeEcho, EchoesEveryAnchorInColumnOrder)
{
    const EdgeCommand& cmd = GetParam();
    constexpr int w = 5, h = 40;  // tall enough for whole blocks of rows and a remainder
    Rows picture = Uniform(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture[std::size_t(y)][std::size_t(x)] = (x * 53 + y * y * 7) % 256;
    CTavroDoc docWatched, docAlone;
    OpenGrayRows(docWatched, picture);
    OpenGrayRows(docAlone, picture);
    CRecordingLink link;
    docWatched.SetEchoTarget(&link);
    ASSERT_TRUE(docWatched.OnCmdMsg(cmd.nID));
    ASSERT_TRUE(docAlone.OnCmdMsg(cmd.nID));

    const int n = cmd.nSize, a = n / 2;
    std::vector<std::tuple<int, int, int, COLORREF>> expected, echoed;
    for (int nPane = 1; nPane <= 3; ++nPane)
        for (int x = a; x <= w - n + a; ++x)
            for (int y = a; y <= h - n + a; ++y)
                expected.emplace_back(nPane, docWatched.PaneOriginX(nPane) + x,
                                      docWatched.PaneOriginY(nPane) + y,
                                      docWatched.GetPaneBitmap(nPane)->GetPixel(x, y));
    for (const auto& e : link.echoes)
        echoed.emplace_back(e.nPane, e.xGrid, e.yGrid, e.c);
    EXPECT_EQ(echoed, expected);
    for (int nPane = 1; nPane <= 3; ++nPane)
        EXPECT_EQ(GrayRows(docWatched, nPane), GrayRows(docAlone, nPane)) << "pane " << nPane;
}

INSTANTIATE_TEST_SUITE_P(AllCommands, EdgeEcho, testing::ValuesIn(kAllCommands),
                         [](const auto& info) { return CommandName(info.param); });

TEST(EdgeEngine, NoPictureWritesNothing)
{
    CTavroDoc doc;
    CRecordingLink link;
    doc.SetEchoTarget(&link);
    ASSERT_TRUE(doc.OnCmdMsg(ID_SEG_SOBEL));
    EXPECT_TRUE(link.echoes.empty());
    EXPECT_EQ(link.nInvalidates, 1);
    EXPECT_STREQ(doc.GetCaption(3), "Sobel 算子勾勒边界 T=70");
}

} // namespace
