// Two-template edge detection. Each operator slides an n x n window over pane 0, takes the
// larger of its two template responses in absolute value and marks the window's anchor black
// when that reaches the threshold, white otherwise. Only the anchors are written, so the border
// the window cannot centre on keeps whatever the pane held before.
#include "doc/image_document.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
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

void CTavroDoc::DetectEdges(int nDstPane, const int* pTemplateA, const int* pTemplateB, int nSize,
                            int nThreshold)
{
    const int W = SourceWidth(), H = SourceHeight();
    // A picture smaller than the window (or no picture) has no anchor to write.
    if (nSize < 1 || W < nSize || H < nSize)
        return;

    const int nAnchor = nSize / 2;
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
        ConvertColumn(SourceColumn(xColumn), H, slot(xColumn));
    };
    if (bLevel16)
        for (int i = 0; i + 1 < nSize; ++i)
            convert(i);

    for (int x = 0; x + nSize <= W; ++x) {
        for (int i = 0; i < nSize; ++i)
            columns[std::size_t(i)] = SourceColumn(x + i);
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
        SetColorRun(nDstPane, x + nAnchor, nAnchor, levels.data(), nWindows);
    }
}

// Each operator's threshold is scaled by the sum of the positive weights of its first template,
// so the same base threshold means roughly the same step height for every operator.
bool CTavroDoc::EdgeOperator(EWorker worker, CEdgeOperator& op)
{
    const auto set = [&op](int nSize, std::initializer_list<int> a, std::initializer_list<int> b, int nScale) {
        op = CEdgeOperator();
        op.nSize = nSize;
        std::copy(a.begin(), a.end(), op.anA);
        std::copy(b.begin(), b.end(), op.anB);
        op.nThresholdScale = nScale;
    };
    switch (worker) {
    case EWorker::DetectRoberts:
        set(2, {1, 0, 0, -1}, {0, 1, -1, 0}, 1);
        return true;
    case EWorker::DetectHorzEdge:
        set(3, {1, 1, 1, 0, 0, 0, -1, -1, -1}, {1, 1, 1, 0, 0, 0, -1, -1, -1}, 3);
        return true;
    case EWorker::DetectVertEdge:
        set(3, {-1, 0, 1, -1, 0, 1, -1, 0, 1}, {-1, 0, 1, -1, 0, 1, -1, 0, 1}, 3);
        return true;
    case EWorker::DetectSurfaceFit:
        set(2, {-1, -1, 1, 1}, {-1, 1, -1, 1}, 2);
        return true;
    case EWorker::DetectPrewitt:
        set(3, {-1, 0, 1, -1, 0, 1, -1, 0, 1}, {1, 1, 1, 0, 0, 0, -1, -1, -1}, 3);
        return true;
    case EWorker::DetectSobel:
        set(3, {-1, 0, 1, -2, 0, 2, -1, 0, 1}, {1, 2, 1, 0, 0, 0, -1, -2, -1}, 4);
        return true;
    default:
        return false;
    }
}

namespace {
void RunEdgeOperator(CTavroDoc& doc, EWorker worker, int nDstPane, int nThreshold)
{
    CEdgeOperator op;
    CTavroDoc::EdgeOperator(worker, op);
    doc.DetectEdges(nDstPane, op.anA, op.anB, op.nSize, op.nThresholdScale * nThreshold);
}
} // namespace

void CTavroDoc::DetectRoberts(int nDstPane, int nThreshold)
{
    RunEdgeOperator(*this, EWorker::DetectRoberts, nDstPane, nThreshold);
}

void CTavroDoc::DetectHorzEdge(int nDstPane, int nThreshold)
{
    RunEdgeOperator(*this, EWorker::DetectHorzEdge, nDstPane, nThreshold);
}

void CTavroDoc::DetectVertEdge(int nDstPane, int nThreshold)
{
    RunEdgeOperator(*this, EWorker::DetectVertEdge, nDstPane, nThreshold);
}

void CTavroDoc::DetectSurfaceFit(int nDstPane, int nThreshold)
{
    RunEdgeOperator(*this, EWorker::DetectSurfaceFit, nDstPane, nThreshold);
}

void CTavroDoc::DetectPrewitt(int nDstPane, int nThreshold)
{
    RunEdgeOperator(*this, EWorker::DetectPrewitt, nDstPane, nThreshold);
}

void CTavroDoc::DetectSobel(int nDstPane, int nThreshold)
{
    RunEdgeOperator(*this, EWorker::DetectSobel, nDstPane, nThreshold);
}
