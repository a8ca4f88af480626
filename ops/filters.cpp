// Template convolution and the sharpening and smoothing templates built on it.
//
// A window's weighted sum is a plain double evaluation: a level times its weight, rounded, added
// to the sum so far, rounded, term after term in the template's column order (columns from the
// left, each from the top), nothing fused into a multiply-add and nothing reordered. The 3 x 3
// path runs the rows of a column stretch side by side in vector registers; each row still goes
// through exactly those operations in exactly that order, so its sum has the same bits.
//
// A 3 x 3 template whose weights are whole numbers m over one power of two 2^k (the low-pass
// template is [1 2 1; 2 4 2; 1 2 1] / 16), with the magnitudes of the m summing to at most 128,
// is summed in 16-bit integers instead. Its double evaluation never rounds: every product
// L x m / 2^k and every sum so far is a whole multiple of 2^-k below 2^15 x 2^-k in magnitude,
// which a double holds exactly. The double sum is therefore S / 2^k exactly, S the integer sum;
// cut to 0 .. 255 and truncated it is S >> k cut to 0 .. 255, which is what the integers give.
#include "ops/filters.h"

#include "ops/column_kernels.h"
#include "ops/column_stretches.h"
#include "ops/explain_context.h"
#include "ops/operation_table.h"
#include "res/translate_mark.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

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
void ApplyTemplate3x3(const CSourceView& src, CPaneOutput& out, int nDstPane, const double* t, int x0, int x1)
{
    WriteColumnStretches<kStretch>(src, out, nDstPane, 3, 3, x0, x1,
        [t](const COLORREF* pTop, std::size_t nStride, COLORREF* pOut) {
            TemplateStretch3x3<kTerms>(pTop, nStride, t, pOut);
        });
}

// The whole weights anWeight and the shift k with t[e] = anWeight[e] / 2^k for every weight, the
// smallest such k; false where there are none, or their magnitudes sum to more than the 16-bit
// sums allow.
bool WholeWeights(const double* t, std::int16_t* anWeight, int& nShift)
{
    for (int k = 0; k <= 24; ++k) {
        const double dScale = std::ldexp(1.0, k);  // scaling by a power of two is exact here
        int nSum = 0;
        bool bWhole = true;
        for (int e = 0; e < 9; ++e) {
            const double m = t[e] * dScale;
            // A larger k only makes the weights larger: none of them will do.
            if (!(std::fabs(m) <= double(kernels::kMaxWeightSum)))
                return false;
            if (m != std::trunc(m)) {
                bWhole = false;
                break;
            }
            anWeight[e] = std::int16_t(m);
            nSum += std::abs(int(anWeight[e]));
        }
        if (bWhole) {
            nShift = k;
            return nSum <= kernels::kMaxWeightSum;
        }
    }
    return false;
}

// The whole-weight template for result columns x0 .. x1-1 (of 1 .. W-2): the levels of three
// source columns at a time, the oldest replaced by the next column's as the result moves right.
void WholeWeightTemplate3x3(const CSourceView& src, CPaneOutput& out, int nDstPane, const std::int16_t* anWeight,
                            int nShift, int x0, int x1)
{
    const int W = src.Width(), H = src.Height();
    const int xFirst = std::max(x0, 1), xEnd = std::min(x1, W - 1);
    if (H < 3 || xFirst >= xEnd)
        return;
    const kernels::EVectorPath path = kernels::WidestVectorPath();
    // Nobody reads the colours back while the command runs: they can go straight to memory.
    const bool bStream = !out.IsWatched();
    const std::size_t nColumn = std::size_t(H);
    // Three source columns' levels and one result column's.
    const std::unique_ptr<std::uint8_t[]> pLevels(new std::uint8_t[4 * nColumn]);
    std::uint8_t* pResult = pLevels.get() + 3 * nColumn;
    auto levelsOf = [&](int x) {
        std::uint8_t* p = pLevels.get() + std::size_t((x - xFirst + 1) % 3) * nColumn;
        kernels::LevelsOf(path, src.Column(x), H, p);
        return p;
    };
    const std::uint8_t* pLeft = levelsOf(xFirst - 1);
    const std::uint8_t* pCentre = levelsOf(xFirst);
    for (int x = xFirst; x < xEnd; ++x) {
        const std::uint8_t* pRight = levelsOf(x + 1);
        kernels::WholeWeightTemplate(path, pLeft, pCentre, pRight, H - 2, anWeight, nShift, pResult);
        kernels::GreyColours(path, pResult, H - 2, out.PaneColumn(nDstPane, x) + 1, bStream);
        out.EchoColumn(nDstPane, x, 1, H - 2);
        pLeft = pCentre;
        pCentre = pRight;
    }
}

} // namespace

void ops::ApplyTemplate(const CSourceView& src, CPaneOutput& out, int nDstPane, const double* pTemplate, int nRows,
                        int nCols)
{
    ApplyTemplateColumns(src, out, nDstPane, pTemplate, nRows, nCols, 0, src.Width());
}

void ops::ApplyTemplateColumns(const CSourceView& src, CPaneOutput& out, int nDstPane, const double* pTemplate,
                               int nRows, int nCols, int x0, int x1)
{
    const int W = src.Width(), H = src.Height();
    // A template without rows or columns weighs nothing and has no anchor inside its window:
    // it writes nothing, rather than a pixel beyond the picture.
    if (!pTemplate || nRows < 1 || nCols < 1 || nCols > W || nRows > H)
        return;

    if (nRows == 3 && nCols == 3) {
        std::int16_t anWeight[9];
        int nShift = 0;
        if (WholeWeights(pTemplate, anWeight, nShift)) {
            WholeWeightTemplate3x3(src, out, nDstPane, anWeight, nShift, x0, x1);
            return;
        }
    }
    if (nRows == 3 && nCols == 3 && H - 2 >= kStretch) {
        // The weights in a local copy, which no store of the kernel can be taken to change.
        double t[9];
        std::copy_n(pTemplate, 9, t);
        // The zeros of the shipped templates are skipped; any other template takes all nine.
        switch (NonZeroWeights(t)) {
        case kNoCorners:
            ApplyTemplate3x3<kNoCorners>(src, out, nDstPane, t, x0, x1);
            break;
        case kNoCentre:
            ApplyTemplate3x3<kNoCentre>(src, out, nDstPane, t, x0, x1);
            break;
        default:
            ApplyTemplate3x3<kAllNine>(src, out, nDstPane, t, x0, x1);
            break;
        }
        return;
    }

    // Any other size, and pictures too low for one stretch: window by window.
    for (int x = std::max(0, x0 - nCols / 2); x <= W - nCols && x + nCols / 2 < x1; ++x) {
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

// The templates over a range of result columns, with the weights their whole runs use.
template <void (*kTemplateOf)(const double* a, double* t)>
void TemplateColumns(const CSourceView& src, CPaneOutput& out, const double* a, int x0, int x1)
{
    double t[9];
    kTemplateOf(a, t);
    ops::ApplyTemplateColumns(src, out, int(a[0]), t, 3, 3, x0, x1);
}

void Lap4Of(const double* a, double* t)
{
    SharpenTemplate(kLap4, a[1], t);
}

void Lap8Of(const double* a, double* t)
{
    SharpenTemplate(kLap8, a[1], t);
}

void Lap8WOf(const double* a, double* t)
{
    SharpenTemplate(kLap8W, a[1], t);
}

void LowPassOf(const double*, double* t)
{
    LowPassTemplate(t);
}

void NeighborOf(const double*, double* t)
{
    NeighborTemplate(t);
}

void WeightedOf(const double* a, double* t)
{
    WeightedTemplate(a[1], t);
}

const COperationDesc kSharpenLap4{
    EWorker::SharpenLap4, "SharpenLap4", {"pane", "a"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) { ops::SharpenLap4(src, out, int(a[0]), a[1]); },
    Window3x3, 0, [](CExplainContext& e) { ExplainSharpen(e, kLap4); }, nullptr, nullptr, TemplateColumns<Lap4Of>};
const COperationDesc kSharpenLap8{
    EWorker::SharpenLap8, "SharpenLap8", {"pane", "a"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) { ops::SharpenLap8(src, out, int(a[0]), a[1]); },
    Window3x3, 0, [](CExplainContext& e) { ExplainSharpen(e, kLap8); }, nullptr, nullptr, TemplateColumns<Lap8Of>};
const COperationDesc kSharpenLap8W{
    EWorker::SharpenLap8W, "SharpenLap8W", {"pane", "a"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) { ops::SharpenLap8W(src, out, int(a[0]), a[1]); },
    Window3x3, 0, [](CExplainContext& e) { ExplainSharpen(e, kLap8W); }, nullptr, nullptr, TemplateColumns<Lap8WOf>};
const COperationDesc kSmoothLowPass{
    EWorker::SmoothLowPass, "SmoothLowPass", {"pane"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) { ops::SmoothLowPass(src, out, int(a[0])); },
    Window3x3, 0, ExplainLowPass, nullptr, nullptr, TemplateColumns<LowPassOf>};
const COperationDesc kSmoothNeighbor{
    EWorker::SmoothNeighbor, "SmoothNeighbor", {"pane"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) { ops::SmoothNeighbor(src, out, int(a[0])); },
    Window3x3, 0, ExplainNeighbor, nullptr, nullptr, TemplateColumns<NeighborOf>};
const COperationDesc kSmoothWeighted{
    EWorker::SmoothWeighted, "SmoothWeighted", {"pane", "a"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) { ops::SmoothWeighted(src, out, int(a[0]), a[1]); },
    Window3x3, 0, ExplainWeighted, nullptr, nullptr, TemplateColumns<WeightedOf>};
TAVRO_OPERATION(kSharpenLap4);
TAVRO_OPERATION(kSharpenLap8);
TAVRO_OPERATION(kSharpenLap8W);
TAVRO_OPERATION(kSmoothLowPass);
TAVRO_OPERATION(kSmoothNeighbor);
TAVRO_OPERATION(kSmoothWeighted);
} // namespace
