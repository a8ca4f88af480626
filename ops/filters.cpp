// Template convolution and the sharpening and smoothing templates built on it.
//
// A window's weighted sum is a plain double evaluation: a level times its weight, rounded, added
// to the sum so far, rounded, term after term in the template's column order (columns from the
// left, each from the top), nothing fused into a multiply-add and nothing reordered. The 3 x 3
// path runs the rows of a column stretch side by side in vector registers; each row still goes
// through exactly those operations in exactly that order, so its sum has the same bits.
#include "ops/filters.h"

#include "ops/column_stretches.h"
#include "ops/explain_context.h"
#include "ops/operation_table.h"
#include "res/translate_mark.h"

#include <algorithm>

#if defined(__FAST_MATH__)
#error "The template sums must round every operation: build without -ffast-math."
#endif

namespace {

constexpr int kStretch = 64;

inline double LevelOf(COLORREF c)
{
    return double(int(c & 0xFF));
}

// Above 255 is 255; 0 and below, and NaN, is 0. Truncation toward zero follows, so letting a
// zero of either sign through instead would make no difference.
inline double ClampSum(double s)
{
    s = 0.0 < s ? s : 0.0;
    return s < 255.0 ? s : 255.0;
}

// Which weights of a 3 x 3 template are not zero, one bit per element (bit e for element e).
constexpr unsigned kAllNine = 0x1FF;
constexpr unsigned kNoCorners = 0x0BA;  // the 4-neighbour Laplacian
constexpr unsigned kNoCentre = 0x1EF;   // the neighbourhood average

unsigned NonZeroWeights(const double* t)
{
    unsigned nMask = 0;
    for (int e = 0; e < 9; ++e)
        if (t[e] != 0.0)
            nMask |= 1u << e;
    return nMask;
}

// The weighted sum of one 3 x 3 window; p0, p1 and p2 point at its top row in its three
// columns. Terms whose weight is zero (bit clear in kTerms) are left out, which changes no bit:
// such a term is a zero, and adding a zero leaves every sum as it is except -0.0, which a sum
// that starts at +0.0 never becomes, since the levels are never negative and an exact
// cancellation rounds to +0.0.
template <unsigned kTerms>
inline double WindowSum3x3(const double* p0, const double* p1, const double* p2, const double* t)
{
    double s = 0.0;
    if constexpr ((kTerms & 1u << 0) != 0)
        s = s + p0[0] * t[0];
    if constexpr ((kTerms & 1u << 3) != 0)
        s = s + p0[1] * t[3];
    if constexpr ((kTerms & 1u << 6) != 0)
        s = s + p0[2] * t[6];
    if constexpr ((kTerms & 1u << 1) != 0)
        s = s + p1[0] * t[1];
    if constexpr ((kTerms & 1u << 4) != 0)
        s = s + p1[1] * t[4];
    if constexpr ((kTerms & 1u << 7) != 0)
        s = s + p1[2] * t[7];
    if constexpr ((kTerms & 1u << 2) != 0)
        s = s + p2[0] * t[2];
    if constexpr ((kTerms & 1u << 5) != 0)
        s = s + p2[1] * t[5];
    if constexpr ((kTerms & 1u << 8) != 0)
        s = s + p2[2] * t[8];
    return s;
}

// The results of the kStretch windows whose top rows are pTop[0 .. kStretch-1] of three
// neighbouring source columns. Levels, sums and clamped sums each go through an array of their
// own, which lets the compiler see that no store overlaps a load.
template <unsigned kTerms>
inline void TemplateStretch3x3(const COLORREF* pTop, std::size_t nStride, const double* t,
                               COLORREF* pOut)
{
    double adLevel[3][kStretch + 2];
    for (int c = 0; c < 3; ++c)
        LoadColumn<kStretch, 2>(pTop + c * nStride, adLevel[c], LevelOf);
    double adSum[kStretch];
    for (int k = 0; k < kStretch; ++k)
        adSum[k] = WindowSum3x3<kTerms>(adLevel[0] + k, adLevel[1] + k, adLevel[2] + k, t);
    for (int k = 0; k < kStretch; ++k)
        adSum[k] = ClampSum(adSum[k]);
    GrayColors<kStretch>(adSum, pOut);
}

template <unsigned kTerms>
void ApplyTemplate3x3(const CSourceView& src, CPaneOutput& out, int nDstPane, const double* t)
{
    WriteColumnStretches<kStretch>(src, out, nDstPane, 3, 3,
        [t](const COLORREF* pTop, std::size_t nStride, COLORREF* pOut) {
            TemplateStretch3x3<kTerms>(pTop, nStride, t, pOut);
        });
}

} // namespace

void ops::ApplyTemplate(const CSourceView& src, CPaneOutput& out, int nDstPane, const double* pTemplate, int nRows,
                        int nCols)
{
    const int W = src.Width(), H = src.Height();
    // A template without rows or columns weighs nothing and has no anchor inside its window:
    // it writes nothing, rather than a pixel beyond the picture.
    if (!pTemplate || nRows < 1 || nCols < 1 || nCols > W || nRows > H)
        return;

    if (nRows == 3 && nCols == 3 && H - 2 >= kStretch) {
        // The weights in a local copy, which no store of the kernel can be taken to change.
        double t[9];
        std::copy_n(pTemplate, 9, t);
        // The zeros of the shipped templates are skipped; any other template takes all nine.
        switch (NonZeroWeights(t)) {
        case kNoCorners:
            ApplyTemplate3x3<kNoCorners>(src, out, nDstPane, t);
            break;
        case kNoCentre:
            ApplyTemplate3x3<kNoCentre>(src, out, nDstPane, t);
            break;
        default:
            ApplyTemplate3x3<kAllNine>(src, out, nDstPane, t);
            break;
        }
        return;
    }

    // Any other size, and pictures too low for one stretch: window by window.
    for (int x = 0; x <= W - nCols; ++x) {
        for (int y = 0; y <= H - nRows; ++y) {
            double s = 0.0;
            for (int i = 0; i < nCols; ++i) {
                const COLORREF* p = src.Column(x + i) + y;
                for (int j = 0; j < nRows; ++j)
                    s = s + LevelOf(p[j]) * pTemplate[j * nCols + i];
            }
            out.SetGray(nDstPane, x + nCols / 2, y + nRows / 2, int(ClampSum(s)));
        }
    }
}

void ops::ScaleTemplate(double dFactor, double* pTemplate, int nRows, int nCols)
{
    if (!pTemplate || nRows < 1 || nCols < 1)
        return;
    const std::size_t n = std::size_t(nRows) * std::size_t(nCols);
    for (std::size_t i = 0; i < n; ++i)
        pTemplate[i] = dFactor * pTemplate[i];
}

// The sharpenings add a times a Laplacian to the picture: the Laplacian is scaled first, then
// 1.0 is added to its scaled centre, two roundings in that order. The weighted average's eight
// neighbours weigh a each and the centre what is left of 1: a x 8.0 is exact, only the
// subtraction rounds.
namespace {
constexpr double kLap4[9] = {0, -1, 0, -1, 4, -1, 0, -1, 0};
constexpr double kLap8[9] = {-1, -1, -1, -1, 8, -1, -1, -1, -1};
constexpr double kLap8W[9] = {1, -2, 1, -2, 4, -2, 1, -2, 1};
constexpr double kLowPass[9] = {1, 2, 1, 2, 4, 2, 1, 2, 1};
constexpr double kNeighbors[9] = {1, 1, 1, 1, 0, 1, 1, 1, 1};

void SharpenTemplate(const double* pLaplacian, double dA, double* t)
{
    std::copy_n(pLaplacian, 9, t);
    ops::ScaleTemplate(dA, t, 3, 3);
    t[4] = t[4] + 1.0;
}

void LowPassTemplate(double* t)
{
    std::copy_n(kLowPass, 9, t);
    ops::ScaleTemplate(0.0625, t, 3, 3);
}

void NeighborTemplate(double* t)
{
    std::copy_n(kNeighbors, 9, t);
    ops::ScaleTemplate(0.125, t, 3, 3);
}

void WeightedTemplate(double dA, double* t)
{
    std::copy_n(kNeighbors, 9, t);
    ops::ScaleTemplate(dA, t, 3, 3);
    t[4] = 1.0 - dA * 8.0;
}

void Sharpen(const CSourceView& src, CPaneOutput& out, const double* pLaplacian, int nDstPane, double dA)
{
    double t[9];
    SharpenTemplate(pLaplacian, dA, t);
    ops::ApplyTemplate(src, out, nDstPane, t, 3, 3);
}
} // namespace

void ops::SharpenLap4(const CSourceView& src, CPaneOutput& out, int nDstPane, double dA)
{
    Sharpen(src, out, kLap4, nDstPane, dA);
}

void ops::SharpenLap8(const CSourceView& src, CPaneOutput& out, int nDstPane, double dA)
{
    Sharpen(src, out, kLap8, nDstPane, dA);
}

void ops::SharpenLap8W(const CSourceView& src, CPaneOutput& out, int nDstPane, double dA)
{
    Sharpen(src, out, kLap8W, nDstPane, dA);
}

void ops::SmoothLowPass(const CSourceView& src, CPaneOutput& out, int nDstPane)
{
    double t[9];
    LowPassTemplate(t);
    ApplyTemplate(src, out, nDstPane, t, 3, 3);
}

void ops::SmoothNeighbor(const CSourceView& src, CPaneOutput& out, int nDstPane)
{
    double t[9];
    NeighborTemplate(t);
    ApplyTemplate(src, out, nDstPane, t, 3, 3);
}

void ops::SmoothWeighted(const CSourceView& src, CPaneOutput& out, int nDstPane, double dA)
{
    double t[9];
    WeightedTemplate(dA, t);
    ApplyTemplate(src, out, nDstPane, t, 3, 3);
}

// --- Explanations and table entries ------------------------------------------------------------

namespace {
// The 3 x 3 template t applied at the pixel, term by term, after strHow has said where the
// weights come from.
void ExplainTemplate(CExplainContext& e, const double* t, const QString& strHow)
{
    if (!e.Anchored(3, 3))
        return;
    e.SetGrid(e.X() - 1, e.Y() - 1, 3, 3, 1, 1);

    CExplainWeights weights{ExplainTr(QT_TRANSLATE_NOOP("Tavro", "权值（缩放后）")), {}};
    for (int i = 0; i < 9; ++i)
        weights.astrWeight.append(ReadableNumber(t[i]));
    e.Explanation().weights.append(weights);
    e.Step(strHow);

    const double s = ExplainTemplateSum(e, t);
    double c = s;
    if (!(0.0 < s)) {
        c = 0.0;
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "限幅：s = %1 ≤ 0，取 0")).arg(ComparedNumber(s, 0.0)));
    } else if (!(s < 255.0)) {
        c = 255.0;
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "限幅：s = %1 ≥ 255，取 255")).arg(ComparedNumber(s, 255.0)));
    } else {
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "限幅：0 < s = %1 < 255，不变"))
                   .arg(ComparedNumber(s, s < 127.5 ? 0.0 : 255.0)));
    }
    const int v = int(c);
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "向零截断为整数：%1 → %2")).arg(TruncatedNumber(c)).arg(v));
    e.Result(GrayColor(v), GrayResult(v));
}

void ExplainSharpen(CExplainContext& e, const double* pLaplacian)
{
    const double dA = e.Arg(1);
    double t[9];
    SharpenTemplate(pLaplacian, dA, t);
    const double dCentre = pLaplacian[4];
    ExplainTemplate(e, t,
                    ExplainTr(QT_TRANSLATE_NOOP("Tavro", "权值 = a × 拉普拉斯模板，a = %1；中心再加 1：%1 × %2 = %3，%3 + 1 = %4"))
                        .arg(ReadableNumber(dA), ReadableNumber(dCentre), ReadableNumber(dA * dCentre),
                             ReadableNumber(t[4])));
}

void ExplainLowPass(CExplainContext& e)
{
    double t[9];
    LowPassTemplate(t);
    ExplainTemplate(e, t, ExplainTr(QT_TRANSLATE_NOOP("Tavro", "权值 = 模板 [1 2 1; 2 4 2; 1 2 1] × 0.0625")));
}

void ExplainNeighbor(CExplainContext& e)
{
    double t[9];
    NeighborTemplate(t);
    ExplainTemplate(e, t, ExplainTr(QT_TRANSLATE_NOOP("Tavro", "权值 = 八个邻点各 0.125，中心 0")));
}

void ExplainWeighted(CExplainContext& e)
{
    const double dA = e.Arg(1);
    double t[9];
    WeightedTemplate(dA, t);
    ExplainTemplate(e, t,
                    ExplainTr(QT_TRANSLATE_NOOP("Tavro", "权值：八个邻点各 a = %1，中心 1 − 8a = 1 − %2 = %3"))
                        .arg(ReadableNumber(dA), ReadableNumber(dA * 8.0), ReadableNumber(t[4])));
}

QRect Window3x3(int x, int y, const double*)
{
    return CentredWindow(x, y, 3, 3);
}

const COperationDesc kSharpenLap4{
    EWorker::SharpenLap4, "SharpenLap4", {"pane", "a"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) { ops::SharpenLap4(src, out, int(a[0]), a[1]); },
    Window3x3, 0, [](CExplainContext& e) { ExplainSharpen(e, kLap4); }};
const COperationDesc kSharpenLap8{
    EWorker::SharpenLap8, "SharpenLap8", {"pane", "a"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) { ops::SharpenLap8(src, out, int(a[0]), a[1]); },
    Window3x3, 0, [](CExplainContext& e) { ExplainSharpen(e, kLap8); }};
const COperationDesc kSharpenLap8W{
    EWorker::SharpenLap8W, "SharpenLap8W", {"pane", "a"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) { ops::SharpenLap8W(src, out, int(a[0]), a[1]); },
    Window3x3, 0, [](CExplainContext& e) { ExplainSharpen(e, kLap8W); }};
const COperationDesc kSmoothLowPass{
    EWorker::SmoothLowPass, "SmoothLowPass", {"pane"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) { ops::SmoothLowPass(src, out, int(a[0])); },
    Window3x3, 0, ExplainLowPass};
const COperationDesc kSmoothNeighbor{
    EWorker::SmoothNeighbor, "SmoothNeighbor", {"pane"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) { ops::SmoothNeighbor(src, out, int(a[0])); },
    Window3x3, 0, ExplainNeighbor};
const COperationDesc kSmoothWeighted{
    EWorker::SmoothWeighted, "SmoothWeighted", {"pane", "a"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) { ops::SmoothWeighted(src, out, int(a[0]), a[1]); },
    Window3x3, 0, ExplainWeighted};
TAVRO_OPERATION(kSharpenLap4);
TAVRO_OPERATION(kSharpenLap8);
TAVRO_OPERATION(kSharpenLap8W);
TAVRO_OPERATION(kSmoothLowPass);
TAVRO_OPERATION(kSmoothNeighbor);
TAVRO_OPERATION(kSmoothWeighted);
} // namespace
