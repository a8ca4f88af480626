// Template convolution and the sharpening and smoothing templates built on it.
//
// A window's weighted sum is a plain double evaluation: a level times its weight, rounded, added
// to the sum so far, rounded, term after term in the template's column order (columns from the
// left, each from the top), nothing fused into a multiply-add and nothing reordered. The 3 x 3
// path runs the rows of a column stretch side by side in vector registers; each row still goes
// through exactly those operations in exactly that order, so its sum has the same bits.
#include "doc/image_document.h"
#include "ops/column_stretches.h"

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
void ApplyTemplate3x3(CTavroDoc& doc, int nDstPane, const double* t)
{
    WriteColumnStretches<kStretch>(doc, nDstPane, 3, 3,
        [t](const COLORREF* pTop, std::size_t nStride, COLORREF* pOut) {
            TemplateStretch3x3<kTerms>(pTop, nStride, t, pOut);
        });
}

} // namespace

void CTavroDoc::ApplyTemplate(int nDstPane, const double* pTemplate, int nRows, int nCols)
{
    const int W = SourceWidth(), H = SourceHeight();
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
            ApplyTemplate3x3<kNoCorners>(*this, nDstPane, t);
            break;
        case kNoCentre:
            ApplyTemplate3x3<kNoCentre>(*this, nDstPane, t);
            break;
        default:
            ApplyTemplate3x3<kAllNine>(*this, nDstPane, t);
            break;
        }
        return;
    }

    // Any other size, and pictures too low for one stretch: window by window.
    for (int x = 0; x <= W - nCols; ++x) {
        for (int y = 0; y <= H - nRows; ++y) {
            double s = 0.0;
            for (int i = 0; i < nCols; ++i) {
                const COLORREF* p = SourceColumn(x + i) + y;
                for (int j = 0; j < nRows; ++j)
                    s = s + LevelOf(p[j]) * pTemplate[j * nCols + i];
            }
            SetGray(nDstPane, x + nCols / 2, y + nRows / 2, int(ClampSum(s)));
        }
    }
}

void CTavroDoc::ScaleTemplate(double dFactor, double* pTemplate, int nRows, int nCols)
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
bool CTavroDoc::WorkerTemplate(EWorker worker, double dA, double* t)
{
    static constexpr double kLap4[9] = {0, -1, 0, -1, 4, -1, 0, -1, 0};
    static constexpr double kLap8[9] = {-1, -1, -1, -1, 8, -1, -1, -1, -1};
    static constexpr double kLap8W[9] = {1, -2, 1, -2, 4, -2, 1, -2, 1};
    static constexpr double kLowPass[9] = {1, 2, 1, 2, 4, 2, 1, 2, 1};
    static constexpr double kNeighbors[9] = {1, 1, 1, 1, 0, 1, 1, 1, 1};
    switch (worker) {
    case EWorker::SharpenLap4:
    case EWorker::SharpenLap8:
    case EWorker::SharpenLap8W:
        std::copy_n(worker == EWorker::SharpenLap4 ? kLap4 : worker == EWorker::SharpenLap8 ? kLap8 : kLap8W, 9, t);
        ScaleTemplate(dA, t, 3, 3);
        t[4] = t[4] + 1.0;
        return true;
    case EWorker::SmoothLowPass:
        std::copy_n(kLowPass, 9, t);
        ScaleTemplate(0.0625, t, 3, 3);
        return true;
    case EWorker::SmoothNeighbor:
        std::copy_n(kNeighbors, 9, t);
        ScaleTemplate(0.125, t, 3, 3);
        return true;
    case EWorker::SmoothWeighted:
        std::copy_n(kNeighbors, 9, t);
        ScaleTemplate(dA, t, 3, 3);
        t[4] = 1.0 - dA * 8.0;
        return true;
    default:
        return false;
    }
}

void CTavroDoc::SharpenLap4(int nDstPane, double dA)
{
    double t[9];
    WorkerTemplate(EWorker::SharpenLap4, dA, t);
    ApplyTemplate(nDstPane, t, 3, 3);
}

void CTavroDoc::SharpenLap8(int nDstPane, double dA)
{
    double t[9];
    WorkerTemplate(EWorker::SharpenLap8, dA, t);
    ApplyTemplate(nDstPane, t, 3, 3);
}

void CTavroDoc::SharpenLap8W(int nDstPane, double dA)
{
    double t[9];
    WorkerTemplate(EWorker::SharpenLap8W, dA, t);
    ApplyTemplate(nDstPane, t, 3, 3);
}

void CTavroDoc::SmoothLowPass(int nDstPane)
{
    double t[9];
    WorkerTemplate(EWorker::SmoothLowPass, 0.0, t);
    ApplyTemplate(nDstPane, t, 3, 3);
}

void CTavroDoc::SmoothNeighbor(int nDstPane)
{
    double t[9];
    WorkerTemplate(EWorker::SmoothNeighbor, 0.0, t);
    ApplyTemplate(nDstPane, t, 3, 3);
}

void CTavroDoc::SmoothWeighted(int nDstPane, double dA)
{
    double t[9];
    WorkerTemplate(EWorker::SmoothWeighted, dA, t);
    ApplyTemplate(nDstPane, t, 3, 3);
}
