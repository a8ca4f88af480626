// The column kernels in every vector form this processor runs give the bytes of plain reference
// loops written here; the operations built on them give the same panes whether watched or not,
// and the same for a run split into column ranges as for the whole run.
#include "ops/column_kernels.h"
#include "ops/filters.h"
#include "ops/median.h"
#include "ops/point_ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using kernels::EVectorPath;
using Bytes = std::vector<std::uint8_t>;

constexpr COLORREF kUntouched = RGB(1, 2, 3);

// The picture kinds: levels anywhere, one level everywhere, and only the two extremes.
enum class EKind { Noise, Flat, Extremes };

const char* KindName(EKind kind)
{
    return kind == EKind::Noise ? "noise" : kind == EKind::Flat ? "flat" : "extremes";
}

int LevelOf(EKind kind, std::mt19937& rng)
{
    switch (kind) {
    case EKind::Noise:
        return int(rng() % 256);
    case EKind::Flat:
        return 77;
    case EKind::Extremes:
        return rng() % 2 ? 255 : 0;
    }
    return 0;
}

// Colours whose grey level is the red byte, with other bytes that must not count.
std::vector<COLORREF> Colours(EKind kind, std::size_t n, unsigned nSeed)
{
    std::mt19937 rng(nSeed);
    std::vector<COLORREF> v(n);
    for (COLORREF& c : v)
        c = COLORREF(LevelOf(kind, rng)) | (COLORREF(rng() % 256) << 8) | (COLORREF(rng() % 256) << 16) |
            (COLORREF(rng() % 256) << 24);
    return v;
}

Bytes LevelBytes(const std::vector<COLORREF>& v)
{
    Bytes b(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        b[i] = std::uint8_t(v[i] & 0xFF);
    return b;
}

// --- The kernels, form by form ---------------------------------------------------------------

constexpr EVectorPath kPaths[] = {EVectorPath::Portable, EVectorPath::Avx2, EVectorPath::Avx512};

struct CColumnCase {
    EVectorPath path;
    int n;          // rows
    int nOffset;    // where the output starts in its buffer: a store that is not on a line
    bool bStream;
};

std::string ColumnCaseName(const testing::TestParamInfo<CColumnCase>& info)
{
    const CColumnCase& c = info.param;
    return std::string(kernels::VectorPathName(c.path)) + "_n" + std::to_string(c.n) + "_at" +
           std::to_string(c.nOffset) + (c.bStream ? "_streamed" : "_cached");
}

std::vector<CColumnCase> ColumnCases()
{
    std::vector<CColumnCase> cases;
    for (EVectorPath path : kPaths)
        for (int n : {1, 2, 3, 17, 64, 65, 131, 190, 1000})
            for (int nOffset : {0, 5})
                for (bool bStream : {false, true})
                    cases.push_back({path, n, nOffset, bStream});
    return cases;
}

class ColumnKernel : public testing::TestWithParam<CColumnCase>
{
protected:
    void SetUp() override
    {
        if (!kernels::RunsHere(GetParam().path))
            GTEST_SKIP() << "this processor does not run " << kernels::VectorPathName(GetParam().path);
    }
    // A column of n rows at nOffset inside a buffer of kUntouched, with room after it.
    std::vector<COLORREF> OutputBuffer() const { return std::vector<COLORREF>(std::size_t(GetParam().n) + 40, kUntouched); }
    // What the buffer must hold: the column at nOffset, kUntouched around it.
    std::vector<COLORREF> Expected(const std::vector<COLORREF>& column) const
    {
        std::vector<COLORREF> v = OutputBuffer();
        std::copy(column.begin(), column.end(), v.begin() + GetParam().nOffset);
        return v;
    }
};

TEST_P(ColumnKernel, LevelsAreTheRedBytes)
{
    const auto [path, n, nOffset, bStream] = GetParam();
    for (EKind kind : {EKind::Noise, EKind::Extremes}) {
        const std::vector<COLORREF> in = Colours(kind, std::size_t(n), 11);
        Bytes got(std::size_t(n) + 8, 0xAB);
        kernels::LevelsOf(path, in.data(), n, got.data());
        Bytes expected = LevelBytes(in);
        expected.resize(got.size(), 0xAB);
        EXPECT_EQ(got, expected) << KindName(kind);
    }
}

TEST_P(ColumnKernel, GreyColoursAreGrayColor)
{
    const auto [path, n, nOffset, bStream] = GetParam();
    const Bytes levels = LevelBytes(Colours(EKind::Noise, std::size_t(n), 12));
    std::vector<COLORREF> out = OutputBuffer();
    kernels::GreyColours(path, levels.data(), n, out.data() + nOffset, bStream);
    std::vector<COLORREF> column;
    for (std::uint8_t L : levels)
        column.push_back(GrayColor(L));
    EXPECT_EQ(out, Expected(column));
}

// The median of three columns of n + 2 levels, through sorted triples, against sorting each
// window of nine.
TEST_P(ColumnKernel, MedianOfTriplesIsTheMiddleOfNine)
{
    const auto [path, n, nOffset, bStream] = GetParam();
    for (EKind kind : {EKind::Noise, EKind::Flat, EKind::Extremes}) {
        std::array<Bytes, 3> columns;
        std::array<std::array<Bytes, 3>, 3> triples;  // [column][lo, mid, hi]
        std::array<kernels::CSortedTriples, 3> t;
        for (int c = 0; c < 3; ++c) {
            columns[c] = LevelBytes(Colours(kind, std::size_t(n) + 2, 20 + unsigned(c)));
            for (Bytes& b : triples[c])
                b.assign(std::size_t(n), 0);
            t[c] = {triples[c][0].data(), triples[c][1].data(), triples[c][2].data()};
            kernels::SortTriples(path, columns[c].data(), n, t[c]);
        }
        Bytes median(std::size_t(n) + 8, 0xAB);
        kernels::MedianOfTriples(path, t[0], t[1], t[2], n, median.data());
        std::vector<COLORREF> out = OutputBuffer();
        kernels::GreyColours(path, median.data(), n, out.data() + nOffset, bStream);

        Bytes expected(median.size(), 0xAB);
        std::vector<COLORREF> column;
        for (int y = 0; y < n; ++y) {
            std::array<std::uint8_t, 9> window;
            for (int c = 0; c < 3; ++c)
                for (int j = 0; j < 3; ++j)
                    window[std::size_t(c * 3 + j)] = columns[c][std::size_t(y + j)];
            std::sort(window.begin(), window.end());
            expected[std::size_t(y)] = window[4];
            column.push_back(GrayColor(window[4]));
        }
        EXPECT_EQ(median, expected) << KindName(kind);
        EXPECT_EQ(out, Expected(column)) << KindName(kind);
    }
}

// Columns at a chosen place on the 64-byte lines, inside a buffer of kUntouched.
class CPlacedColumn
{
public:
    CPlacedColumn(int n, int nRowsPastLine) : m_buffer(std::size_t(n) + 64, kUntouched)
    {
        const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(m_buffer.data());
        m_nStart = int(((64 - a % 64) % 64) / sizeof(COLORREF)) + nRowsPastLine;
    }
    COLORREF* Rows() { return m_buffer.data() + m_nStart; }
    // The buffer as it must be: column at the start, kUntouched around it.
    std::vector<COLORREF> With(const std::vector<COLORREF>& column) const
    {
        std::vector<COLORREF> v(m_buffer.size(), kUntouched);
        std::copy(column.begin(), column.end(), v.begin() + m_nStart);
        return v;
    }
    const std::vector<COLORREF>& Buffer() const { return m_buffer; }

private:
    std::vector<COLORREF> m_buffer;
    int m_nStart;
};

// The light and dark columns alike on the lines (at nOffset rows past one) and not alike (the
// dark one three rows further on), and one column given as both.
TEST_P(ColumnKernel, SplitKeepsTheLevelsOnEachSide)
{
    const auto [path, n, nOffset, bStream] = GetParam();
    const std::vector<COLORREF> in = Colours(EKind::Noise, std::size_t(n), 30);
    for (int T : {-3, 0, 1, 159, 160, 254, 255, 256, 100000}) {
        std::vector<COLORREF> expectedLight, expectedDark;
        for (COLORREF c : in) {
            const int L = int(c & 0xFF);
            expectedLight.push_back(L >= T ? GrayColor(L) : 0);
            expectedDark.push_back(L <= T ? GrayColor(L) : 0);
        }
        for (int nDarkOffset : {nOffset, nOffset + 3}) {
            CPlacedColumn light(n, nOffset), dark(n, nDarkOffset);
            kernels::SplitColumn(path, in.data(), n, T, light.Rows(), dark.Rows(), bStream);
            EXPECT_EQ(light.Buffer(), light.With(expectedLight)) << "T = " << T << ", dark at " << nDarkOffset;
            EXPECT_EQ(dark.Buffer(), dark.With(expectedDark)) << "T = " << T << ", dark at " << nDarkOffset;
        }
        // One pane given as both sides ends up with the dark side.
        CPlacedColumn both(n, nOffset);
        kernels::SplitColumn(path, in.data(), n, T, both.Rows(), both.Rows(), bStream);
        EXPECT_EQ(both.Buffer(), both.With(expectedDark)) << "one pane, T = " << T;
    }
}

// The one-pass median column: from the triples of two columns and the colours of a third, the
// third's triples and the median colours, wherever the output sits on the cache lines.
TEST_P(ColumnKernel, MedianColumnIsTheMiddleOfNine)
{
    const auto [path, n, nOffset, bStream] = GetParam();
    for (EKind kind : {EKind::Noise, EKind::Flat, EKind::Extremes}) {
        std::array<std::vector<COLORREF>, 3> colours;
        std::array<std::array<Bytes, 3>, 3> triples;  // [column][lo, mid, hi]
        std::array<kernels::CSortedTriples, 3> t;
        for (int c = 0; c < 3; ++c) {
            colours[c] = Colours(kind, std::size_t(n) + 2, 50 + unsigned(c));
            for (Bytes& b : triples[c])
                b.assign(std::size_t(n), 0);
            t[c] = {triples[c][0].data(), triples[c][1].data(), triples[c][2].data()};
        }
        for (int c = 0; c < 2; ++c) {
            const Bytes levels = LevelBytes(colours[c]);
            kernels::SortTriples(path, levels.data(), n, t[c]);
        }
        Bytes scratch(2 * std::size_t(n) + 2);
        CPlacedColumn out(n, nOffset);
        kernels::MedianColumn(path, t[0], t[1], colours[2].data(), n, t[2], scratch.data(), out.Rows(), bStream);

        std::array<Bytes, 3> expectedTriples;
        std::vector<COLORREF> expected;
        for (int y = 0; y < n; ++y) {
            std::array<std::uint8_t, 9> window;
            for (int c = 0; c < 3; ++c)
                for (int j = 0; j < 3; ++j)
                    window[std::size_t(c * 3 + j)] = std::uint8_t(colours[c][std::size_t(y + j)] & 0xFF);
            std::sort(window.begin() + 6, window.end());
            for (int i = 0; i < 3; ++i)
                expectedTriples[i].push_back(window[std::size_t(6 + i)]);
            std::sort(window.begin(), window.end());
            expected.push_back(GrayColor(window[4]));
        }
        EXPECT_EQ(out.Buffer(), out.With(expected)) << KindName(kind);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(triples[2][i], expectedTriples[i]) << KindName(kind) << ", triple part " << i;
    }
}

// Whole weights over a power of two, against the double evaluation the templates use: a level
// times its weight, added to the sum so far, term by term in the window's column order.
struct CWholeTemplate {
    const char* pszName;
    std::array<std::int16_t, 9> anWeight;
    int nShift;
};

const CWholeTemplate kWholeTemplates[] = {
    {"low_pass", {1, 2, 1, 2, 4, 2, 1, 2, 1}, 4},
    {"neighbours", {1, 1, 1, 1, 0, 1, 1, 1, 1}, 3},
    {"sharpen", {0, -1, 0, -1, 5, -1, 0, -1, 0}, 0},
    {"lopsided", {3, -7, 0, 11, 2, -5, 0, 1, 9}, 2},
    {"largest_sum", {16, 16, 16, 16, -1, 16, 16, 16, 15}, 7},
};

TEST_P(ColumnKernel, WholeWeightTemplateIsTheDoubleSum)
{
    const auto [path, n, nOffset, bStream] = GetParam();
    for (const CWholeTemplate& tt : kWholeTemplates) {
        for (EKind kind : {EKind::Noise, EKind::Extremes}) {
            std::array<Bytes, 3> columns;
            for (int c = 0; c < 3; ++c)
                columns[c] = LevelBytes(Colours(kind, std::size_t(n) + 2, 40 + unsigned(c)));
            Bytes got(std::size_t(n) + 8, 0xAB);
            kernels::WholeWeightTemplate(path, columns[0].data(), columns[1].data(), columns[2].data(), n,
                                         tt.anWeight.data(), tt.nShift, got.data());
            double t[9];
            for (int e = 0; e < 9; ++e)
                t[e] = double(tt.anWeight[std::size_t(e)]) / double(1 << tt.nShift);
            Bytes expected(got.size(), 0xAB);
            for (int y = 0; y < n; ++y) {
                double s = 0.0;
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j)
                        s = s + double(columns[i][std::size_t(y + j)]) * t[j * 3 + i];
                s = 0.0 < s ? s : 0.0;
                s = s < 255.0 ? s : 255.0;
                expected[std::size_t(y)] = std::uint8_t(int(s));
            }
            EXPECT_EQ(got, expected) << tt.pszName << ", " << KindName(kind);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, ColumnKernel, testing::ValuesIn(ColumnCases()), ColumnCaseName);

// --- The operations over whole pictures and column ranges ------------------------------------

// Panes 1..3 of a picture's size, filled with kUntouched; watched (every write echoed and
// counted) or not.
class CTestOutput final : public CPaneOutput
{
public:
    CTestOutput(int nWidth, int nHeight, bool bWatched)
    {
        CPaneBitmap* apBitmap[4] = {};
        for (int p = 1; p <= 3; ++p) {
            m_aPane[p].Create(nWidth, nHeight);
            std::fill_n(m_aPane[p].Bits(), std::size_t(nWidth) * std::size_t(nHeight), kUntouched);
            apBitmap[p] = &m_aPane[p];
        }
        BindPanes(apBitmap, nWidth, nHeight);
        if (bWatched)
            SetWatched(true, 1);
    }
    std::vector<COLORREF> Pane(int p) const
    {
        const COLORREF* pBits = m_aPane[p].Bits();
        return {pBits, pBits + std::size_t(PaneWidth()) * std::size_t(PaneHeight())};
    }
    long long nEchoes = 0;

private:
    void Echo(int, int, int, COLORREF) override { ++nEchoes; }
    CPaneBitmap m_aPane[4];
};

struct CPicture {
    int nWidth, nHeight;
    std::vector<COLORREF> colours;
    CSourceView View() const { return CSourceView(colours.data(), nWidth, nHeight, nullptr); }
    int Level(int x, int y) const { return int(colours[std::size_t(x) * std::size_t(nHeight) + std::size_t(y)] & 0xFF); }
};

// The operations compared, each with the plain reference of its pane 1 (pane 2 too for the split).
enum class EOperation { MedianRect, MedianCross, MedianRect5x3, Split, LowPass, Neighbours, WholeTemplate,
                        DoubleTemplate, ThresholdSmoothing };

const char* OperationName(EOperation op)
{
    switch (op) {
    case EOperation::MedianRect:
        return "median";
    case EOperation::MedianCross:
        return "median_cross";
    case EOperation::MedianRect5x3:
        return "median_5x3";
    case EOperation::Split:
        return "split";
    case EOperation::LowPass:
        return "low_pass";
    case EOperation::Neighbours:
        return "neighbours";
    case EOperation::WholeTemplate:
        return "whole_template";
    case EOperation::DoubleTemplate:
        return "double_template";
    case EOperation::ThresholdSmoothing:
        return "threshold_smoothing";
    }
    return "?";
}

constexpr double kLowPass[9] = {0.0625, 0.125, 0.0625, 0.125, 0.25, 0.125, 0.0625, 0.125, 0.0625};
constexpr double kNeighbours[9] = {0.125, 0.125, 0.125, 0.125, 0, 0.125, 0.125, 0.125, 0.125};
constexpr double kWholeTemplate[9] = {-1, 2, -1, 0.5, 3, 0.5, -1, -2, 0.25};
constexpr double kDoubleTemplate[9] = {0, -0.2, 0, -0.2, 1.8, -0.2, 0, -0.2, 0};
constexpr int kSplitThreshold = 159;
constexpr int kSmoothingThreshold = 20;

const double* TemplateOf(EOperation op)
{
    switch (op) {
    case EOperation::LowPass:
        return kLowPass;
    case EOperation::Neighbours:
        return kNeighbours;
    case EOperation::WholeTemplate:
        return kWholeTemplate;
    default:
        return kDoubleTemplate;
    }
}

// Runs op over the result columns x0 .. x1-1 (the whole picture for 0 .. W).
void RunColumns(EOperation op, const CPicture& pic, CPaneOutput& out, int x0, int x1)
{
    const CSourceView src = pic.View();
    switch (op) {
    case EOperation::MedianRect:
        ops::MedianFilterColumns(src, out, 1, 3, 3, true, x0, x1);
        break;
    case EOperation::MedianCross:
        ops::MedianFilterColumns(src, out, 1, 3, 3, false, x0, x1);
        break;
    case EOperation::MedianRect5x3:
        ops::MedianFilterColumns(src, out, 1, 5, 3, true, x0, x1);
        break;
    case EOperation::Split:
        ops::ThresholdSplitColumns(src, out, 1, 2, kSplitThreshold, x0, x1);
        break;
    case EOperation::ThresholdSmoothing:
        ops::SmoothThresholdColumns(src, out, 1, kSmoothingThreshold, x0, x1);
        break;
    default:
        ops::ApplyTemplateColumns(src, out, 1, TemplateOf(op), 3, 3, x0, x1);
        break;
    }
}

// The middle (index k / 2 of k) of the levels of the window of nRows x 3 centred on (x, y); for
// the cross only its centre row and column.
int WindowMedian(const CPicture& pic, int x, int y, int nRows, bool bRect)
{
    std::vector<int> window;
    for (int i = -1; i <= 1; ++i)
        for (int j = -nRows / 2; j <= nRows / 2; ++j)
            if (bRect || i == 0 || j == 0)
                window.push_back(pic.Level(x + i, y + j));
    std::sort(window.begin(), window.end());
    return window[window.size() / 2];
}

// The level op writes at (x, y), a pixel with its whole window inside the picture.
int ReferenceLevel(EOperation op, const CPicture& pic, int x, int y)
{
    switch (op) {
    case EOperation::MedianRect:
        return WindowMedian(pic, x, y, 3, true);
    case EOperation::MedianCross:
        return WindowMedian(pic, x, y, 3, false);
    case EOperation::MedianRect5x3:
        return WindowMedian(pic, x, y, 5, true);
    case EOperation::ThresholdSmoothing: {
        int s = 0;
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j)
                s += i || j ? pic.Level(x + i, y + j) : 0;
        const int nMean = s / 8, f = pic.Level(x, y);
        return std::abs(nMean - f) < kSmoothingThreshold ? f : nMean;
    }
    default: {
        const double* t = TemplateOf(op);
        double s = 0.0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                s = s + double(pic.Level(x - 1 + i, y - 1 + j)) * t[j * 3 + i];
        s = 0.0 < s ? s : 0.0;
        s = s < 255.0 ? s : 255.0;
        return int(s);
    }
    }
}

// Pane nPane as the plain loops make it.
std::vector<COLORREF> ReferencePane(EOperation op, const CPicture& pic, int nPane)
{
    const int W = pic.nWidth, H = pic.nHeight;
    std::vector<COLORREF> pane(std::size_t(W) * std::size_t(H), kUntouched);
    auto at = [&](int x, int y) -> COLORREF& { return pane[std::size_t(x) * std::size_t(H) + std::size_t(y)]; };
    if (op == EOperation::Split) {
        if (nPane != 1 && nPane != 2)
            return pane;
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y) {
                const int L = pic.Level(x, y);
                const bool bKept = nPane == 1 ? L >= kSplitThreshold : L <= kSplitThreshold;
                at(x, y) = GrayColor(bKept ? L : 0);
            }
        return pane;
    }
    const int nHalfRows = op == EOperation::MedianRect5x3 ? 2 : 1;
    if (nPane != 1)
        return pane;
    for (int x = 1; x + 1 < W; ++x)
        for (int y = nHalfRows; y + nHalfRows < H; ++y)
            at(x, y) = GrayColor(ReferenceLevel(op, pic, x, y));
    return pane;
}

struct CPictureCase {
    EOperation op;
    int nWidth, nHeight;
    EKind kind;
};

std::string PictureCaseName(const testing::TestParamInfo<CPictureCase>& info)
{
    const CPictureCase& c = info.param;
    return std::string(OperationName(c.op)) + "_" + std::to_string(c.nWidth) + "x" + std::to_string(c.nHeight) +
           "_" + KindName(c.kind);
}

std::vector<CPictureCase> PictureCases()
{
    const std::pair<int, int> kSizes[] = {{1, 1}, {2, 3}, {3, 3}, {17, 5}, {65, 33}, {4, 150}, {70, 2}};
    std::vector<CPictureCase> cases;
    for (EOperation op : {EOperation::MedianRect, EOperation::MedianCross, EOperation::MedianRect5x3,
                          EOperation::Split, EOperation::LowPass, EOperation::Neighbours, EOperation::WholeTemplate,
                          EOperation::DoubleTemplate, EOperation::ThresholdSmoothing})
        for (const auto& [w, h] : kSizes)
            for (EKind kind : {EKind::Noise, EKind::Flat, EKind::Extremes})
                cases.push_back({op, w, h, kind});
    return cases;
}

class ColumnOperation : public testing::TestWithParam<CPictureCase>
{
protected:
    CPicture Picture() const
    {
        const CPictureCase& c = GetParam();
        return {c.nWidth, c.nHeight,
                Colours(c.kind, std::size_t(c.nWidth) * std::size_t(c.nHeight), unsigned(c.nWidth * 1000 + c.nHeight))};
    }
};

TEST_P(ColumnOperation, WholeRunIsThePlainLoopsWatchedOrNot)
{
    const CPicture pic = Picture();
    for (bool bWatched : {false, true}) {
        CTestOutput out(pic.nWidth, pic.nHeight, bWatched);
        RunColumns(GetParam().op, pic, out, 0, pic.nWidth);
        for (int p = 1; p <= 2; ++p)
            EXPECT_EQ(out.Pane(p), ReferencePane(GetParam().op, pic, p)) << "pane " << p << (bWatched ? ", watched" : "");
        EXPECT_EQ(out.Pane(3), ReferencePane(GetParam().op, pic, 3)) << "pane 3";
    }
}

// Ranges that cut the picture anywhere, run in any order, make the whole run's panes; ranges
// reaching past either side write nothing there.
TEST_P(ColumnOperation, RangesMakeTheWholeRun)
{
    const CPicture pic = Picture();
    const int W = pic.nWidth;
    CTestOutput whole(W, pic.nHeight, false);
    RunColumns(GetParam().op, pic, whole, 0, W);
    const std::vector<std::vector<int>> kCuts = {{0, 1, W}, {0, W / 2, W}, {0, 2, W / 3 + 1, W}, {-5, 1, W + 7}};
    for (const std::vector<int>& cuts : kCuts) {
        CTestOutput parts(W, pic.nHeight, false);
        for (std::size_t i = cuts.size() - 1; i > 0; --i)  // the last range first
            RunColumns(GetParam().op, pic, parts, cuts[i - 1], cuts[i]);
        std::string strCuts;
        for (int c : cuts)
            strCuts += std::to_string(c) + " ";
        for (int p = 1; p <= 3; ++p)
            EXPECT_EQ(parts.Pane(p), whole.Pane(p)) << "cuts " << strCuts << "pane " << p;
    }
    // A range of nothing writes nothing.
    CTestOutput none(W, pic.nHeight, true);
    RunColumns(GetParam().op, pic, none, W / 2, W / 2);
    EXPECT_EQ(none.nEchoes, 0);
    EXPECT_EQ(none.Pane(1), std::vector<COLORREF>(std::size_t(W) * std::size_t(pic.nHeight), kUntouched));
}

INSTANTIATE_TEST_SUITE_P(Pictures, ColumnOperation, testing::ValuesIn(PictureCases()), PictureCaseName);

} // namespace
