// Lines through the top-left corner. The picture is binarised, and the dark pixels are counted
// on W + H straight lines from the corner: one to every pixel of the right edge (one pixel per
// column) and one to every pixel of the bottom edge (one pixel per row). The counts are shown
// as a bar chart over the angle and as a fan of the lines, darker for more dark pixels.
#include "ops/corner_lines.h"

#include "doc/image_document.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace {
constexpr COLORREF kChartBackground = 0xFFFFFF;  // white
constexpr COLORREF kChartBar = 0xFF0000;         // blue

// Walks (i * nNum) div nDen for i = 0, 1, 2, ... with additions only: a line visits one pixel per
// step, and a division per pixel would cost more than everything else the search does. nNum is
// never negative.
// A picture one pixel wide (high) makes nDen = W - 1 (H - 1) zero. Every line of the right-edge
// (bottom-edge) family then has the single step i = 0, the corner, and the walk stays at 0
// instead of dividing by zero; the other family's lines still cover the picture. So every pixel
// is counted and drawn as usual and nothing outside the picture is touched.
class CLineWalk
{
public:
    CLineWalk(int nNum, int nDen)
        : m_nDen(nDen > 0 ? nDen : 1), m_nWhole(nDen > 0 ? nNum / nDen : 0),
          m_nPart(nDen > 0 ? nNum % nDen : 0)
    {
    }
    int Value() const { return m_nValue; }
    void Next()
    {
        m_nValue += m_nWhole;
        m_nRest += m_nPart;
        if (m_nRest >= m_nDen) {
            m_nRest -= m_nDen;
            ++m_nValue;
        }
    }

private:
    const int m_nDen, m_nWhole, m_nPart;
    int m_nValue = 0, m_nRest = 0;
};

int LargestEntry(const int* pEntries, int nCount)
{
    int nMax = 0;
    for (int e = 0; e < nCount; ++e)
        nMax = std::max(nMax, pEntries[e]);
    return nMax;
}
} // namespace

int CornerLineChartEntry(int nColumn, int nWidth, int nHeight)
{
    const std::int64_t W = nWidth, H = nHeight;
    // The columns 0 .. W - 1 are spread over the W + H lines. A chart one column wide has only
    // column 0, which shows the first line, as it does in every chart.
    const std::int64_t idx = W > 1 ? std::int64_t(nColumn) * (W + H - 1) / (W - 1) : 0;
    double dTheta;
    if (idx < H) {
        dTheta = std::atan(double(idx) / double(W));
    } else {
        const std::int64_t nDen = idx + H - W;
        dTheta = nDen == 0 ? std::atan(std::numeric_limits<double>::infinity())
                           : std::atan(double(H) / double(nDen));
    }
    // Degrees with pi taken as 3.14, then 0 .. 90 degrees spread over the columns.
    const double a = dTheta * 57.324840764331206 * double(W - 1) * 0.011111111111111112;
    return int(a);
}

namespace {
// The least i in 0 .. nCount - 1 for which the walk (i * nNum) div nDen, as CLineWalk takes it,
// is v; -1 when there is none.
int FirstStepAt(std::int64_t v, std::int64_t nNum, std::int64_t nDen, int nCount)
{
    if (nDen <= 0 || nNum == 0)
        return v == 0 && nCount > 0 ? 0 : -1;
    const std::int64_t i = (v * nDen + nNum - 1) / nNum;  // the least i with i * nNum >= v * nDen
    return i < nCount && i * nNum < (v + 1) * nDen ? int(i) : -1;
}
} // namespace

int CornerFanLineOf(int x, int y, int nWidth, int nHeight)
{
    if (x < 0 || y < 0 || x >= nWidth || y >= nHeight)
        return -1;
    // Right-edge line k passes column x at row (k x) div (W - 1); bottom-edge line j passes row y
    // at column (j y) div (H - 1).
    const int k = FirstStepAt(y, x, nWidth - 1, nHeight);
    if (k >= 0)
        return k;
    const int j = FirstStepAt(x, y, nHeight - 1, nWidth);
    return j >= 0 ? nHeight + j : -1;
}

void CTavroDoc::FindCornerLines(int nPlotPane, int nThreshold)
{
    const int W = SourceWidth(), H = SourceHeight();
    if (W == 0 || H == 0)
        return;
    const int nFanPane = nPlotPane + 1;

    // Entry k (0 .. H - 1) belongs to the line to (W - 1, k) on the right edge, entry H + j to the
    // line to (j, H - 1) on the bottom edge. It holds counts, then bar heights, then grey levels.
    const int nEntries = W + H;
    std::unique_ptr<int[]> pAcc(new int[std::size_t(nEntries)]());
    // One byte per pixel, column by column like the panes, so that the passes below walk it in
    // memory order: first dark (1) or light (0), later whether the fan has drawn the pixel.
    const std::size_t nPixels = std::size_t(W) * std::size_t(H);
    std::unique_ptr<unsigned char[]> pMap(new unsigned char[nPixels]);
    const auto at = [H](int x, int y) { return std::size_t(y) + std::size_t(x) * std::size_t(H); };

    const std::int64_t nDarkest = std::abs(std::int64_t(nThreshold));
    for (int x = 0; x < W; ++x) {
        const COLORREF* pColumn = m_pPixels.get() + std::size_t(x) * std::size_t(H);
        unsigned char* pMapColumn = pMap.get() + at(x, 0);
        for (int y = 0; y < H; ++y)
            pMapColumn[y] = (pColumn[y] & 0xFF) <= nDarkest ? 1 : 0;
    }

    // Counting is a sum, so the pixels may be visited in any order: the right-edge lines are
    // taken column by column, where line k is at row (x k) div (W - 1), in memory order.
    for (int x = 0; x < W; ++x) {
        const unsigned char* pMapColumn = pMap.get() + at(x, 0);
        CLineWalk row(x, W - 1);
        for (int k = 0; k < H; ++k, row.Next())
            pAcc[k] += pMapColumn[row.Value()];
    }
    for (int j = 0; j < W; ++j) {
        CLineWalk column(j, H - 1);
        for (int y = 0; y < H; ++y, column.Next())
            pAcc[H + j] += pMap[at(column.Value(), y)];
    }

    // Bar heights: the most dark pixels fill a column.
    int nMax = LargestEntry(pAcc.get(), nEntries);
    if (nMax > 0)
        for (int e = 0; e < nEntries; ++e)
            pAcc[e] = int(std::int64_t(pAcc[e]) * H / nMax);

    for (int k = 0; k < W; ++k) {
        // On a picture more than twice as wide as high some columns get a negative angle, and
        // on one about two thousand times wider some map past the last line: there is no line
        // for them to show, so they stay white, as a column whose line has no dark pixel does.
        const int a = CornerLineChartEntry(k, W, H);
        const int h = a >= 0 && a < nEntries ? pAcc[a] : 0;
        COLORREF* pColumn = PaneColumn(nPlotPane, k);
        std::fill(pColumn, pColumn + (H - h), kChartBackground);
        std::fill(pColumn + (H - h), pColumn + H, kChartBar);
        EchoColumn(nPlotPane, k, 0, H);
    }

    // Grey levels: the line with the most dark pixels is black, one without any white.
    nMax = LargestEntry(pAcc.get(), nEntries);
    if (nMax > 0)
        for (int e = 0; e < nEntries; ++e)
            pAcc[e] = 255 - int(255 * std::int64_t(pAcc[e]) / nMax);

    // The fan: each pixel is drawn once, by the first line that reaches it, right-edge lines
    // from the top row down, then bottom-edge lines from the left column on. So the corner
    // itself always shows the top row's level.
    std::memset(pMap.get(), 0, nPixels);
    for (int k = 0; k < H; ++k) {
        CLineWalk row(k, W - 1);
        for (int x = 0; x < W; ++x, row.Next()) {
            const int y = row.Value();
            if (!pMap[at(x, y)]) {
                pMap[at(x, y)] = 1;
                SetGray(nFanPane, x, y, pAcc[k]);
            }
        }
    }
    for (int j = 0; j < W; ++j) {
        CLineWalk column(j, H - 1);
        for (int y = 0; y < H; ++y, column.Next()) {
            const int x = column.Value();
            if (!pMap[at(x, y)]) {
                pMap[at(x, y)] = 1;
                SetGray(nFanPane, x, y, pAcc[H + j]);
            }
        }
    }
}
