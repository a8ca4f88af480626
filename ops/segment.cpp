// Two-template edge detection. Each operator slides an n x n window over pane 0, takes the
// larger of its two template responses in absolute value and marks the window's anchor black
// when that reaches the threshold, white otherwise. Only the anchors are written, so the border
// the window cannot centre on keeps whatever the pane held before.
#include "ops/segment.h"

#include "ops/explain_context.h"
#include "ops/operation_table.h"
#include "res/translate_mark.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {
constexpr COLORREF kEdge = GrayColor(0);
constexpr COLORREF kFlat = GrayColor(255);

// A response equal to the threshold is an edge.
COLORREF AnchorLevel(std::int64_t s1, std::int64_t s2, int nThreshold)
{
    const std::int64_t m = std::max(std::abs(s1), std::abs(s2));
    return m < nThreshold ? kFlat : kEdge;
}

// Level of the anchor of the n x n window whose top row is y; pColumns[i] is the pixel
// buffer's column under the window's column i. The sums are kept in 64 bits so that no template
// can make them overflow.
COLORREF WindowLevel(const COLORREF* const* pColumns, int y, int n, const int* pA, const int* pB,
                     int nThreshold)
{
    std::int64_t s1 = 0, s2 = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const std::int64_t g = pColumns[i][y + j] & 0xFF;
            s1 += g * pA[j * n + i];
            s2 += g * pB[j * n + i];
        }
    }
    return AnchorLevel(s1, s2, nThreshold);
}

// Window sums worked out in 16 bits, which lets the compiler do twice as many windows in one
// vector register: exact for a template whose weights in absolute value add up to at most 128,
// since no level exceeds 255. That holds for every operator here.
using Level16 = std::int16_t;

bool SumsFitLevel16(const int* pTemplate, int nCount)
{
    std::int64_t nSum = 0;
    for (int e = 0; e < nCount; ++e)
        nSum += std::abs(std::int64_t(pTemplate[e]));
    return nSum * 255 <= std::numeric_limits<Level16>::max();
}

// The threshold as seen by a 16-bit response m, 0 <= m <= 32640: m < T gives the same answer.
Level16 ThresholdLevel16(int nThreshold)
{
    return Level16(std::clamp(nThreshold, 0, int(std::numeric_limits<Level16>::max())));
}

// Levels of kBlock windows at once, top rows y .. y + kBlock - 1, to pOut[0 ..]; pColumns[i] is
// the window's column i as 16-bit levels. The fixed count of rows lets the compiler work on the
// rows side by side in vector registers; each window still sums exactly its own products.
constexpr int kBlock = 32;
void BlockLevels(const Level16* const* pColumns, int y, int n, const int* pA, const int* pB,
                 Level16 nThreshold, COLORREF* pOut)
{
    Level16 s1[kBlock] = {}, s2[kBlock] = {};
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // Zero weights add nothing; the operators have a few each.
            const Level16 a = Level16(pA[j * n + i]), b = Level16(pB[j * n + i]);
            const Level16* p = pColumns[i] + y + j;
            if (a != 0)
                for (int t = 0; t < kBlock; ++t)
                    s1[t] = Level16(s1[t] + p[t] * a);
            if (b != 0)
                for (int t = 0; t < kBlock; ++t)
                    s2[t] = Level16(s2[t] + p[t] * b);
        }
    }
    for (int t = 0; t < kBlock; ++t) {
        const Level16 m1 = s1[t] < 0 ? Level16(-s1[t]) : s1[t];
        const Level16 m2 = s2[t] < 0 ? Level16(-s2[t]) : s2[t];
        pOut[t] = std::max(m1, m2) < nThreshold ? kFlat : kEdge;
    }
}

// Grey levels of n pixels of a buffer column as 16-bit levels, in blocks the compiler can
// vectorise.
void ConvertColumn(const COLORREF* pSrc, int n, Level16* pDst)
{
    int y = 0;
    for (; y + kBlock <= n; y += kBlock)
        for (int t = 0; t < kBlock; ++t)
            pDst[y + t] = Level16(pSrc[y + t] & 0xFF);
    for (; y < n; ++y)
        pDst[y] = Level16(pSrc[y] & 0xFF);
}

} // namespace

void ops::DetectEdges(const CSourceView& src, CPaneOutput& out, int nDstPane, const int* pTemplateA,
                      const int* pTemplateB, int nSize, int nThreshold)
{
    DetectEdgeColumns(src, out, nDstPane, pTemplateA, pTemplateB, nSize, nThreshold, 0, src.Width());
}

void ops::DetectEdgeColumns(const CSourceView& src, CPaneOutput& out, int nDstPane, const int* pTemplateA,
                            const int* pTemplateB, int nSize, int nThreshold, int x0, int x1)
{
    const int W = src.Width(), H = src.Height();
    // A picture smaller than the window (or no picture) has no anchor to write.
    if (nSize < 1 || W < nSize || H < nSize)
        return;

    const int nAnchor = nSize / 2;
    // The windows whose anchors fall in output columns x0 .. x1-1.
    const int xFirst = std::max(0, x0 - nAnchor), xLast = std::min(W - nSize, x1 - 1 - nAnchor);
    if (xFirst > xLast)
        return;
    const int nWindows = H - nSize + 1;  // per column
    std::vector<const COLORREF*> columns(static_cast<std::size_t>(nSize));
    std::vector<COLORREF> levels(static_cast<std::size_t>(nWindows));

    // Columns as 16-bit levels for the fast sums, in a ring of nSize columns: each column is
    // converted once, when the window first reaches it.
    const bool bLevel16 = SumsFitLevel16(pTemplateA, nSize * nSize) &&
                          SumsFitLevel16(pTemplateB, nSize * nSize);
    const Level16 nThreshold16 = ThresholdLevel16(nThreshold);
    std::vector<Level16> ring(bLevel16 ? std::size_t(nSize) * std::size_t(H) : 0);
    std::vector<const Level16*> columns16(static_cast<std::size_t>(nSize));
    const auto slot = [&](int xColumn) {
        return ring.data() + std::size_t(xColumn % nSize) * std::size_t(H);
    };
    const auto convert = [&](int xColumn) {
        ConvertColumn(src.Column(xColumn), H, slot(xColumn));
    };
    if (bLevel16)
        for (int i = 0; i + 1 < nSize; ++i)
            convert(xFirst + i);

    for (int x = xFirst; x <= xLast; ++x) {
        for (int i = 0; i < nSize; ++i)
            columns[std::size_t(i)] = src.Column(x + i);
        // The column's levels are worked out first and written afterwards, so that the
        // arithmetic runs without the pane writes in its loop.
        int y = 0;
        if (bLevel16) {
            convert(x + nSize - 1);
            for (int i = 0; i < nSize; ++i)
                columns16[std::size_t(i)] = slot(x + i);
            for (; y + kBlock <= nWindows; y += kBlock)
                BlockLevels(columns16.data(), y, nSize, pTemplateA, pTemplateB, nThreshold16,
                            levels.data() + y);
        }
        for (; y < nWindows; ++y)
            levels[std::size_t(y)] =
                WindowLevel(columns.data(), y, nSize, pTemplateA, pTemplateB, nThreshold);
        out.SetColorRun(nDstPane, x + nAnchor, nAnchor, levels.data(), nWindows);
    }
}

// Each operator's threshold is scaled by the sum of the positive weights of its first template,
// so the same base threshold means roughly the same step height for every operator.
const CEdgeOperator ops::kRoberts{2, {1, 0, 0, -1}, {0, 1, -1, 0}, 1};
const CEdgeOperator ops::kHorzEdge{3, {1, 1, 1, 0, 0, 0, -1, -1, -1}, {1, 1, 1, 0, 0, 0, -1, -1, -1}, 3};
const CEdgeOperator ops::kVertEdge{3, {-1, 0, 1, -1, 0, 1, -1, 0, 1}, {-1, 0, 1, -1, 0, 1, -1, 0, 1}, 3};
const CEdgeOperator ops::kSurfaceFit{2, {-1, -1, 1, 1}, {-1, 1, -1, 1}, 2};
const CEdgeOperator ops::kPrewitt{3, {-1, 0, 1, -1, 0, 1, -1, 0, 1}, {1, 1, 1, 0, 0, 0, -1, -1, -1}, 3};
const CEdgeOperator ops::kSobel{3, {-1, 0, 1, -2, 0, 2, -1, 0, 1}, {1, 2, 1, 0, 0, 0, -1, -2, -1}, 4};

void ops::DetectWith(const CSourceView& src, CPaneOutput& out, const CEdgeOperator& op, int nDstPane, int nThreshold)
{
    DetectEdges(src, out, nDstPane, op.anA, op.anB, op.nSize, op.nThresholdScale * nThreshold);
}

// --- Explanations and table entries ------------------------------------------------------------

namespace {
void ExplainEdges(CExplainContext& e, const CEdgeOperator& op)
{
    const int n = op.nSize, T = e.IntArg(1);
    if (!e.Anchored(n, n))
        return;
    e.SetGrid(e.X() - n / 2, e.Y() - n / 2, n, n, n / 2, n / 2);
    const int* apTemplate[2] = {op.anA, op.anB};
    std::int64_t as[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        CExplainWeights weights{k == 0 ? ExplainTr(QT_TRANSLATE_NOOP("Tavro", "模板 A")) : ExplainTr(QT_TRANSLATE_NOOP("Tavro", "模板 B")), {}};
        for (int i = 0; i < n * n; ++i)
            weights.astrWeight.append(ReadableNumber(apTemplate[k][i]));
        e.Explanation().weights.append(weights);
        QStringList terms;
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                const int w = apTemplate[k][j * n + i];
                as[k] += std::int64_t(e.Grid().Level(i, j)) * w;
                if (w != 0)
                    terms.append(QStringLiteral("%1×(%2)").arg(e.Grid().Level(i, j)).arg(ReadableNumber(w)));
            }
        }
        e.Step((k == 0 ? ExplainTr(QT_TRANSLATE_NOOP("Tavro", "模板 A 的响应 s1 = %1 = %2"))
                       : ExplainTr(QT_TRANSLATE_NOOP("Tavro", "模板 B 的响应 s2 = %1 = %2")))
                   .arg(terms.join(QStringLiteral(" + ")))
                   .arg(as[k]));
    }
    const std::int64_t m = std::max(std::abs(as[0]), std::abs(as[1]));
    const int nThreshold = op.nThresholdScale * T;
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "较大的绝对值 m = max(|%1|, |%2|) = %3")).arg(as[0]).arg(as[1]).arg(m));
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "门限 = %1 × T = %1 × %2 = %3")).arg(op.nThresholdScale).arg(T).arg(nThreshold));
    if (m < nThreshold) {
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "%1 < %2：不是边界")).arg(m).arg(nThreshold));
        e.Result(GrayColor(255), ExplainTr(QT_TRANSLATE_NOOP("Tavro", "写入白色 %1")).arg(ColorText(GrayColor(255))));
    } else {
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "%1 ≥ %2：边界")).arg(m).arg(nThreshold));
        e.Result(GrayColor(0), ExplainTr(QT_TRANSLATE_NOOP("Tavro", "写入黑色 %1")).arg(ColorText(GrayColor(0))));
    }
}

// The 2 x 2 templates are anchored at their bottom-right cell, the 3 x 3 ones at their centre.
QRect Window2x2(int x, int y, const double*)
{
    return CentredWindow(x, y, 2, 2);
}

QRect Window3x3(int x, int y, const double*)
{
    return CentredWindow(x, y, 3, 3);
}

#define TAVRO_EDGE_OPERATION(name, op, window)                                                            \
    const COperationDesc k##name{                                                                         \
        EWorker::name, #name, {"pane", "T"},                                                              \
        [](const CSourceView& src, CPaneOutput& out, const double* a) {                                   \
            ops::DetectWith(src, out, op, int(a[0]), int(a[1]));                                          \
        },                                                                                                \
        window, 0, [](CExplainContext& e) { ExplainEdges(e, op); }, nullptr, nullptr,                     \
        [](const CSourceView& src, CPaneOutput& out, const double* a, int x0, int x1) {                   \
            ops::DetectEdgeColumns(src, out, int(a[0]), op.anA, op.anB, op.nSize,                         \
                                   op.nThresholdScale * int(a[1]), x0, x1);                               \
        }};                                                                                               \
    TAVRO_OPERATION(k##name)

TAVRO_EDGE_OPERATION(DetectRoberts, ops::kRoberts, Window2x2);
TAVRO_EDGE_OPERATION(DetectHorzEdge, ops::kHorzEdge, Window3x3);
TAVRO_EDGE_OPERATION(DetectVertEdge, ops::kVertEdge, Window3x3);
TAVRO_EDGE_OPERATION(DetectSurfaceFit, ops::kSurfaceFit, Window2x2);
TAVRO_EDGE_OPERATION(DetectPrewitt, ops::kPrewitt, Window3x3);
TAVRO_EDGE_OPERATION(DetectSobel, ops::kSobel, Window3x3);
#undef TAVRO_EDGE_OPERATION
} // namespace
