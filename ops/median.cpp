// Threshold smoothing and the median filters: integer neighbourhood operations on pane 0.
//
// For the window shapes the commands use, a stretch of a column is worked on as bytes, with
// min/max networks that find the same middle value as sorting the window would: the compiler
// runs them across the rows in vector registers. The 3 x 3 rectangle goes further: each source
// column's runs of three are sorted once and serve the three result columns that read them.
// Other shapes, and pictures too low for a stretch, take the path that follows the middle of
// a count of the window's levels down each column.
#include "ops/median.h"

#include "ops/column_kernels.h"
#include "ops/column_stretches.h"
#include "ops/explain_context.h"
#include "ops/operation_table.h"
#include "res/translate_mark.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kStretch = 128;

using Level8 = std::uint8_t;

inline Level8 ByteLevelOf(COLORREF c)
{
    return Level8(c & 0xFF);
}

// By value and as plain comparisons: the compiler turns these into vector min and max, where
// std::min and std::max, which work on references, can end up as compare-and-blend.
inline Level8 Min(Level8 a, Level8 b)
{
    return a < b ? a : b;
}

inline Level8 Max(Level8 a, Level8 b)
{
    return a > b ? a : b;
}

inline Level8 Median3(Level8 a, Level8 b, Level8 c)
{
    return Max(Min(a, b), Min(Max(a, b), c));
}

// Of a, b, c, d the larger of the two pair minima and the smaller of the two pair maxima are
// the second and third smallest (in some order); the median of five is e brought into their
// range.
inline Level8 Median5(Level8 a, Level8 b, Level8 c, Level8 d, Level8 e)
{
    const Level8 lo = Max(Min(a, b), Min(c, d));
    const Level8 hi = Min(Max(a, b), Max(c, d));
    return Median3(lo, hi, e);
}

// a, b, c sorted: lo <= mid <= hi.
inline void Sort3(Level8 a, Level8 b, Level8 c, Level8& lo, Level8& mid, Level8& hi)
{
    const Level8 t = Min(a, b), u = Max(a, b);
    const Level8 v = Max(t, c);
    lo = Min(t, c);
    mid = Min(u, v);
    hi = Max(u, v);
}

// The window shapes with a stretch path: rows x columns, and which cells count.
enum class EMedianShape { Cross3x3, Row1x3, Column3x1 };

template <EMedianShape kShape>
void MedianStretch(const COLORREF* pTop, std::size_t nStride, COLORREF* pOut)
{
    constexpr int nRows = kShape == EMedianShape::Row1x3 ? 1 : 3;
    constexpr int nCols = kShape == EMedianShape::Column3x1 ? 1 : 3;
    Level8 ab[nCols][kStretch + nRows - 1];
    for (int c = 0; c < nCols; ++c)
        LoadColumn<kStretch, nRows - 1>(pTop + c * nStride, ab[c], ByteLevelOf);
    Level8 aMedian[kStretch];
    for (int k = 0; k < kStretch; ++k) {
        if constexpr (kShape == EMedianShape::Cross3x3)
            aMedian[k] = Median5(ab[1][k], ab[1][k + 1], ab[1][k + 2], ab[0][k + 1], ab[2][k + 1]);
        else if constexpr (kShape == EMedianShape::Row1x3)
            aMedian[k] = Median3(ab[0][k], ab[1][k], ab[2][k]);
        else
            aMedian[k] = Median3(ab[0][k], ab[0][k + 1], ab[0][k + 2]);
    }
    GrayColors<kStretch>(aMedian, pOut);
}

// The new pixel of threshold smoothing: the mean of the eight neighbours where it differs from
// the centre by at least T, the centre otherwise. T comes clamped to 0..256, which changes no
// answer as the difference is 0..255; everything then fits 16 bits, and the compiler can use
// vectors of 16-bit lanes.
using Sum16 = std::uint16_t;

inline Level8 ThresholdLevel(const Level8* c0, const Level8* c1, const Level8* c2, Sum16 nT)
{
    const Sum16 s = Sum16(c0[0] + c0[1] + c0[2] + c1[0] + c1[2] + c2[0] + c2[1] + c2[2]);
    const Sum16 nMean = Sum16(s >> 3);  // s is never negative: the same as s / 8
    const Sum16 f = c1[1];
    const Sum16 d = nMean > f ? Sum16(nMean - f) : Sum16(f - nMean);
    return Level8(d < nT ? f : nMean);
}

void ThresholdStretch(const COLORREF* pTop, std::size_t nStride, Sum16 nT, COLORREF* pOut)
{
    Level8 ab[3][kStretch + 2];
    for (int c = 0; c < 3; ++c)
        LoadColumn<kStretch, 2>(pTop + c * nStride, ab[c], ByteLevelOf);
    Level8 aLevel[kStretch];
    for (int k = 0; k < kStretch; ++k)
        aLevel[k] = ThresholdLevel(ab[0] + k, ab[1] + k, ab[2] + k, nT);
    GrayColors<kStretch>(aLevel, pOut);
}

// The 3 x 3 rectangle for result columns x0 .. x1-1 (of 1 .. W-2): three source columns' sorted
// triples at a time, the oldest replaced by the next column's as the result moves right.
void MedianRect3x3Columns(const CSourceView& src, CPaneOutput& out, int nDstPane, int x0, int x1)
{
    const int W = src.Width(), H = src.Height();
    const int xFirst = std::max(x0, 1), xEnd = std::min(x1, W - 1);
    if (H < 3 || xFirst >= xEnd)
        return;
    const kernels::EVectorPath path = kernels::WidestVectorPath();
    // Nobody reads the colours back while the command runs: they can go straight to memory.
    const bool bStream = !out.IsWatched();
    const int n = H - 2;
    const std::size_t nRun = std::size_t(n);
    // The kernels' scratch (levels and medians of one column), and three columns' triples.
    const std::unique_ptr<Level8[]> pBytes(new Level8[2 * std::size_t(H) + 9 * nRun]);
    Level8* pScratch = pBytes.get();
    kernels::CSortedTriples aTriples[3];
    for (std::size_t i = 0; i < 3; ++i) {
        Level8* p = pScratch + 2 * std::size_t(H) + 3 * i * nRun;
        aTriples[i] = {p, p + nRun, p + 2 * nRun};
    }
    for (int i = 0; i < 2; ++i) {
        kernels::LevelsOf(path, src.Column(xFirst - 1 + i), H, pScratch);
        kernels::SortTriples(path, pScratch, n, aTriples[i]);
    }
    for (int x = xFirst; x < xEnd; ++x) {
        const int k = x - xFirst;
        kernels::MedianColumn(path, aTriples[k % 3], aTriples[(k + 1) % 3], src.Column(x + 1), n, aTriples[(k + 2) % 3],
                              pScratch, out.PaneColumn(nDstPane, x) + 1, bStream);
        out.EchoColumn(nDstPane, x, 1, n);
    }
}

} // namespace

void ops::SmoothThreshold(const CSourceView& src, CPaneOutput& out, int nDstPane, int nThreshold)
{
    SmoothThresholdColumns(src, out, nDstPane, nThreshold, 0, src.Width());
}

void ops::SmoothThresholdColumns(const CSourceView& src, CPaneOutput& out, int nDstPane, int nThreshold, int x0,
                                 int x1)
{
    const int W = src.Width(), H = src.Height();
    const Sum16 nT = Sum16(std::clamp(nThreshold, 0, 256));
    if (H - 2 >= kStretch) {
        WriteColumnStretches<kStretch>(src, out, nDstPane, 3, 3, x0, x1,
            [nT](const COLORREF* pTop, std::size_t nStride, COLORREF* pOut) {
                ThresholdStretch(pTop, nStride, nT, pOut);
            });
        return;
    }
    for (int x = std::max(0, x0 - 1); x + 3 <= W && x + 1 < x1; ++x) {
        for (int y = 0; y + 3 <= H; ++y) {
            Level8 ab[3][3];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    ab[i][j] = ByteLevelOf(src.Column(x + i)[y + j]);
            out.SetGray(nDstPane, x + 1, y + 1, ThresholdLevel(ab[0], ab[1], ab[2], nT));
        }
    }
}

void ops::MedianFilter(const CSourceView& src, CPaneOutput& out, int nDstPane, int nRows, int nCols, bool bRect)
{
    MedianFilterColumns(src, out, nDstPane, nRows, nCols, bRect, 0, src.Width());
}

void ops::MedianFilterColumns(const CSourceView& src, CPaneOutput& out, int nDstPane, int nRows, int nCols,
                              bool bRect, int x0, int x1)
{
    const int W = src.Width(), H = src.Height();
    // A window without rows or columns holds no value to take the middle of: nothing is written.
    if (nRows < 1 || nCols < 1 || nCols > W || nRows > H)
        return;

    if (nRows == 3 && nCols == 3 && bRect) {
        MedianRect3x3Columns(src, out, nDstPane, x0, x1);
        return;
    }
    if (H - nRows + 1 >= kStretch) {
        auto run = [&](auto fnStretch) {
            WriteColumnStretches<kStretch>(src, out, nDstPane, nRows, nCols, x0, x1, fnStretch);
        };
        if (nRows == 3 && nCols == 3) {
            run(MedianStretch<EMedianShape::Cross3x3>);
            return;
        }
        // One row or one column: every cell is on the centre row or column, so the cross and
        // the rectangle are the same window.
        if (nRows == 1 && nCols == 3) {
            run(MedianStretch<EMedianShape::Row1x3>);
            return;
        }
        if (nRows == 3 && nCols == 1) {
            run(MedianStretch<EMedianShape::Column3x1>);
            return;
        }
    }

    // Any other window, column by column: a count of the levels in the window moves down the
    // column a row at a time, and the middle is followed from one window to the next. It is the
    // level a sort of the window's cells would put at index k / 2 (k cells; the upper middle
    // for an even k).
    const int nCentreCol = nCols / 2, nCentreRow = nRows / 2;
    const int nCells = bRect ? nRows * nCols : nRows + nCols - 1;
    const int nRank = nCells / 2;
    const int nOut = H - nRows + 1;
    const std::unique_ptr<COLORREF[]> pColors(new COLORREF[std::size_t(nOut)]);
    for (int x = std::max(0, x0 - nCentreCol); x <= W - nCols && x + nCentreCol < x1; ++x) {
        int anCount[256] = {};
        auto levelAt = [&](int i, int y) { return ByteLevelOf(src.Column(x + i)[y]); };
        // The cells of row y that the window holds, for the rectangle all, for the cross those
        // of its centre row but the centre (the centre column is counted on its own).
        auto addRow = [&](int y, int nDelta, auto&& onLevel) {
            for (int i = 0; i < nCols; ++i)
                if (bRect || i != nCentreCol)
                    onLevel(levelAt(i, y), nDelta);
        };
        int nMedian = 0, nBelow = 0;  // nBelow: cells under nMedian
        auto change = [&](int nLevel, int nDelta) {
            anCount[nLevel] += nDelta;
            if (nLevel < nMedian)
                nBelow += nDelta;
        };
        if (bRect) {
            for (int j = 0; j < nRows; ++j)
                addRow(j, 1, change);
        } else {
            for (int j = 0; j < nRows; ++j)
                change(levelAt(nCentreCol, j), 1);
            addRow(nCentreRow, 1, change);
        }
        for (int y = 0;; ++y) {
            while (nBelow > nRank)
                nBelow -= anCount[--nMedian];
            while (nBelow + anCount[nMedian] <= nRank)
                nBelow += anCount[nMedian++];
            pColors[y] = GrayColor(nMedian);
            if (y + 1 == nOut)
                break;
            if (bRect) {
                addRow(y, -1, change);
                addRow(y + nRows, 1, change);
            } else {
                change(levelAt(nCentreCol, y), -1);
                change(levelAt(nCentreCol, y + nRows), 1);
                addRow(y + nCentreRow, -1, change);
                addRow(y + nCentreRow + 1, 1, change);
            }
        }
        out.SetColorRun(nDstPane, x + nCentreCol, nCentreRow, pColors.get(), nOut);
    }
}

// --- Explanations and table entries ------------------------------------------------------------

namespace {
void ExplainThresholdSmoothing(CExplainContext& e)
{
    const int T = e.IntArg(1);
    if (!e.Anchored(3, 3))
        return;
    e.SetGrid(e.X() - 1, e.Y() - 1, 3, 3, 1, 1);
    const CExplainGrid& g = e.Grid();
    int s = 0;
    QStringList terms;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (i != 1 || j != 1) {
                s += g.Level(i, j);
                terms.append(QString::number(g.Level(i, j)));
            }
    const int nMean = s / 8;
    const int f = g.Level(1, 1);
    const int d = std::abs(nMean - f);
    const int nT = std::clamp(T, 0, 256);
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "八个邻点之和 = %1 = %2")).arg(terms.join(QStringLiteral(" + "))).arg(s));
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "均值 = %1 / 8，取整 = %2")).arg(s).arg(nMean));
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "与中心之差 |%1 − %2| = %3")).arg(nMean).arg(f).arg(d));
    int v;
    if (d < nT) {
        v = f;
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "%1 < T = %2：保留中心的灰度 %3")).arg(d).arg(T).arg(f));
    } else {
        v = nMean;
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "%1 ≥ T = %2：写入均值 %3")).arg(d).arg(T).arg(nMean));
    }
    e.Result(GrayColor(v), GrayResult(v));
}

void ExplainMedian(CExplainContext& e)
{
    const int nRows = e.IntArg(1), nCols = e.IntArg(2);
    const bool bRect = e.IntArg(3) != 0;
    if (nRows < 1 || nCols < 1 || !e.Anchored(nCols, nRows))
        return;
    e.SetGrid(e.X() - nCols / 2, e.Y() - nRows / 2, nCols, nRows, nCols / 2, nRows / 2);
    std::vector<int> values;
    for (int i = 0; i < nCols; ++i) {
        for (int j = 0; j < nRows; ++j) {
            const bool bUsed = bRect || i == nCols / 2 || j == nRows / 2;
            e.Grid().abUsed[std::size_t(j * nCols + i)] = bUsed;
            if (bUsed)
                values.push_back(e.Grid().Level(i, j));
        }
    }
    const auto join = [](const std::vector<int>& v) {
        QStringList parts;
        for (int n : v)
            parts.append(QString::number(n));
        return parts.join(QStringLiteral(", "));
    };
    e.Step((bRect ? ExplainTr(QT_TRANSLATE_NOOP("Tavro", "矩形窗 %1×%2 的 %3 个值，按窗口顺序（列从左到右，每列从上到下）：%4"))
                  : ExplainTr(QT_TRANSLATE_NOOP("Tavro", "十字窗 %1×%2 的 %3 个值，按窗口顺序（列从左到右，每列从上到下）：%4")))
               .arg(nCols)
               .arg(nRows)
               .arg(values.size())
               .arg(join(values)));
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "从小到大排序：%1")).arg(join(sorted)));
    const std::size_t nMiddle = sorted.size() / 2;
    const int v = sorted[nMiddle];
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "中间的一个（第 %1 个）：%2")).arg(nMiddle + 1).arg(v));
    e.Result(GrayColor(v), GrayResult(v));
}

const COperationDesc kSmoothThreshold{
    EWorker::SmoothThreshold, "SmoothThreshold", {"pane", "T"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) { ops::SmoothThreshold(src, out, int(a[0]), int(a[1])); },
    [](int x, int y, const double*) { return CentredWindow(x, y, 3, 3); }, 0, ExplainThresholdSmoothing, nullptr, nullptr,
    [](const CSourceView& src, CPaneOutput& out, const double* a, int x0, int x1) {
        ops::SmoothThresholdColumns(src, out, int(a[0]), int(a[1]), x0, x1);
    }};
// The result goes to the window's anchor (left + columns / 2, top + rows / 2).
const COperationDesc kMedianFilter{
    EWorker::MedianFilter, "MedianFilter", {"pane", "m", "n", "rectangle"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) {
        ops::MedianFilter(src, out, int(a[0]), int(a[1]), int(a[2]), int(a[3]) != 0);
    },
    [](int x, int y, const double* a) { return CentredWindow(x, y, int(a[2]), int(a[1])); }, 0, ExplainMedian, nullptr,
    nullptr,
    [](const CSourceView& src, CPaneOutput& out, const double* a, int x0, int x1) {
        ops::MedianFilterColumns(src, out, int(a[0]), int(a[1]), int(a[2]), int(a[3]) != 0, x0, x1);
    }};
TAVRO_OPERATION(kSmoothThreshold);
TAVRO_OPERATION(kMedianFilter);
} // namespace
