// Histogram plot and grey-level stretches. Every pass runs column by column, each column from
// the top; result columns are written straight into the pane and echoed column by column.
//
// Pixels are read straight from column-major storage (the pixel buffer for pane 0, the pane's
// bitmap otherwise) instead of through GetGray, which would test the pane on every pixel. The
// per-level results are worked out once into 256-entry tables, so each pixel costs one lookup.
#include "ops/histogram.h"

#include "ops/chart_palette.h"
#include "ops/explain_context.h"
#include "ops/operation_table.h"
#include "res/translate_mark.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {
using CLevelColors = std::array<COLORREF, 256>;

// Pane 1 gets colour colors[L] for every pixel of level L in pane 0, in columns x0 .. x1-1.
void WriteMappedSource(const CSourceView& src, CPaneOutput& out, int x0, int x1, int H, const CLevelColors& colors)
{
    for (int x = x0; x < x1; ++x) {
        const COLORREF* pSrcColumn = src.Column(x);
        COLORREF* pDstColumn = out.PaneColumn(1, x);
        for (int y = 0; y < H; ++y)
            pDstColumn[y] = colors[pSrcColumn[y] & 0xFF];
        out.EchoColumn(1, x, 0, H);
    }
}

std::int64_t PeakCount(const CLevelCounts64& counts)
{
    return *std::max_element(counts.begin(), counts.end());
}
} // namespace

void ops::PlotHistogram(const CSourceView& src, CPaneOutput& out, int nSrcPane)
{
    PlotHistogramColumns(src, out, nSrcPane, CountPaneLevels(src, nSrcPane, 0, src.Width()), 0, src.Width());
}

void ops::PlotHistogramColumns(const CSourceView& src, CPaneOutput& out, int nSrcPane, const CLevelCounts64& counts,
                               int x0, int x1)
{
    const int W = src.Width(), H = src.Height();
    const int nDstPane = nSrcPane + 2;

    // Without a picture there is no peak and no column to draw. count * H is formed in 64
    // bits: a uniform picture of 1300 x 1300 already passes 2^31.
    const std::int64_t nPeak = PeakCount(counts);
    std::array<int, 256> heights{};
    if (nPeak > 0)
        for (int L = 0; L < 256; ++L)
            heights[L] = int(counts[L] * H / nPeak);

    // Column x shows level 255 x / (W - 1) (in 64 bits, so that a very wide picture does not
    // overflow it). A picture one column wide has no spread to divide: its one column shows
    // level 0, as the first column of every wider chart does.
    for (int x = std::max(x0, 0); x < std::min(x1, W); ++x) {
        const int L = W > 1 ? int(std::int64_t(255) * x / (W - 1)) : 0;
        const int nTop = H - heights[L];
        COLORREF* pColumn = out.PaneColumn(nDstPane, x);
        std::fill(pColumn, pColumn + nTop, kChartBackground);
        std::fill(pColumn + nTop, pColumn + H, kChartBar);
        out.EchoColumn(nDstPane, x, 0, H);
    }
}

void ops::LinearMap(const CSourceView& src, CPaneOutput& out, int nInLow, int nInHigh, int nOutLow, int nOutHigh)
{
    LinearMapColumns(src, out, nInLow, nInHigh, nOutLow, nOutHigh, 0, src.Width());
}

void ops::LinearMapColumns(const CSourceView& src, CPaneOutput& out, int nInLow, int nInHigh, int nOutLow,
                           int nOutHigh, int x0, int x1)
{
    const int H = src.Height();
    CLevelColors colors{};
    for (int L = 0; L < 256; ++L) {
        int v;
        if (L < nInLow)
            v = nOutLow;
        else if (L > nInHigh)
            v = nOutHigh;
        else if (nInHigh == nInLow)
            v = nOutLow;  // an input range of one level: it maps to the low end, not to 0 / 0
        else
            v = nOutLow + (L - nInLow) * (nOutHigh - nOutLow) / (nInHigh - nInLow);
        colors[L] = GrayColor(v);
    }

    WriteMappedSource(src, out, x0, x1, H, colors);
}

void ops::AutoStretch(const CSourceView& src, CPaneOutput& out, int nPercent)
{
    AutoStretchColumns(src, out, nPercent, CountPaneLevels(src, 0, 0, src.Width()), 0, src.Width());
}

void ops::AutoStretchColumns(const CSourceView& src, CPaneOutput& out, int nPercent, const CLevelCounts64& counts,
                             int x0, int x1)
{
    const int H = src.Height();
    // A level qualifies when its count reaches the cut t (count >= t); with no cut t is 0 and
    // every level does. lo and hi are the least and greatest qualifying level that occurs, which
    // the table gives as well as a pass over the pixels would. They stay lo > hi only for an
    // empty picture.
    const std::int64_t t = PeakCount(counts) * nPercent / 100;
    int lo = 255, hi = 0;
    for (int L = 0; L < 256; ++L) {
        if (counts[L] > 0 && counts[L] >= t) {
            lo = std::min(lo, L);
            hi = std::max(hi, L);
        }
    }

    CLevelColors colors{};
    for (int L = 0; L < 256; ++L) {
        int v = L;
        // With one qualifying level there is no range to stretch: the picture is copied as it
        // is rather than forced to black or white.
        if (hi > lo)
            v = std::clamp((L - lo) * 255 / (hi - lo), 0, 255);
        colors[L] = GrayColor(v);
    }

    WriteMappedSource(src, out, std::max(x0, 0), std::min(x1, src.Width()), H, colors);
}

// --- Explanations and table entries ------------------------------------------------------------

namespace {
using CExplainCounts = std::array<std::int64_t, 256>;
using CLevelTable = std::array<int, 256>;

CExplainCounts SourceCounts(const CExplainContext& e)
{
    CExplainCounts counts{};
    for (int x = 0; x < e.Width(); ++x) {
        const COLORREF* p = e.Source().Column(x);
        for (int y = 0; y < e.Height(); ++y)
            ++counts[p[y] & 0xFF];
    }
    return counts;
}

// How the automatic stretch finds its ends: the source's counts, their peak, the cut t and the
// least and greatest level whose count reaches it (lo > hi for none).
struct CStretchEnds {
    CExplainCounts counts;
    std::int64_t nPeak, t;
    int lo, hi;
};

CStretchEnds StretchEnds(const CExplainContext& e, int nPercent)
{
    CStretchEnds ends{SourceCounts(e), 0, 0, 255, 0};
    ends.nPeak = *std::max_element(ends.counts.begin(), ends.counts.end());
    ends.t = ends.nPeak * nPercent / 100;
    for (int L = 0; L < 256; ++L) {
        if (ends.counts[L] > 0 && ends.counts[L] >= ends.t) {
            ends.lo = std::min(ends.lo, L);
            ends.hi = std::max(ends.hi, L);
        }
    }
    return ends;
}

bool IsLevelMap(EWorker worker)
{
    return worker == EWorker::LinearMap || worker == EWorker::AutoStretch;
}

// The level table of a LinearMap or AutoStretch step with arguments a; the lines saying how its
// ends were found go to pSteps when given.
CLevelTable MapTable(const CExplainContext& e, EWorker worker, const double* a, QStringList* pSteps)
{
    CLevelTable out{};
    if (worker == EWorker::LinearMap) {
        const int nInLow = int(a[0]), nInHigh = int(a[1]), nOutLow = int(a[2]), nOutHigh = int(a[3]);
        for (int L = 0; L < 256; ++L) {
            if (L < nInLow)
                out[L] = nOutLow;
            else if (L > nInHigh)
                out[L] = nOutHigh;
            else if (nInHigh == nInLow)
                out[L] = nOutLow;
            else
                out[L] = nOutLow + (L - nInLow) * (nOutHigh - nOutLow) / (nInHigh - nInLow);
        }
        return out;
    }
    const CStretchEnds ends = StretchEnds(e, int(a[0]));
    const int lo = ends.lo, hi = ends.hi;
    for (int L = 0; L < 256; ++L)
        out[L] = hi > lo ? std::clamp((L - lo) * 255 / (hi - lo), 0, 255) : L;
    if (pSteps) {
        pSteps->append(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "原图中像素最多的灰度有 %1 个；门限 t = %1 × %2 / 100 = %3"))
                           .arg(ends.nPeak)
                           .arg(int(a[0]))
                           .arg(ends.t));
        if (lo <= hi)
            pSteps->append(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "像素数 ≥ t 的灰度中，最小 lo = %1（%2 个），最大 hi = %3（%4 个）"))
                               .arg(lo)
                               .arg(ends.counts[lo])
                               .arg(hi)
                               .arg(ends.counts[hi]));
    }
    return out;
}

QString MapLevelText(const CExplainContext& e, EWorker worker, const double* a, int L)
{
    const CLevelTable out = MapTable(e, worker, a, nullptr);
    if (worker == EWorker::LinearMap) {
        const int nInLow = int(a[0]), nInHigh = int(a[1]), nOutLow = int(a[2]), nOutHigh = int(a[3]);
        if (L < nInLow)
            return ExplainTr(QT_TRANSLATE_NOOP("Tavro", "%1 < %2（输入下限）：→ 输出下限 %3")).arg(L).arg(nInLow).arg(out[L]);
        if (L > nInHigh)
            return ExplainTr(QT_TRANSLATE_NOOP("Tavro", "%1 > %2（输入上限）：→ 输出上限 %3")).arg(L).arg(nInHigh).arg(out[L]);
        if (nInHigh == nInLow)
            return ExplainTr(QT_TRANSLATE_NOOP("Tavro", "输入范围只有一个灰度：→ 输出下限 %1")).arg(out[L]);
        return ExplainTr(QT_TRANSLATE_NOOP("Tavro", "%1 + (%2 − %3) × (%4 − %1) / (%5 − %3) = %6（整数除法）"))
            .arg(nOutLow)
            .arg(L)
            .arg(nInLow)
            .arg(nOutHigh)
            .arg(nInHigh)
            .arg(out[L]);
    }
    const CStretchEnds ends = StretchEnds(e, int(a[0]));
    const int lo = ends.lo, hi = ends.hi;
    if (hi > lo)
        return ExplainTr(QT_TRANSLATE_NOOP("Tavro", "(%1 − %2) × 255 / (%3 − %2) = %4，限于 0..255：%5"))
            .arg(L)
            .arg(lo)
            .arg(hi)
            .arg((L - lo) * 255 / (hi - lo))
            .arg(out[L]);
    return ExplainTr(QT_TRANSLATE_NOOP("Tavro", "只有一个灰度够数，没有可拉伸的范围：保持 %1")).arg(out[L]);
}

void ExplainLevelMap(CExplainContext& e)
{
    const EWorker worker = e.ThisStep().worker;
    e.SetGrid(e.X(), e.Y(), 1, 1, 0, 0);
    const int L = e.Level(e.X(), e.Y());
    QStringList how;
    const CLevelTable out = MapTable(e, worker, e.Args(), &how);
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "原图灰度 L = %1")).arg(L));
    for (const QString& str : how)
        e.Step(str);
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "灰度表 %1 → %2：%3")).arg(L).arg(out[L]).arg(MapLevelText(e, worker, e.Args(), L)));
    e.Result(GrayColor(out[L]), GrayResult(out[L]));
}

void ExplainChart(CExplainContext& e)
{
    const int W = e.Width(), H = e.Height();
    const int nSrc = e.IntArg(0);
    const int x = e.X(), y = e.Y();
    const int L = W > 1 ? int(std::int64_t(255) * x / (W - 1)) : 0;
    CExplainCounts counts{};
    QString strFrom;
    if (nSrc == 0) {
        counts = SourceCounts(e);
    } else {
        // A chart of a pane the same command mapped from the source: its counts follow from the
        // source's counts through the level table, whatever has been written into the pane since.
        int nMap = -1;
        for (int s = 0; s < e.StepIndex(); ++s)
            for (int nPane : e.Command().aStep[s].anPane)
                if (nPane == nSrc && IsLevelMap(e.Command().aStep[s].worker))
                    nMap = s;
        if (nMap >= 0) {
            const CLevelTable out = MapTable(e, e.Command().aStep[nMap].worker, e.StepArgs(nMap), nullptr);
            const CExplainCounts source = SourceCounts(e);
            QStringList from;
            for (int M = 0; M < 256; ++M) {
                counts[std::size_t(out[M])] += source[M];
                if (out[M] == L && source[M] > 0)
                    from.append(QStringLiteral("%1 (%2)").arg(M).arg(source[M]));
            }
            strFrom = from.isEmpty() ? ExplainTr(QT_TRANSLATE_NOOP("Tavro", "没有原图灰度映射到它"))
                                     : ExplainTr(QT_TRANSLATE_NOOP("Tavro", "由原图灰度（个数）%1 映射而来")).arg(from.join(QStringLiteral(", ")));
        } else {
            for (int i = 0; i < W; ++i)
                for (int j = 0; j < H; ++j)
                    ++counts[std::size_t(e.Source().GetGray(i, j, nSrc))];
        }
    }
    const std::int64_t nPeak = *std::max_element(counts.begin(), counts.end());
    const std::int64_t h = nPeak > 0 ? counts[L] * H / nPeak : counts[L];
    if (W > 1)
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "第 %1 列表示灰度 255 × %1 / (W − 1) = %2（取整）")).arg(x).arg(L));
    else
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "图只有 1 列：255 × x / (W − 1) 没有定义，这一列由本程序约定表示灰度 0")));
    const QString strCount = (strFrom.isEmpty() ? ExplainTr(QT_TRANSLATE_NOOP("Tavro", "窗格 %1 中灰度 %2 的像素有 %3 个"))
                                                : ExplainTr(QT_TRANSLATE_NOOP("Tavro", "窗格 %1 中灰度 %2 的像素有 %3 个：%4")))
                                 .arg(nSrc)
                                 .arg(L)
                                 .arg(counts[L]);
    e.Step(strFrom.isEmpty() ? strCount : strCount.arg(strFrom));
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "最多的灰度有 %1 个：柱高 = %2 × %3 / %1 = %4")).arg(nPeak).arg(counts[L]).arg(H).arg(h));
    ExplainChartRow(e, y, h, H);
}

QRect SinglePixel(int x, int y, const double*)
{
    return QRect(x, y, 1, 1);
}

// A chart column counts the whole picture: no window.
const COperationDesc kPlotHistogram{
    EWorker::PlotHistogram, "PlotHistogram", {"source pane"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) { ops::PlotHistogram(src, out, int(a[0])); },
    nullptr, 0, ExplainChart, nullptr, nullptr, nullptr, [](const double* a) { return int(a[0]); },
    [](const CSourceView& src, CPaneOutput& out, const double* a, const CLevelCounts64& counts, int x0, int x1) {
        ops::PlotHistogramColumns(src, out, int(a[0]), counts, x0, x1);
    }};
const COperationDesc kLinearMap{
    EWorker::LinearMap, "LinearMap", {"in low", "in high", "out low", "out high"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) {
        ops::LinearMap(src, out, int(a[0]), int(a[1]), int(a[2]), int(a[3]));
    },
    SinglePixel, 0, ExplainLevelMap, nullptr, nullptr,
    [](const CSourceView& src, CPaneOutput& out, const double* a, int x0, int x1) {
        ops::LinearMapColumns(src, out, int(a[0]), int(a[1]), int(a[2]), int(a[3]), x0, x1);
    }};
const COperationDesc kAutoStretch{
    EWorker::AutoStretch, "AutoStretch", {"p"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) { ops::AutoStretch(src, out, int(a[0])); },
    SinglePixel, 0, ExplainLevelMap, nullptr, nullptr, nullptr, [](const double*) { return 0; },
    [](const CSourceView& src, CPaneOutput& out, const double* a, const CLevelCounts64& counts, int x0, int x1) {
        ops::AutoStretchColumns(src, out, int(a[0]), counts, x0, x1);
    }};
TAVRO_OPERATION(kPlotHistogram);
TAVRO_OPERATION(kLinearMap);
TAVRO_OPERATION(kAutoStretch);
} // namespace
