/*
 * Spreads the grey levels of a picture according to how many pixels lie at or below each one. The
 * counts become a table of 256 new levels, the table becomes colours, and every pixel is then a
 * single lookup. The whole-picture call counts the levels itself, while the column-range call is
 * given them. The explanation repeats the same integer formula for one pixel.
 */
#include "ops/equalize.h"

#include "ops/explain_context.h"
#include "ops/operation_table.h"
#include "ops/output_columns.h"
#include "res/translate_mark.h"

#include <algorithm>

std::array<int, 256> EqualizedLevels(const CLevelCounts64& counts)
{
    std::int64_t nTotal = 0;
    for (std::int64_t n : counts)
        nTotal += n;
    std::array<int, 256> levels{};
    if (nTotal == 0)
        return levels;  // no picture: nothing is ever looked up
    std::int64_t nBelow = 0;
    for (int k = 0; k < 256; ++k) {
        // Level k is added before its own result is worked out, so the count includes the pixels
        // of level k itself.
        nBelow += counts[k];
        // This is 255 c / N rounded to nearest, in integers alone. With N = 4 and c = 1 it is 514
        // div 8 = 64, for 63.75; with c = N it is 255, never more.
        levels[k] = int((510 * nBelow + nTotal) / (2 * nTotal));
    }
    return levels;
}

void EqualizeHistogram(const CGreyView& src, CPaneColumns& out)
{
    // The counts cover the whole picture even when only some columns are painted; ranges painted
    // from different counts would not match at their seams.
    EqualizeHistogramColumns(src, CountGreyLevels(src), out, 0, src.nWidth);
}

void EqualizeHistogramColumns(const CGreyView& src, const CLevelCounts64& counts, CPaneColumns& out, int x0, int x1)
{
    const int H = src.nHeight;
    const std::array<int, 256> levels = EqualizedLevels(counts);
    std::array<COLORREF, 256> colors{};
    for (int L = 0; L < 256; ++L)
        colors[L] = GrayColor(levels[L]);
    // The range is cut to the picture, so an x0 below 0 or an x1 past the width does no harm.
    for (int x = std::max(x0, 0); x < std::min(x1, src.nWidth); ++x) {
        const COLORREF* pSrc = src.Column(x);
        COLORREF* pDst = out.Column(x);
        for (int y = 0; y < H; ++y)
            pDst[y] = colors[pSrc[y] & 0xFF];
        out.Written(x, 0, H);
    }
}

// --- Explanation and table entry ---------------------------------------------------------------

namespace {
void ExplainEqualize(CExplainContext& e)
{
    e.SetGrid(e.X(), e.Y(), 1, 1, 0, 0);
    const CLevelCounts64 counts = CountGreyLevels(GreyViewOf(e.Source()));
    std::int64_t nTotal = 0, nBelow = 0;
    const int L = e.Level(e.X(), e.Y());
    // One pass gives both the total and the count up to L. The asked pixel is itself counted, so
    // the total below is at least 1 and can be divided by.
    for (int k = 0; k < 256; ++k) {
        nTotal += counts[k];
        if (k <= L)
            nBelow += counts[k];
    }
    const int s = int((510 * nBelow + nTotal) / (2 * nTotal));
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "原图灰度 L = %1")).arg(L));
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "像素总数 N = %1；灰度 ≤ %2 的像素 c = %3")).arg(nTotal).arg(L).arg(nBelow));
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "s = (510 × c + N) div (2N) = (510 × %1 + %2) div %3 = %4"))
               .arg(nBelow)
               .arg(nTotal)
               .arg(2 * nTotal)
               .arg(s));
    e.Result(GrayColor(s), GrayResult(s));
}

QRect EqualizedPixel(int x, int y, const double*)
{
    return QRect(x, y, 1, 1);
}

const COperationDesc kEqualizeHistogram{
    EWorker::EqualizeHistogram, "EqualizeHistogram", {"pane"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) {
        COutputColumns pane(out, int(a[0]));
        EqualizeHistogram(GreyViewOf(src), pane);
    },
    EqualizedPixel, 0, ExplainEqualize, nullptr, nullptr, nullptr, [](const double*) { return 0; },
    [](const CSourceView& src, CPaneOutput& out, const double* a, const CLevelCounts64& counts, int x0, int x1) {
        COutputColumns pane(out, int(a[0]));
        EqualizeHistogramColumns(GreyViewOf(src), counts, pane, x0, x1);
    }};
TAVRO_OPERATION(kEqualizeHistogram);
} // namespace
