/*
 * Turns a picture's 256 level counts into one threshold T* and draws a pane from it: the split
 * picture, the variance chart or the histogram chart. The counts go through OtsuThreshold, whose
 * result supplies both the level to split at and the curve to plot. The whole-picture run, the
 * column-range run, the explanation and the caption all call that same function, so they agree on
 * T*. No state is kept between calls; the table entry at the end connects these functions to the
 * program.
 */
#include "ops/otsu.h"

#include "ops/explain_context.h"
#include "ops/operation_table.h"
#include "ops/output_columns.h"
#include "res/translate_mark.h"

#include <algorithm>

#if defined(__FAST_MATH__)
#error "The variances must round every operation: build without -ffast-math."
#endif

// One pass over T moves level T from the upper class to the lower, so the upper class is what is
// left of the totals. For example, 3 pixels at level 10 and 1 at 200 give, at T = 10, w0 = 3, m0 =
// 30, w1 = 1, m1 = 200, hence 3 x 1 x (10 - 200)^2 = 108300. T = 11 to 199 tie with it, and 10 is
// kept.
COtsuResult OtsuThreshold(const CLevelCounts64& counts)
{
    std::int64_t nTotal = 0, nLevelSum = 0;
    for (int k = 0; k < 256; ++k) {
        nTotal += counts[k];
        nLevelSum += k * counts[k];
    }
    COtsuResult result;
    std::int64_t w0 = 0, m0 = 0;
    for (int T = 0; T < 256; ++T) {
        w0 += counts[T];
        m0 += T * counts[T];
        const std::int64_t w1 = nTotal - w0, m1 = nLevelSum - m0;
        double dVariance = 0.0;
        // An empty class has no mean, and dividing by its count would give NaN. Its variance stays
        // 0, so a picture of a single level, or with no pixels, ends with T* = 0 and a maximum of
        // 0.
        if (w0 != 0 && w1 != 0) {
            const double d = double(m0) / double(w0) - double(m1) / double(w1);
            // The counts are multiplied as doubles, so their product cannot overflow a 64-bit
            // integer.
            dVariance = (double(w0) * double(w1)) * (d * d);
        }
        result.adVariance[T] = dVariance;
        if (dVariance > result.dMaxVariance) {  // strictly larger: the least T keeps a tie
            result.dMaxVariance = dVariance;
            result.nThreshold = T;
        }
    }
    return result;
}

CLevelHeights VarianceHeights(const COtsuResult& otsu, int nHeight)
{
    CLevelHeights heights{};
    // Without this test a flat picture would divide 0 by 0 and convert NaN to int.
    if (otsu.dMaxVariance > 0.0)
        for (int L = 0; L < 256; ++L)
            heights[L] = int((otsu.adVariance[L] * double(nHeight)) / otsu.dMaxVariance);
    return heights;
}

void OtsuPane(const CGreyView& src, EOtsuPane kind, CPaneColumns& out)
{
    OtsuPaneColumns(src, kind, CountGreyLevels(src), out, 0, src.nWidth);
}

// The counts must cover the whole picture even when the range is narrow: each range derives T*
// from them again, and counts of its own columns alone could give neighbouring ranges different
// thresholds.
void OtsuPaneColumns(const CGreyView& src, EOtsuPane kind, const CLevelCounts64& counts, CPaneColumns& out, int x0,
                     int x1)
{
    const int W = src.nWidth, H = src.nHeight;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, W);
    const COtsuResult otsu = OtsuThreshold(counts);
    switch (kind) {
    case EOtsuPane::Split:
        for (int x = x0; x < x1; ++x) {
            const COLORREF* pSrc = src.Column(x);
            COLORREF* pDst = out.Column(x);
            for (int y = 0; y < H; ++y)
                pDst[y] = GrayColor(int(pSrc[y] & 0xFF) > otsu.nThreshold ? 255 : 0);
            out.Written(x, 0, H);
        }
        break;
    case EOtsuPane::Variance:
        // The chart is given the full width along with the range, because a column's level depends
        // on its place in the whole picture.
        DrawLevelChart(VarianceHeights(otsu, H), W, H, out, otsu.nThreshold, x0, x1);
        break;
    case EOtsuPane::Histogram:
        DrawLevelChart(HistogramHeights(counts, H), W, H, out, otsu.nThreshold, x0, x1);
        break;
    }
}

// --- Explanations, captions and table entry ----------------------------------------------------

namespace {
// Recomputes the result from the source with the functions the run uses, then follows the branch
// that produced this one pixel.
void ExplainOtsu(CExplainContext& e)
{
    const EOtsuPane kind = EOtsuPane(e.IntArg(1));
    const int W = e.Width(), H = e.Height(), x = e.X(), y = e.Y();
    const CLevelCounts64 counts = CountGreyLevels(GreyViewOf(e.Source()));
    const COtsuResult otsu = OtsuThreshold(counts);
    const int T = otsu.nThreshold;
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "对 T = 0…255：σ(T) = (w0 × w1) × (m0/w0 − m1/w1)²，一类为灰度 ≤ T 的像素")));
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "最大的 σ 在 T* = %1：σ(T*) = %2（取最大者中最小的 T）"))
               .arg(T)
               .arg(ExactNumber(otsu.dMaxVariance)));
    if (kind == EOtsuPane::Split) {
        e.SetGrid(x, y, 1, 1, 0, 0);
        const int g = e.Level(x, y);
        const int v = g > T ? 255 : 0;
        e.Step(g > T ? ExplainTr(QT_TRANSLATE_NOOP("Tavro", "原图灰度 %1 > T* = %2：白")).arg(g).arg(T)
                     : ExplainTr(QT_TRANSLATE_NOOP("Tavro", "原图灰度 %1 ≤ T* = %2：黑")).arg(g).arg(T));
        e.Result(GrayColor(v), GrayResult(v));
        return;
    }
    const int L = ChartLevel(x, W);
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "第 %1 列表示灰度 255 × %1 / (W − 1) = %2（取整）")).arg(x).arg(L));
    // A T* column is red over its full height, so neither the bar height nor the row matters here.
    if (L == T) {
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "这一列的灰度就是 T*：整列画成红色")));
        e.Result(kChartMark, ExplainTr(QT_TRANSLATE_NOOP("Tavro", "写入红色 %1")).arg(ColorText(kChartMark)));
        return;
    }
    int h = 0;
    if (kind == EOtsuPane::Variance) {
        h = VarianceHeights(otsu, H)[L];
        e.Step(otsu.dMaxVariance > 0.0
                   ? ExplainTr(QT_TRANSLATE_NOOP("Tavro", "σ(%1) = %2：柱高 = σ × H / σ(T*) = %2 × %3 / %4，取整 %5"))
                         .arg(L)
                         .arg(ExactNumber(otsu.adVariance[L]))
                         .arg(H)
                         .arg(ExactNumber(otsu.dMaxVariance))
                         .arg(h)
                   : ExplainTr(QT_TRANSLATE_NOOP("Tavro", "所有 σ 都是 0：柱高 0")));
    } else {
        const std::int64_t nPeak = *std::max_element(counts.begin(), counts.end());
        h = HistogramHeights(counts, H)[L];
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "最多的灰度有 %1 个：柱高 = %2 × %3 / %1 = %4")).arg(nPeak).arg(counts[L]).arg(H).arg(h));
    }
    ExplainChartRow(e, y, h, H);
}

// The caption's T*.
QString ThresholdText(const CSourceView& src, const double*)
{
    return QString::number(OtsuThreshold(CountGreyLevels(GreyViewOf(src))).nThreshold);
}

QRect OtsuWindow(int x, int y, const double* a)
{
    // The split reads its own pixel (and the histogram); the charts the whole picture.
    return EOtsuPane(int(a[1])) == EOtsuPane::Split ? QRect(x, y, 1, 1) : QRect();
}

// With no plain column function, a run by ranges needs the counts of pane 0 first and hands them
// to the last function; a whole run counts for itself.
const COperationDesc kOtsu{
    EWorker::Otsu, "Otsu", {"pane", "kind"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) {
        COutputColumns pane(out, int(a[0]));
        OtsuPane(GreyViewOf(src), EOtsuPane(int(a[1])), pane);
    },
    OtsuWindow, 0, ExplainOtsu, nullptr, ThresholdText, nullptr, [](const double*) { return 0; },
    [](const CSourceView& src, CPaneOutput& out, const double* a, const CLevelCounts64& counts, int x0, int x1) {
        COutputColumns pane(out, int(a[0]));
        OtsuPaneColumns(GreyViewOf(src), EOtsuPane(int(a[1])), counts, pane, x0, x1);
    }};
// The table stores the entry's address, so kOtsu must live as long as the program.
TAVRO_OPERATION(kOtsu);
} // namespace
