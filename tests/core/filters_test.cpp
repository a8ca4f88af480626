// Template convolution, its templates and the sharpening and linear smoothing commands.
#include "tests/core/filter_window_cases.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>

namespace {

using FWorker = void (*)(CTavroDoc&, int);

// Opens grid in doc and runs fn into pane 1.
void RunInto(CTavroDoc& doc, const GrayGrid& grid, FWorker fn)
{
    OpenGrayRows(doc, grid);
    fn(doc, 1);
}

// Pictures lower than one computed stretch take the window-by-window path, taller ones the
// stretch path; 67 and 150 rows end in a stretch that overlaps the one before.
const int kHeights[] = {3, 5, 67, 150};

// --- Rounding and clamping of the double sums ----------------------------------------------------

struct TruncationCase {
    const char* pszName;
    FWorker fn;
    std::vector<int> columns;  // the levels of a 3-column picture, the same in every row
    int nExpected;             // the level of every written pixel
};

const TruncationCase kTruncationCases[] = {
    // 1.8 x 7 - 4 x 0.2 x 7 comes out just below 7; a fused multiply-add would give 7.
    {"Lap4Uniform7", [](CTavroDoc& d, int p) { d.SharpenLap4(p, 0.2); }, {7, 7, 7}, 6},
    {"Lap4Uniform100", [](CTavroDoc& d, int p) { d.SharpenLap4(p, 0.2); }, {100, 100, 100}, 100},
    // Exactly 1.0 in column order; row order or a fused multiply-add gives just below 1.
    {"Lap4Right43", [](CTavroDoc& d, int p) { d.SharpenLap4(p, 0.2); }, {8, 8, 43}, 1},
    // Nine weights of about 1/9 do not add back up to 7.
    {"WeightedNinthUniform7", [](CTavroDoc& d, int p) { d.SmoothWeighted(p, 1.0 / 9.0); }, {7, 7, 7}, 6},
    {"Lap8AboveRangeClamps", [](CTavroDoc& d, int p) { d.SharpenLap8(p, 0.9); }, {0, 255, 0}, 255},
    {"Lap8BelowRangeClamps", [](CTavroDoc& d, int p) { d.SharpenLap8(p, 0.9); }, {255, 0, 255}, 0},
    // Infinity times a level of 0 is NaN, which is no sum at or above 0.
    {"NaNSumWritesZero",
     [](CTavroDoc& d, int p) {
         const double t[9] = {0, 0, 0, 0, HUGE_VAL, 0, 0, 0, 0};
         d.ApplyTemplate(p, t, 3, 3);
     },
     {9, 0, 9}, 0},
    {"InfiniteSumWrites255",
     [](CTavroDoc& d, int p) {
         const double t[9] = {0, 0, 0, 0, HUGE_VAL, 0, 0, 0, 0};
         d.ApplyTemplate(p, t, 3, 3);
     },
     {0, 9, 0}, 255},
};

void PrintTo(const TruncationCase& tc, std::ostream* os) { *os << tc.pszName; }

class TemplateTruncation : public ::testing::TestWithParam<std::tuple<TruncationCase, int>> {};

TEST_P(TemplateTruncation, EveryWrittenPixel)
{
    const auto& [tc, h] = GetParam();
    CTavroDoc doc;
    RunInto(doc, Columns(tc.columns, h), tc.fn);
    for (int y = 1; y < h - 1; ++y)
        ASSERT_EQ(doc.GetGray(1, y, 1), tc.nExpected) << "row " << y;
}

INSTANTIATE_TEST_SUITE_P(Cases, TemplateTruncation,
    ::testing::Combine(::testing::ValuesIn(kTruncationCases), ::testing::ValuesIn(kHeights)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).pszName) + "_H" +
               std::to_string(std::get<1>(info.param));
    });

TEST(TemplateTruncation, LowPassKeepsEveryUniformLevel)
{
    // Weights that are multiples of 1/16 add up exactly.
    for (int L = 0; L < 256; ++L) {
        CTavroDoc doc;
        RunInto(doc, Filled(3, 3, L), [](CTavroDoc& d, int p) { d.SmoothLowPass(p); });
        ASSERT_EQ(doc.GetGray(1, 1, 1), L);
    }
}

// --- Single-pixel responses ---------------------------------------------------------------------

struct ResponseCase {
    const char* pszName;
    FWorker fn;
    int nLevel;                    // the one bright pixel on black
    std::array<int, 9> response;   // the 3 x 3 around it, row by row
};

const ResponseCase kResponseCases[] = {
    {"Lap8WeightedA02", [](CTavroDoc& d, int p) { d.SharpenLap8W(p, 0.2); }, 100,
     {20, 0, 20, 0, 180, 0, 20, 0, 20}},
    {"Lap4A09", [](CTavroDoc& d, int p) { d.SharpenLap4(p, 0.9); }, 100, {0, 0, 0, 0, 255, 0, 0, 0, 0}},
    {"Lap8A04", [](CTavroDoc& d, int p) { d.SharpenLap8(p, 0.4); }, 100, {0, 0, 0, 0, 255, 0, 0, 0, 0}},
    {"WeightedFifth", [](CTavroDoc& d, int p) { d.SmoothWeighted(p, 0.2); }, 255,
     {51, 51, 51, 51, 0, 51, 51, 51, 51}},
    {"LowPass", [](CTavroDoc& d, int p) { d.SmoothLowPass(p); }, 255, {15, 31, 15, 31, 63, 31, 15, 31, 15}},
    {"Neighbor", [](CTavroDoc& d, int p) { d.SmoothNeighbor(p); }, 255, {31, 31, 31, 31, 0, 31, 31, 31, 31}},
    // The centre weight 1 - 8a, formed as one subtraction, lies just above a; taking a away
    // eight times instead would land below it and write 0.
    {"WeightedNinthCentre", [](CTavroDoc& d, int p) { d.SmoothWeighted(p, 1.0 / 9.0); }, 9,
     {1, 1, 1, 1, 1, 1, 1, 1, 1}},
    // A template without symmetry: each window weighs the pixel by the element over it, so the
    // response is the template turned half a turn. Catches rows and columns taken for each other.
    {"AsymmetricTemplate",
     [](CTavroDoc& d, int p) {
         const double t[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
         d.ApplyTemplate(p, t, 3, 3);
     },
     10, {90, 80, 70, 60, 50, 40, 30, 20, 10}},
};

void PrintTo(const ResponseCase& tc, std::ostream* os) { *os << tc.pszName; }

class TemplateResponse : public ::testing::TestWithParam<std::tuple<ResponseCase, int>> {};

TEST_P(TemplateResponse, AroundOnePixel)
{
    const auto& [tc, h] = GetParam();
    const int w = 5, cx = 2, cy = h == 5 ? 2 : 64;  // row 64 straddles two stretches
    GrayGrid grid = Filled(w, h, 0);
    grid[cy][cx] = tc.nLevel;
    CTavroDoc doc;
    RunInto(doc, grid, tc.fn);

    GrayGrid expected = Filled(w, h, 0);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            expected[cy - 1 + j][cx - 1 + i] = tc.response[j * 3 + i];
    const GrayGrid got = GrayRows(doc, 1);
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x)
            ASSERT_EQ(got[y][x], expected[y][x]) << "at (" << x << ", " << y << ")";
}

INSTANTIATE_TEST_SUITE_P(Cases, TemplateResponse,
    ::testing::Combine(::testing::ValuesIn(kResponseCases), ::testing::Values(5, 130)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).pszName) + "_H" +
               std::to_string(std::get<1>(info.param));
    });

// --- What is written ----------------------------------------------------------------------------

struct RegionCase {
    int nRows, nCols;        // template size
    int nWidth, nHeight;     // picture size
    int x0, x1, y0, y1;      // written rectangle; x0 > x1 for nothing
};

const RegionCase kRegionCases[] = {
    {3, 3, 6, 5, 1, 4, 1, 3},       // all but the one-pixel frame
    {3, 3, 4, 140, 1, 2, 1, 138},   // the same through the stretch path
    {1, 3, 6, 5, 1, 4, 0, 4},
    {3, 1, 6, 5, 0, 5, 1, 3},
    {2, 2, 6, 5, 1, 5, 1, 4},       // the anchor is the window's lower right of centre
    {5, 3, 6, 5, 1, 4, 2, 2},       // as high as the picture: one row of windows
    {1, 1, 6, 5, 0, 5, 0, 4},
    {3, 3, 2, 5, 1, 0, 0, 0},       // narrower than the window
    {3, 3, 2, 140, 1, 0, 0, 0},
    {3, 3, 5, 2, 1, 0, 0, 0},       // lower than the window
    {3, 7, 6, 5, 1, 0, 0, 0},
    {0, 3, 6, 5, 1, 0, 0, 0},       // no rows, no columns: no anchor inside the window
    {3, 0, 6, 5, 1, 0, 0, 0},
    {-1, 3, 6, 5, 1, 0, 0, 0},
};

void PrintTo(const RegionCase& rc, std::ostream* os)
{
    *os << rc.nRows << "x" << rc.nCols << " template on " << rc.nWidth << "x" << rc.nHeight;
}

class TemplateRegion : public ::testing::TestWithParam<RegionCase> {};

TEST_P(TemplateRegion, WritesExactlyTheAnchors)
{
    const RegionCase& rc = GetParam();
    CTavroDoc doc;
    OpenGrayRows(doc, RandomGrid(rc.nWidth, rc.nHeight, 7));
    FillPane(doc, 2, kUntouched);
    const std::vector<double> t(64, 0.1);
    doc.ApplyTemplate(2, t.data(), rc.nRows, rc.nCols);
    EXPECT_EQ(Written(doc, 2), RectMask(rc.nWidth, rc.nHeight, rc.x0, rc.x1, rc.y0, rc.y1));
}

INSTANTIATE_TEST_SUITE_P(Sizes, TemplateRegion, ::testing::ValuesIn(kRegionCases), [](const auto& info) {
    // A negative size reads "m1": test names take letters, digits and underscores only.
    const auto n = [](int v) { return v < 0 ? "m" + std::to_string(-v) : std::to_string(v); };
    const RegionCase& rc = info.param;
    return n(rc.nRows) + "x" + n(rc.nCols) + "_on_" + n(rc.nWidth) + "x" + n(rc.nHeight);
});

TEST(ApplyTemplate, ElementsRunRowAfterRow)
{
    // Two rows, three columns: element j*3 + i weighs the pixel at offset (i, j).
    const double t[6] = {1, 2, 4, 8, 16, 32};
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 3; ++i) {
            GrayGrid grid = Filled(3, 2, 0);
            grid[j][i] = 1;
            CTavroDoc doc;
            OpenGrayRows(doc, grid);
            doc.ApplyTemplate(1, t, 2, 3);
            EXPECT_EQ(doc.GetGray(1, 1, 1), int(t[j * 3 + i])) << "offset (" << i << ", " << j << ")";
        }
    }
}

// Inexact weights without symmetry, on noise: any slip in the rows a stretch covers, in the
// seams between stretches or in the order of the terms shows as a different level somewhere.
// The zero patterns of the shipped templates leave terms out; -0.0 weighs nothing either.
struct StretchTemplateCase {
    const char* pszName;
    std::array<double, 9> t;
};

void PrintTo(const StretchTemplateCase& c, std::ostream* os) { *os << c.pszName; }

const StretchTemplateCase kStretchTemplates[] = {
    {"AllNine", {0.3, -0.7, 0.11, 1.9, 0.05, -0.2, 0.6, 0.01, -1.3}},
    {"ZeroCorners", {0.0, -0.7, 0.0, 1.9, 0.05, -0.2, 0.0, 0.01, 0.0}},
    {"NegativeZeroCorners", {-0.0, -0.7, -0.0, 1.9, 0.05, -0.2, -0.0, 0.01, -0.0}},
    {"ZeroCentre", {0.3, -0.7, 0.11, 1.9, 0.0, -0.2, 0.6, 0.01, -1.3}},
    {"OtherZeros", {0.0, -0.7, 0.11, 0.0, 0.05, -0.2, 0.6, 0.0, -1.3}},
};

class TemplateStretches : public ::testing::TestWithParam<StretchTemplateCase> {};

TEST_P(TemplateStretches, AgreeWithWindowByWindowSums)
{
    const double* t = GetParam().t.data();
    for (int h : {66, 67, 129, 200}) {
        const GrayGrid grid = RandomGrid(5, h, unsigned(h));
        CTavroDoc doc;
        OpenGrayRows(doc, grid);
        doc.ApplyTemplate(1, t, 3, 3);
        const GrayGrid got = GrayRows(doc, 1);
        for (int x = 0; x + 3 <= 5; ++x) {
            for (int y = 0; y + 3 <= h; ++y) {
                double s = 0.0;
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j)
                        s = s + double(grid[y + j][x + i]) * t[j * 3 + i];
                const int nLevel = s > 255.0 ? 255 : s >= 0.0 ? int(s) : 0;
                ASSERT_EQ(got[y + 1][x + 1], nLevel) << "H " << h << " at (" << x + 1 << ", " << y + 1 << ")";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, TemplateStretches, ::testing::ValuesIn(kStretchTemplates),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(ApplyTemplate, EchoesEachResultOnceColumnByColumn)
{
    // The stretch that ends a column overlaps the one before; its shared rows must not be
    // written twice.
    const int w = 4, h = 140;
    CTavroDoc doc;
    OpenGrayRows(doc, RandomGrid(w, h, 3));
    CRecordingLink link;
    doc.SetEchoTarget(&link);
    doc.SharpenLap8(3, 0.4);
    ASSERT_EQ(link.echoes.size(), std::size_t((w - 2) * (h - 2)));
    std::size_t n = 0;
    for (int x = 1; x < w - 1; ++x) {
        for (int y = 1; y < h - 1; ++y, ++n) {
            const auto& e = link.echoes[n];
            ASSERT_EQ(e.nPane, 3);
            ASSERT_EQ(e.xGrid, w + x) << n;
            ASSERT_EQ(e.yGrid, h + y) << n;
            ASSERT_EQ(e.c, doc.GetPaneBitmap(3)->GetPixel(x, y)) << n;
        }
    }
}

TEST(ScaleTemplate, ScalesEveryWeightOfTheSizeGiven)
{
    double t[8] = {1, -2, 3, 0.1, 5, 6, 7, 8};
    CTavroDoc doc;
    doc.ScaleTemplate(0.5, t, 2, 3);
    const double expected[8] = {0.5, -1, 1.5, 0.05, 2.5, 3, 7, 8};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(t[i], expected[i]) << i;
    doc.ScaleTemplate(0.5, t, 0, 3);
    doc.ScaleTemplate(0.5, t, 3, -1);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(t[i], expected[i]) << i;
}

// --- The commands -------------------------------------------------------------------------------

struct PaneResult {
    FWorker fn;           // what fills the pane; null: the command leaves it alone
    const char* pszCaption;
};

struct CommandCase {
    const char* pszName;
    UINT nID;
    std::array<PaneResult, 3> panes;  // panes 1, 2, 3
};

const CommandCase kCommandCases[] = {
    {"Lap4", ID_SHARPEN_LAP4,
     {{{[](CTavroDoc& d, int p) { d.SharpenLap4(p, 0.2); }, "拉普拉斯4邻模板锐化 a=0.2"},
       {[](CTavroDoc& d, int p) { d.SharpenLap4(p, 0.4); }, "拉普拉斯4邻模板锐化 a=0.4"},
       {[](CTavroDoc& d, int p) { d.SharpenLap4(p, 0.9); }, "拉普拉斯4邻模板锐化 a=0.9"}}}},
    {"Lap8", ID_SHARPEN_LAP8,
     {{{[](CTavroDoc& d, int p) { d.SharpenLap8(p, 0.2); }, "拉普拉斯8邻模板锐化 a=0.2"},
       {[](CTavroDoc& d, int p) { d.SharpenLap8(p, 0.4); }, "拉普拉斯8邻模板锐化 a=0.4"},
       {[](CTavroDoc& d, int p) { d.SharpenLap8(p, 0.9); }, "拉普拉斯8邻模板锐化 a=0.9"}}}},
    {"Lap8W", ID_SHARPEN_LAP8W,
     {{{[](CTavroDoc& d, int p) { d.SharpenLap8W(p, 0.2); }, "拉普拉斯8邻模板加权锐化 a=0.2"},
       {[](CTavroDoc& d, int p) { d.SharpenLap8W(p, 0.4); }, "拉普拉斯8邻模板加权锐化 a=0.4"},
       {[](CTavroDoc& d, int p) { d.SharpenLap8W(p, 0.9); }, "拉普拉斯8邻模板加权锐化 a=0.9"}}}},
    {"Compare", ID_SHARPEN_COMPARE,
     {{{[](CTavroDoc& d, int p) { d.SharpenLap4(p, 0.4); }, "拉普拉斯4邻模板锐化 a=0.4"},
       {[](CTavroDoc& d, int p) { d.SharpenLap8(p, 0.4); }, "拉普拉斯8邻模板锐化 a=0.4"},
       {[](CTavroDoc& d, int p) { d.SharpenLap8W(p, 0.4); }, "拉普拉斯8邻模板加权锐化 a=0.4"}}}},
    {"LowPass", ID_SMOOTH_LOWPASS,
     {{{[](CTavroDoc& d, int p) { d.SmoothLowPass(p); }, "平滑_低通滤波法"}, {}, {}}}},
    {"Neighbor", ID_SMOOTH_NEIGHBOR,
     {{{[](CTavroDoc& d, int p) { d.SmoothNeighbor(p); }, "平滑_邻域平均法"}, {}, {}}}},
    {"Weighted", ID_SMOOTH_WEIGHTED,
     {{{[](CTavroDoc& d, int p) { d.SmoothWeighted(p, 1.0 / 15.0); }, "平滑_加权平均法 a=1/15"},
       {[](CTavroDoc& d, int p) { d.SmoothWeighted(p, 1.0 / 9.0); }, "平滑_加权平均法 a=1/9"},
       {[](CTavroDoc& d, int p) { d.SmoothWeighted(p, 0.2); }, "平滑_加权平均法 a=1/5"}}}},
};

void PrintTo(const CommandCase& cc, std::ostream* os) { *os << cc.pszName; }

class TemplateCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(TemplateCommand, FillsItsPanesAndCaptions)
{
    const CommandCase& cc = GetParam();
    const GrayGrid grid = RandomGrid(6, 70, 11);
    CTavroDoc doc;
    OpenGrayRows(doc, grid);
    CRecordingLink link;
    doc.SetEchoTarget(&link);
    ASSERT_TRUE(doc.OnCmdMsg(cc.nID));
    EXPECT_EQ(link.nInvalidates, 1);
    EXPECT_STREQ(doc.GetCaption(0), "原图");

    std::vector<GrayGrid> filled;
    for (int p = 1; p <= 3; ++p) {
        const PaneResult& pr = cc.panes[p - 1];
        if (!pr.fn) {
            EXPECT_EQ(doc.GetCaption(p), nullptr) << "pane " << p;
            EXPECT_EQ(GrayRows(doc, p), Filled(6, 70, 0)) << "pane " << p;
            continue;
        }
        EXPECT_STREQ(doc.GetCaption(p), pr.pszCaption) << "pane " << p;
        CTavroDoc ref;
        OpenGrayRows(ref, grid);
        pr.fn(ref, p);
        EXPECT_EQ(GrayRows(doc, p), GrayRows(ref, p)) << "pane " << p;
        for (const GrayGrid& g : filled)
            EXPECT_NE(GrayRows(doc, p), g) << "pane " << p << ": the picture tells its settings apart";
        filled.push_back(GrayRows(doc, p));
    }
}

TEST_P(TemplateCommand, WithoutPictureOnlySetsCaptions)
{
    const CommandCase& cc = GetParam();
    CTavroDoc doc;
    CRecordingLink link;
    doc.SetEchoTarget(&link);
    ASSERT_TRUE(doc.OnCmdMsg(cc.nID));
    EXPECT_TRUE(link.echoes.empty());
    EXPECT_EQ(link.nInvalidates, 1);
    for (int p = 1; p <= 3; ++p)
        EXPECT_STREQ(doc.GetCaption(p), cc.panes[p - 1].pszCaption) << "pane " << p;
}

INSTANTIATE_TEST_SUITE_P(Commands, TemplateCommand, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(TemplateCommand, LaterCommandKeepsPanesItDoesNotWrite)
{
    CTavroDoc doc;
    OpenGrayRows(doc, RandomGrid(5, 6, 5));
    doc.OnCmdMsg(ID_SHARPEN_LAP4);
    const GrayGrid pane2 = GrayRows(doc, 2), pane3 = GrayRows(doc, 3);
    doc.OnCmdMsg(ID_SMOOTH_LOWPASS);
    EXPECT_STREQ(doc.GetCaption(1), "平滑_低通滤波法");
    EXPECT_STREQ(doc.GetCaption(2), "拉普拉斯4邻模板锐化 a=0.4");
    EXPECT_STREQ(doc.GetCaption(3), "拉普拉斯4邻模板锐化 a=0.9");
    EXPECT_EQ(GrayRows(doc, 2), pane2);
    EXPECT_EQ(GrayRows(doc, 3), pane3);
}

} // namespace
