// Lines through the top-left corner. The picture is binarised, and the dark pixels are counted
// on W + H straight lines from the corner: one to every pixel of the right edge (one pixel per
// column) and one to every pixel of the bottom edge (one pixel per row). The counts are shown
// as a bar chart over the angle and as a fan of the lines, darker for more dark pixels.
#include "ops/corner_lines.h"

#include "ops/chart_palette.h"
#include "ops/explain_context.h"
#include "ops/operation_table.h"
#include "platform/pixel_block.h"
#include "res/translate_mark.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace {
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
    // Whether the division leaves no remainder: (i * nNum) / nDen is Value() itself.
    bool IsExact() const { return m_nRest == 0; }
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
// One search: the map of the picture, the accumulator and the steps that fill them and draw
// the two panes.
class CCornerLineSearch
{
public:
    CCornerLineSearch(const CSourceView& src, CPaneOutput& out, int nPlotPane)
        : m_src(src), m_out(out), m_nPlotPane(nPlotPane), m_nFanPane(nPlotPane + 1), m_W(src.Width()),
          m_H(src.Height()),
          // Entry k (0 .. H - 1) belongs to the line to (W - 1, k) on the right edge, entry H + j
          // to the line to (j, H - 1) on the bottom edge. It holds counts, then bar heights, then
          // grey levels.
          m_nEntries(m_W + m_H), m_pAcc(new int[std::size_t(m_nEntries)]()),
          // One byte per pixel, column by column like the panes, so that the passes below walk
          // it in memory order: 1 for a dark pixel, 0 for a light one. Large maps come on huge
          // pages, where the lines' steps across columns cost fewer address translation misses.
          m_pMap(AllocateZeroedBytes(std::size_t(m_W) * std::size_t(m_H)))
    {
        if (!m_pMap)
            throw std::bad_alloc();
    }

    void Run(int nThreshold)
    {
        Binarise(nThreshold);
        CountDarkPixels();
        ScaleEntries(m_H);
        DrawChart();
        InvertToLevels();
        DrawFan();
    }

private:
    unsigned char& At(int x, int y) { return m_pMap[std::size_t(y) + std::size_t(x) * std::size_t(m_H)]; }

    void Binarise(int nThreshold)
    {
        const std::int64_t nDarkest = std::abs(std::int64_t(nThreshold));
        for (int x = 0; x < m_W; ++x) {
            const COLORREF* pColumn = m_src.Column(x);
            unsigned char* pMapColumn = &At(x, 0);
            for (int y = 0; y < m_H; ++y)
                pMapColumn[y] = (pColumn[y] & 0xFF) <= nDarkest ? 1 : 0;
        }
    }

    // Counting is a sum, so the pixels may be visited in any order: the right-edge lines are
    // taken column by column, where line k is at row (x k) div (W - 1), in memory order.
    void CountDarkPixels()
    {
        int* const pAcc = m_pAcc.get();
        for (int x = 0; x < m_W; ++x) {
            const unsigned char* pMapColumn = &At(x, 0);
            CLineWalk row(x, m_W - 1);
            for (int k = 0; k < m_H; ++k, row.Next())
                pAcc[k] += pMapColumn[row.Value()];
        }
        for (int j = 0; j < m_W; ++j) {
            CLineWalk column(j, m_H - 1);
            int nCount = 0;
            for (int y = 0; y < m_H; ++y, column.Next())
                nCount += At(column.Value(), y);
            pAcc[m_H + j] += nCount;
        }
    }

    // Bar heights: the most dark pixels fill a column.
    void ScaleEntries(int nHeight)
    {
        const int nMax = LargestEntry(m_pAcc.get(), m_nEntries);
        if (nMax > 0)
            for (int e = 0; e < m_nEntries; ++e)
                m_pAcc[e] = int(std::int64_t(m_pAcc[e]) * nHeight / nMax);
    }

    void DrawChart()
    {
        for (int k = 0; k < m_W; ++k) {
            // On a picture more than twice as wide as high some columns get a negative angle,
            // and on one about two thousand times wider some map past the last line: there is
            // no line for them to show, so they stay white, as a column whose line has no dark
            // pixel does.
            const int a = CornerLineChartEntry(k, m_W, m_H);
            const int h = a >= 0 && a < m_nEntries ? m_pAcc[a] : 0;
            COLORREF* pColumn = m_out.PaneColumn(m_nPlotPane, k);
            std::fill(pColumn, pColumn + (m_H - h), kChartBackground);
            std::fill(pColumn + (m_H - h), pColumn + m_H, kChartBar);
            m_out.EchoColumn(m_nPlotPane, k, 0, m_H);
        }
    }

    // Grey levels: the line with the most dark pixels is black, one without any white.
    void InvertToLevels()
    {
        const int nMax = LargestEntry(m_pAcc.get(), m_nEntries);
        if (nMax > 0)
            for (int e = 0; e < m_nEntries; ++e)
                m_pAcc[e] = 255 - int(255 * std::int64_t(m_pAcc[e]) / nMax);
    }

    // The fan: each pixel is drawn once, by the first line that reaches it, right-edge lines
    // from the top row down, then bottom-edge lines from the left column on. So the corner
    // itself always shows the top row's level.
    // Which line is first needs no record of what is drawn. In column x the right-edge lines
    // sit at rows (x k) div (W - 1), which never fall as k grows and rise by at most one at a
    // time: line k is the first at its row exactly when line k - 1 is one row above it, and
    // together they cover rows 0 .. R(x) = (x (H - 1)) div (W - 1) and no other. Along row y the
    // bottom-edge lines do the same over the columns. So bottom-edge line j is the first at
    // (x, y) when y lies below R(x) and line j - 1 is a column to the left there.
    void DrawFan()
    {
        if (m_out.IsWatched())
            DrawRightEdgeLines();
        else
            DrawRightEdgeLinesByColumn();
        DrawBottomEdgeLines();
    }

    void DrawRightEdgeLines()
    {
        for (int k = 0; k < m_H; ++k) {
            CLineWalk row(k, m_W - 1), above(std::max(k - 1, 0), m_W - 1);
            for (int x = 0; x < m_W; ++x, row.Next(), above.Next())
                if (k == 0 || row.Value() != above.Value())
                    m_out.SetGray(m_nFanPane, x, row.Value(), m_pAcc[k]);
        }
    }

    // The same pixels with the same levels, written down each column in memory order instead
    // of along the lines, for when no one watches the order. Row y of column x is reached first
    // by the smallest k with (x k) div (W - 1) = y, which is (y (W - 1)) / x rounded up; only
    // the corner is on column 0, first reached by line 0.
    void DrawRightEdgeLinesByColumn()
    {
        CLineWalk lastRow(m_H - 1, m_W - 1);
        for (int x = 0; x < m_W; ++x, lastRow.Next()) {
            COLORREF* pColumn = m_out.PaneColumn(m_nFanPane, x);
            if (x == 0) {
                pColumn[0] = GrayColor(m_pAcc[0]);
                continue;
            }
            CLineWalk line(m_W - 1, x);
            for (int y = 0; y <= lastRow.Value(); ++y, line.Next())
                pColumn[y] = GrayColor(m_pAcc[line.Value() + (line.IsExact() ? 0 : 1)]);
        }
    }

    void DrawBottomEdgeLines()
    {
        std::unique_ptr<int[]> pLastRow(new int[std::size_t(m_W)]);
        CLineWalk lastRow(m_H - 1, m_W - 1);
        for (int x = 0; x < m_W; ++x, lastRow.Next())
            pLastRow[x] = lastRow.Value();
        for (int j = 0; j < m_W; ++j) {
            CLineWalk column(j, m_H - 1), left(std::max(j - 1, 0), m_H - 1);
            for (int y = 0; y < m_H; ++y, column.Next(), left.Next()) {
                const int x = column.Value();
                if (y > pLastRow[x] && (j == 0 || x != left.Value()))
                    m_out.SetGray(m_nFanPane, x, y, m_pAcc[m_H + j]);
            }
        }
    }

    const CSourceView& m_src;
    CPaneOutput& m_out;
    const int m_nPlotPane, m_nFanPane, m_W, m_H, m_nEntries;
    std::unique_ptr<int[]> m_pAcc;
    CByteBlock m_pMap;
};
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

void ops::FindCornerLines(const CSourceView& src, CPaneOutput& out, int nPlotPane, int nThreshold)
{
    if (src.Width() == 0 || src.Height() == 0)
        return;
    CCornerLineSearch(src, out, nPlotPane).Run(nThreshold);
}

// --- Explanation and table entry ---------------------------------------------------------------

// Entry k < H is the line to (W - 1, k), entry H + j the line to (j, H - 1); the counts of dark
// pixels on every line decide the bar heights.
namespace {
// The line search's integer step: point i of a line that rises nNum over nDen.
std::int64_t LineStep(std::int64_t i, std::int64_t nNum, std::int64_t nDen)
{
    return nDen > 0 ? i * nNum / nDen : 0;
}

// The dark pixels of every line from the top-left corner, counted as the search counts them.
struct CLineCounts {
    std::int64_t nDarkest = 0;
    std::vector<std::int64_t> counts;  // per line, right-edge lines first
    std::int64_t nMax = 0;
    // The chart's bar height of line e.
    std::int64_t Height(int e, int H) const { return nMax > 0 ? counts[std::size_t(e)] * H / nMax : counts[std::size_t(e)]; }
};

CLineCounts CountLines(const CExplainContext& e)
{
    const int W = e.Width(), H = e.Height();
    CLineCounts lines;
    lines.nDarkest = std::abs(std::int64_t(e.IntArg(1)));
    lines.counts.assign(std::size_t(W + H), 0);
    std::vector<unsigned char> dark(std::size_t(W) * std::size_t(H));
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y)
            dark[std::size_t(y) + std::size_t(x) * std::size_t(H)] = e.Level(x, y) <= lines.nDarkest ? 1 : 0;
    for (int x = 0; x < W; ++x)
        for (int k = 0; k < H; ++k)
            lines.counts[std::size_t(k)] += dark[std::size_t(LineStep(x, k, W - 1)) + std::size_t(x) * std::size_t(H)];
    for (int j = 0; j < W; ++j)
        for (int y = 0; y < H; ++y)
            lines.counts[std::size_t(H + j)] += dark[std::size_t(y) + std::size_t(LineStep(y, j, H - 1)) * std::size_t(H)];
    lines.nMax = *std::max_element(lines.counts.begin(), lines.counts.end());
    return lines;
}

QString LineText(const CExplainContext& e, int nLine)
{
    const int W = e.Width(), H = e.Height();
    return nLine < H ? ExplainTr(QT_TRANSLATE_NOOP("Tavro", "从左上角到右边 (%1, %2) 的直线")).arg(W - 1).arg(nLine)
                     : ExplainTr(QT_TRANSLATE_NOOP("Tavro", "从左上角到下边 (%1, %2) 的直线")).arg(nLine - H).arg(H - 1);
}

// The chart: the column's angle, its accumulator and the bar's height.
void ExplainLineChart(CExplainContext& e, const CLineCounts& lines)
{
    const int W = e.Width(), H = e.Height();
    const int nEntries = W + H;
    const int k = e.X();
    const int a = CornerLineChartEntry(k, W, H);
    const std::int64_t idx = W > 1 ? std::int64_t(k) * (W + H - 1) / (W - 1) : 0;
    // The angle as the chart takes it, written out; the entry is the chart's own.
    const double dTheta = idx < H ? std::atan(double(idx) / double(W)) : std::atan(double(H) / double(idx + H - W));
    const double dDegrees = dTheta * 57.324840764331206;
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "第 %1 列：直线序号 %1 × (W + H − 1) / (W − 1) = %2（整数除法）")).arg(k).arg(idx));
    e.Step((idx < H ? ExplainTr(QT_TRANSLATE_NOOP("Tavro", "角度 θ = atan(%1 / W) = %2°（π 取 3.14）"))
                    : ExplainTr(QT_TRANSLATE_NOOP("Tavro", "角度 θ = atan(H / (%1 + H − W)) = %2°（π 取 3.14）")))
               .arg(idx)
               .arg(ReadableNumber(dDegrees)));
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "0° 到 90° 分布在各列上：θ × (W − 1) / 90 = %1，取整：第 %2 个累加器"))
               .arg(TruncatedNumber(dDegrees * double(W - 1) * 0.011111111111111112))
               .arg(a));
    std::int64_t h = 0;
    if (a >= 0 && a < nEntries) {
        h = lines.Height(a, H);
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "第 %1 个累加器：%2，上面有 %3 个暗像素")).arg(a).arg(LineText(e, a)).arg(lines.counts[std::size_t(a)]));
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "柱高 = %1 × H / %2 = %1 × %3 / %2 = %4")).arg(lines.counts[std::size_t(a)]).arg(lines.nMax).arg(H).arg(h));
    } else {
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "没有这条直线：柱高 0")));
    }
    ExplainChartRow(e, e.Y(), h, H);
}

// The line of the fan a pixel lies on: the first that reaches it draws it, right-edge lines
// from the top row down, then bottom-edge lines from the left column on; -1 for none.
int FanLineAt(const CExplainContext& e, std::int64_t x, std::int64_t y)
{
    const int W = e.Width(), H = e.Height();
    if (x == 0 || W == 1) {
        if (y == 0)
            return 0;
    } else {
        const std::int64_t k = (y * (W - 1) + x - 1) / x;
        if (k < H && LineStep(x, k, W - 1) == y)
            return int(k);
    }
    if (y == 0 || H == 1) {
        if (x == 0)
            return H;
    } else {
        const std::int64_t j = (x * (H - 1) + y - 1) / y;
        if (j < W && LineStep(y, j, H - 1) == x)
            return int(H + j);
    }
    return -1;
}

// The fan: the line the pixel lies on, its count, and the level that count gives.
void ExplainLineFan(CExplainContext& e, const CLineCounts& lines)
{
    const int W = e.Width(), H = e.Height();
    const int nLine = FanLineAt(e, e.X(), e.Y());
    if (nLine < 0) {
        e.NotWritten(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "没有直线经过这个像素：它不被写入")));
        return;
    }
    std::int64_t nMaxHeight = 0;
    for (int i = 0; i < W + H; ++i)
        nMaxHeight = std::max(nMaxHeight, lines.Height(i, H));
    const std::int64_t h = lines.Height(nLine, H);
    const int v = nMaxHeight > 0 ? 255 - int(255 * h / nMaxHeight) : int(h);
    e.Explanation().aptSource = {nLine < H ? QPoint(W - 1, nLine) : QPoint(nLine - H, H - 1)};
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "此像素在%1上，它是第一条经过这里的直线")).arg(LineText(e, nLine)));
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "这条直线上有 %1 个暗像素：柱高 %1 × %2 / %3 = %4")).arg(lines.counts[std::size_t(nLine)]).arg(H).arg(lines.nMax).arg(h));
    if (nMaxHeight > 0)
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "灰度 = 255 − 255 × %1 / %2（最高的柱）= %3")).arg(h).arg(nMaxHeight).arg(v));
    else
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "没有暗像素：灰度为柱高 %1")).arg(h));
    e.Result(GrayColor(v), GrayResult(v));
}

void ExplainLines(CExplainContext& e)
{
    const CLineCounts lines = CountLines(e);
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "暗像素：原图灰度 ≤ |T| = %1；%2 条直线中暗像素最多的有 %3 个"))
               .arg(lines.nDarkest)
               .arg(lines.counts.size())
               .arg(lines.nMax));
    if (e.Pane() == e.IntArg(0))
        ExplainLineChart(e, lines);
    else
        ExplainLineFan(e, lines);
}

// The fan is drawn line by line from the top-left corner; the chart column by column.
bool FanLine(int nPane, int x, int y, int nWidth, int nHeight, const double* a, int& nLine, QPoint& ptFrom,
             QPoint& ptTo)
{
    if (nPane != int(a[0]) + 1)
        return false;
    nLine = CornerFanLineOf(x, y, nWidth, nHeight);
    ptFrom = QPoint(0, 0);
    ptTo = nLine < nHeight ? QPoint(nWidth - 1, nLine) : QPoint(nLine - nHeight, nHeight - 1);
    return true;
}

// The chart and the fan sum whole lines: no window. The map takes a byte a pixel.
const COperationDesc kFindCornerLines{
    EWorker::FindCornerLines, "FindCornerLines", {"plot pane", "T"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) {
        ops::FindCornerLines(src, out, int(a[0]), int(a[1]));
    },
    nullptr, 1, ExplainLines, FanLine};
TAVRO_OPERATION(kFindCornerLines);
} // namespace
