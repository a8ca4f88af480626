// Point operations: grey conversion, pseudo-colour and the threshold split. Each visits every
// pixel once, column by column, each column from the top.
#include "ops/point_ops.h"

#include "ops/column_kernels.h"
#include "ops/explain_context.h"
#include "ops/operation_table.h"
#include "res/translate_mark.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {
// Colour of level L on the blue - cyan - green - yellow - red scale. The falling components
// are 255 (64 - L) / 63 truncated toward zero, minus one, kept as a byte: exactly the ramp
// students compare against, including its uneven steps.
COLORREF PseudoColorOf(int L)
{
    // Green climbs from 0 at L = 0 to 255 * 63 / 63 = 255 at L = 63, so cyan is reached just
    // before the next branch starts.
    if (L < 64)
        return RGB(0, 255 * L / 63, 255);
    // The dividend is zero or negative here, and the byte cast wraps the result into range: L = 64
    // gives 0 - 1 = -1, stored as 255; L = 65 gives -4 - 1 = -5, stored as 251; L = 127 gives -255
    // - 1 = -256, stored as 0. Dropping the cast or the minus one would change these colours.
    if (L < 128)
        return RGB(0, 255, std::uint8_t(255 * (64 - L) / 63 - 1));
    if (L < 192)
        return RGB(255 * (L - 128) / 63, 255, 0);
    // The same wrapped ramp as for blue, now on green: L = 192 gives 255, still yellow, and L =
    // 255 gives 0, pure red.
    return RGB(255, std::uint8_t(255 * (192 - L) / 63 - 1), 0);
}

// The table is filled on the first call and only read afterwards. Initialisation of a local static
// is synchronised by the language, so calls from several threads can share it.
const std::array<COLORREF, 256>& PseudoColorTable()
{
    static const std::array<COLORREF, 256> s_table = [] {
        std::array<COLORREF, 256> table{};
        for (int L = 0; L < 256; ++L)
            table[L] = PseudoColorOf(L);
        return table;
    }();
    return s_table;
}

// The operations below compute a pixel from the single cell at the same coordinates, whatever
// their arguments are, so the parameter array is ignored.
QRect SinglePixel(int x, int y, const double*)
{
    return QRect(x, y, 1, 1);
}
} // namespace

void ops::ConvertToGray(const CSourceView& src, CPaneOutput& out)
{
    const int W = src.Width(), H = src.Height();
    for (int x = 0; x < W; ++x) {
        const COLORREF* pIn = src.Column(x);
        COLORREF* pShown = out.PaneColumn(0, x);
        if (COLORREF* pSource = out.WritableSourceColumn(x)) {
            for (int y = 0; y < H; ++y) {
                // The level is taken out before either store, so the loop still works when pIn and
                // pSource are the same column.
                const COLORREF L = pIn[y] & 0xFF;
                pShown[y] = GrayColor(int(L));
                // The buffer gets the bare level, not a grey colour: 0x00302010 becomes 0x00000010
                // here, while the pane shows 16 in all three components. Readers that mask with
                // 0xFF find the same level in both.
                pSource[y] = L;
            }
        } else {
            // The picture must stay as it is here, so only the pane receives the grey levels.
            for (int y = 0; y < H; ++y)
                pShown[y] = GrayColor(int(pIn[y] & 0xFF));
        }
        // The echo comes after the whole column is stored, since it reports rows that must already
        // hold their colours.
        out.EchoColumn(0, x, 0, H);
    }
}

void ops::PseudoColor(const CSourceView& src, CPaneOutput& out, int nSrcPane, int nDstPane)
{
    PseudoColorColumns(src, out, nSrcPane, nDstPane, 0, src.Width());
}

void ops::PseudoColorColumns(const CSourceView& src, CPaneOutput& out, int nSrcPane, int nDstPane, int x0, int x1)
{
    const std::array<COLORREF, 256>& table = PseudoColorTable();
    const int H = src.Height();
    // The range is clipped to the picture: on a picture 10 wide, -5 .. 20 covers columns 0 to 9,
    // and an empty or reversed range writes nothing.
    for (int x = std::max(x0, 0); x < std::min(x1, src.Width()); ++x) {
        COLORREF* pDst = out.PaneColumn(nDstPane, x);
        // Pane 0's levels come straight from the source column, where the mask keeps the red byte
        // and so a valid table index. Other panes are read pixel by pixel through the view; each
        // row is read before the same row is stored, so a pane can be recoloured from itself.
        if (nSrcPane == 0) {
            const COLORREF* pSrc = src.Column(x);
            for (int y = 0; y < H; ++y)
                pDst[y] = table[pSrc[y] & 0xFF];
        } else {
            for (int y = 0; y < H; ++y)
                pDst[y] = table[src.GetGray(x, y, nSrcPane)];
        }
        out.EchoColumn(nDstPane, x, 0, H);
    }
}

void ops::ThresholdSplit(const CSourceView& src, CPaneOutput& out, int nLightPane, int nDarkPane, int nThreshold)
{
    ThresholdSplitColumns(src, out, nLightPane, nDarkPane, nThreshold, 0, src.Width());
}

void ops::ThresholdSplitColumns(const CSourceView& src, CPaneOutput& out, int nLightPane, int nDarkPane,
                                int nThreshold, int x0, int x1)
{
    // Chosen once for the whole range, so the columns all go through the same kernel path.
    const kernels::EVectorPath path = kernels::WidestVectorPath();
    // Nobody reads the colours back while the command runs: they can go straight to memory.
    const bool bStream = !out.IsWatched();
    const int H = src.Height();
    for (int x = std::max(x0, 0); x < std::min(x1, src.Width()); ++x) {
        COLORREF* pLight = out.PaneColumn(nLightPane, x);
        // One pass over the source column fills both destination columns, so both must have been
        // fetched before the kernel runs.
        kernels::SplitColumn(path, src.Column(x), H, nThreshold, pLight, out.PaneColumn(nDarkPane, x), bStream);
        // A watcher is told of the whole light column and then the whole dark one, although both
        // are already written by now. Swapping these calls would change the order a watched run
        // shows.
        out.EchoColumn(nLightPane, x, 0, H);
        out.EchoColumn(nDarkPane, x, 0, H);
    }
}

// --- Explanations and table entries ------------------------------------------------------------

namespace {
void ExplainGray(CExplainContext& e)
{
    // A window of one cell, which is also its own anchor.
    e.SetGrid(e.X(), e.Y(), 1, 1, 0, 0);
    const int L = e.Level(e.X(), e.Y());
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "灰度 = 原图颜色的红色分量 R = %1；三个分量都写成它")).arg(L));
    e.Result(GrayColor(L), GrayResult(L));
}

// Repeats the arithmetic of PseudoColorOf instead of looking the colour up, because the steps show
// the intermediate values. A change to the scale has to be made in both places, or the explanation
// will end in a colour the pane does not have.
void ExplainPseudoColor(CExplainContext& e)
{
    const int nSrc = e.IntArg(0);
    // The grid describes cells of pane 0, so it stays empty when the level comes from another
    // pane.
    if (nSrc == 0)
        e.SetGrid(e.X(), e.Y(), 1, 1, 0, 0);
    const int L = nSrc == 0 ? e.Level(e.X(), e.Y()) : e.Source().GetGray(e.X(), e.Y(), nSrc);
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "窗格 %1 的灰度 L = %2")).arg(nSrc).arg(L));
    COLORREF c;
    if (L < 64) {
        c = RGB(0, 255 * L / 63, 255);
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "L < 64（蓝 → 青）：(0, 255 × %1 / 63, 255) = (0, %2, 255)")).arg(L).arg(GetGValue(c)));
    } else if (L < 128) {
        // Kept as an int so that the step can show the value both before and after the cut to a
        // byte: L = 65 reads -5, then 251.
        const int b = 255 * (64 - L) / 63 - 1;
        c = RGB(0, 255, std::uint8_t(b));
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "64 ≤ L < 128（青 → 绿）：蓝 = 255 × (64 − %1) / 63 − 1 = %2，取低 8 位 = %3"))
                   .arg(L)
                   .arg(b)
                   .arg(GetBValue(c)));
    } else if (L < 192) {
        c = RGB(255 * (L - 128) / 63, 255, 0);
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "128 ≤ L < 192（绿 → 黄）：(255 × (%1 − 128) / 63, 255, 0) = (%2, 255, 0)")).arg(L).arg(GetRValue(c)));
    } else {
        // Before the cut as well: L = 200 gives -2040 / 63 = -32, minus one is -33, and the byte
        // stored is 223.
        const int g = 255 * (192 - L) / 63 - 1;
        c = RGB(255, std::uint8_t(g), 0);
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "L ≥ 192（黄 → 红）：绿 = 255 × (192 − %1) / 63 − 1 = %2，取低 8 位 = %3"))
                   .arg(L)
                   .arg(g)
                   .arg(GetGValue(c)));
    }
    e.Result(c, ExplainTr(QT_TRANSLATE_NOOP("Tavro", "写入 %1")).arg(ColorText(c)));
}

void ExplainThresholdSplit(CExplainContext& e)
{
    // The dark pane's number, argument 1, is not needed: a pane other than the light one is
    // explained as the dark one.
    const int nLight = e.IntArg(0), T = e.IntArg(2);
    e.SetGrid(e.X(), e.Y(), 1, 1, 0, 0);
    const int L = e.Level(e.X(), e.Y());
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "原图灰度 L = %1，分割门限 T = %2")).arg(L).arg(T));
    int v;
    if (e.Pane() == nLight) {
        // Both comparisons include equality, so a level equal to T is kept in both panes. With T =
        // 100, level 100 appears in each, while level 80 gives 0 in the light pane and 80 in the
        // dark one.
        v = L >= T ? L : 0;
        // The text names %1 twice, and a single arg call fills both places.
        e.Step(L >= T ? ExplainTr(QT_TRANSLATE_NOOP("Tavro", "浅色部分：%1 ≥ %2，保留灰度 %1")).arg(L).arg(T)
                      : ExplainTr(QT_TRANSLATE_NOOP("Tavro", "浅色部分：%1 < %2，写入 0")).arg(L).arg(T));
        // Adds what the other pane received from the same pixel, which makes the shared case L = T
        // visible.
        e.Step(L <= T ? ExplainTr(QT_TRANSLATE_NOOP("Tavro", "（深色部分窗格得到 %1）")).arg(L)
                      : ExplainTr(QT_TRANSLATE_NOOP("Tavro", "（深色部分窗格得到 0）")));
    } else {
        v = L <= T ? L : 0;
        e.Step(L <= T ? ExplainTr(QT_TRANSLATE_NOOP("Tavro", "深色部分：%1 ≤ %2，保留灰度 %1")).arg(L).arg(T)
                      : ExplainTr(QT_TRANSLATE_NOOP("Tavro", "深色部分：%1 > %2，写入 0")).arg(L).arg(T));
        e.Step(L >= T ? ExplainTr(QT_TRANSLATE_NOOP("Tavro", "（浅色部分窗格得到 %1）")).arg(L)
                      : ExplainTr(QT_TRANSLATE_NOOP("Tavro", "（浅色部分窗格得到 0）")));
    }
    e.Result(GrayColor(v), GrayResult(v));
}

// Takes no arguments and, unlike the two entries after it, supplies no column-range function: the
// conversion exists only for the whole picture.
const COperationDesc kConvertToGray{
    EWorker::ConvertToGray, "ConvertToGray", {},
    [](const CSourceView& src, CPaneOutput& out, const double*) { ops::ConvertToGray(src, out); },
    SinglePixel, 0, ExplainGray};
// Arguments arrive as doubles in the order of the names listed here. The a[] indices in both
// lambdas and the IntArg numbers in the explanation depend on that order, so they have to change
// together.
const COperationDesc kPseudoColor{
    EWorker::PseudoColor, "PseudoColor", {"source pane", "pane"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) { ops::PseudoColor(src, out, int(a[0]), int(a[1])); },
    SinglePixel, 0, ExplainPseudoColor, nullptr, nullptr,
    [](const CSourceView& src, CPaneOutput& out, const double* a, int x0, int x1) {
        ops::PseudoColorColumns(src, out, int(a[0]), int(a[1]), x0, x1);
    }};
// The threshold is cut to a whole number on the way in, so 99.7 splits at 99. Both lambdas convert
// alike, which keeps a run over part of the columns equal to the same part of a full run.
const COperationDesc kThresholdSplit{
    EWorker::ThresholdSplit, "ThresholdSplit", {"light pane", "dark pane", "T"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) {
        ops::ThresholdSplit(src, out, int(a[0]), int(a[1]), int(a[2]));
    },
    SinglePixel, 0, ExplainThresholdSplit, nullptr, nullptr,
    [](const CSourceView& src, CPaneOutput& out, const double* a, int x0, int x1) {
        ops::ThresholdSplitColumns(src, out, int(a[0]), int(a[1]), int(a[2]), x0, x1);
    }};
TAVRO_OPERATION(kConvertToGray);
TAVRO_OPERATION(kPseudoColor);
TAVRO_OPERATION(kThresholdSplit);
} // namespace
