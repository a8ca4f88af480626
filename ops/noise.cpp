#include "ops/noise.h"

#include "ops/explain_context.h"
#include "ops/operation_table.h"
#include "ops/output_columns.h"
#include "res/translate_mark.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__FAST_MATH__)
#error "The noise must round every operation: build without -ffast-math."
#endif

int SaltPepperLevel(int g, double r, int nPercent)
{
    const double p = double(nPercent);
    if (r < p / 200.0)
        return 0;
    if (r < p / 100.0)
        return 255;
    return g;
}

double GaussianDeviate(double u1, double u2)
{
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
}

int GaussianLevel(int g, double dSigma, double z)
{
    const double v = std::floor(double(g) + dSigma * z + 0.5);
    return int(std::clamp(v, 0.0, 255.0));
}

namespace {
// The least whole m with m * 2^-53 >= t: a draw's top 53 bits m are below it exactly when
// u() < t, so the comparisons can be made on the bits (2^53 t is exact, and so is its ceiling).
std::uint64_t DrawBound(double t)
{
    return std::uint64_t(std::ceil(t * 0x1.0p53));
}
} // namespace

namespace {
constexpr std::uint64_t kIncrement = 0x9E3779B97F4A7C15ull;

// The generator's state before column x's first draw, at nDraws draws a pixel: pixels are
// visited column by column and the state moves by the same increment at every draw.
std::uint64_t ColumnState(const CSplitMix64& gen, int nHeight, int x, std::uint64_t nDraws)
{
    return gen.State() + std::uint64_t(x) * std::uint64_t(nHeight) * nDraws * kIncrement;
}
} // namespace

void AddSaltPepperColumns(const CGreyView& src, int nPercent, CSplitMix64 gen, CPaneColumns& out, int x0, int x1,
                          ENoisePath path)
{
    const int H = src.nHeight;
    const double p = double(nPercent);
    const std::uint64_t nBlack = DrawBound(p / 200.0), nWhite = DrawBound(p / 100.0);
    for (int x = x0; x < x1; ++x) {
        SaltPepperRun(path, src.Column(x), out.Column(x), std::size_t(H), ColumnState(gen, H, x, 1), nBlack, nWhite);
        out.Written(x, 0, H);
    }
}

void AddSaltPepper(const CGreyView& src, int nPercent, CSplitMix64 gen, CPaneColumns& out, ENoisePath path)
{
    AddSaltPepperColumns(src, nPercent, gen, out, 0, src.nWidth, path);
}

// Each column is written whole before the next, as the echo shows it.
void AddGaussianNoiseColumns(const CGreyView& src, double dSigma, CSplitMix64 gen, CPaneColumns& out, int x0, int x1,
                             ENoisePath path)
{
    const int H = src.nHeight;
    for (int x = x0; x < x1; ++x) {
        GaussianNoiseRun(path, src.Column(x), out.Column(x), std::size_t(H), ColumnState(gen, H, x, 2), dSigma);
        out.Written(x, 0, H);
    }
}

void AddGaussianNoise(const CGreyView& src, double dSigma, CSplitMix64 gen, CPaneColumns& out, ENoisePath path)
{
    AddGaussianNoiseColumns(src, dSigma, gen, out, 0, src.nWidth, path);
}

double PeakSignalToNoise(const CGreyView& a, const CGreyView& b)
{
    const std::size_t n = a.PixelCount();
    std::uint64_t nSquares = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int d = int(a.pPixels[i] & 0xFF) - int(b.pPixels[i] & 0xFF);
        nSquares += std::uint64_t(d * d);
    }
    if (nSquares == 0)
        return std::numeric_limits<double>::infinity();
    const double dMse = double(nSquares) / double(n);
    return 10.0 * std::log10(255.0 * 255.0 / dMse);
}

// --- Explanations, captions and table entries --------------------------------------------------

namespace {
// The generator of the step's pane, a[0], for the seed a[2].
std::uint64_t StartState(const double* a)
{
    return std::uint64_t(std::int64_t(a[2])) * 4 + std::uint64_t(int(a[0]));
}

// Output number n (from 0) of a generator that starts at nStart: the state moves by the same
// increment at every draw, so it is reached without drawing the ones before.
std::uint64_t NthOutput(std::uint64_t nStart, std::uint64_t n)
{
    return CSplitMix64(nStart + n * kIncrement).Next();
}

double UniformOf(std::uint64_t nOutput)
{
    return double(nOutput >> 11) * 0x1.0p-53;
}

QString Hex(std::uint64_t n)
{
    return QStringLiteral("0x%1").arg(n, 16, 16, QLatin1Char('0'));
}

// Which draw a pixel takes: pixels are visited column by column, each from the top.
std::uint64_t PixelIndex(const CExplainContext& e)
{
    return std::uint64_t(e.Y()) + std::uint64_t(e.X()) * std::uint64_t(e.Height());
}

void ExplainDraw(CExplainContext& e, std::uint64_t nStart, std::uint64_t n, const char* pszName, double u)
{
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "第 %1 次抽取：状态 %2 + %3 × 0x9E3779B97F4A7C15 → 输出 %4；%5 = (输出 >> 11) × 2^−53 = %6"))
               .arg(n + 1)
               .arg(Hex(nStart))
               .arg(n + 1)
               .arg(Hex(NthOutput(nStart, n)))
               .arg(QLatin1String(pszName))
               .arg(ExactNumber(u)));
}

// The pixel's own level and its pane's generator, said as the first step; the level.
int ExplainNoisyPixel(CExplainContext& e, std::uint64_t nStart)
{
    e.SetGrid(e.X(), e.Y(), 1, 1, 0, 0);
    const int g = e.Level(e.X(), e.Y());
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "原图灰度 g = %1；窗格 %2 的发生器初始状态 = 种子 × 4 + %2 = %3"))
               .arg(g)
               .arg(e.IntArg(0))
               .arg(Hex(nStart)));
    return g;
}

void ExplainSaltPepper(CExplainContext& e)
{
    const int nPercent = e.IntArg(1);
    const std::uint64_t nStart = StartState(e.Args()), k = PixelIndex(e);
    const int g = ExplainNoisyPixel(e, nStart);
    const double r = UniformOf(NthOutput(nStart, k));
    ExplainDraw(e, nStart, k, "r", r);
    const double p = double(nPercent);
    const int v = SaltPepperLevel(g, r, nPercent);
    if (r < p / 200.0)
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "r < p/200 = %1：椒（黑）")).arg(ExactNumber(p / 200.0)));
    else if (r < p / 100.0)
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "p/200 = %1 ≤ r < p/100 = %2：盐（白）"))
                   .arg(ExactNumber(p / 200.0), ExactNumber(p / 100.0)));
    else
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "r ≥ p/100 = %1：保持原灰度")).arg(ExactNumber(p / 100.0)));
    e.Result(GrayColor(v), GrayResult(v));
}

void ExplainGaussianNoise(CExplainContext& e)
{
    const double dSigma = e.Arg(1);
    const std::uint64_t nStart = StartState(e.Args()), k = PixelIndex(e);
    const int g = ExplainNoisyPixel(e, nStart);
    const double u1Draw = UniformOf(NthOutput(nStart, 2 * k)), u2 = UniformOf(NthOutput(nStart, 2 * k + 1));
    ExplainDraw(e, nStart, 2 * k, "u", u1Draw);
    const double u1 = 1.0 - u1Draw;
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "u1 = 1 − u = %1")).arg(ExactNumber(u1)));
    ExplainDraw(e, nStart, 2 * k + 1, "u2", u2);
    const double z = GaussianDeviate(u1, u2);
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "z = sqrt(−2 ln u1) × cos(2π u2) = %1")).arg(ExactNumber(z)));
    const double dSum = double(g) + dSigma * z + 0.5;
    const double dFloor = std::floor(dSum);
    const int v = GaussianLevel(g, dSigma, z);
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "g + σ × z + 0.5 = %1 + %2 × %3 + 0.5 = %4，向下取整 %5，限于 0..255：%6"))
               .arg(g)
               .arg(ExactNumber(dSigma), ExactNumber(z), ExactNumber(dSum), ExactNumber(dFloor))
               .arg(v));
    e.Result(GrayColor(v), GrayResult(v));
}

// The caption's PSNR: the step's pane against the picture, two decimals, ∞ for no difference.
QString PsnrText(const CSourceView& src, const double* a)
{
    const CGreyView pane = GreyViewOfPane(src, int(a[0]));
    const double dPsnr = pane.pPixels ? PeakSignalToNoise(GreyViewOf(src), pane) : std::numeric_limits<double>::infinity();
    return std::isinf(dPsnr) ? QStringLiteral("∞") : QString::number(dPsnr, 'f', 2);
}

QRect NoisyPixel(int x, int y, const double*)
{
    return QRect(x, y, 1, 1);
}

const COperationDesc kSaltPepper{
    EWorker::SaltPepper, "SaltPepper", {"pane", "p", "seed"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) {
        COutputColumns pane(out, int(a[0]));
        AddSaltPepper(GreyViewOf(src), int(a[1]), CSplitMix64(StartState(a)), pane);
    },
    NoisyPixel, 0, ExplainSaltPepper, nullptr, PsnrText,
    [](const CSourceView& src, CPaneOutput& out, const double* a, int x0, int x1) {
        COutputColumns pane(out, int(a[0]));
        AddSaltPepperColumns(GreyViewOf(src), int(a[1]), CSplitMix64(StartState(a)), pane, x0, x1);
    }};
const COperationDesc kGaussianNoise{
    EWorker::GaussianNoise, "GaussianNoise", {"pane", "sigma", "seed"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) {
        COutputColumns pane(out, int(a[0]));
        AddGaussianNoise(GreyViewOf(src), a[1], CSplitMix64(StartState(a)), pane);
    },
    NoisyPixel, 0, ExplainGaussianNoise, nullptr, PsnrText,
    [](const CSourceView& src, CPaneOutput& out, const double* a, int x0, int x1) {
        COutputColumns pane(out, int(a[0]));
        AddGaussianNoiseColumns(GreyViewOf(src), a[1], CSplitMix64(StartState(a)), pane, x0, x1);
    }};
TAVRO_OPERATION(kSaltPepper);
TAVRO_OPERATION(kGaussianNoise);
} // namespace
