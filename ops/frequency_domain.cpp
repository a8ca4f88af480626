// The frequency-domain operations as the commands run them: the spectrum's three panes, and
// the three filters (ideal, Butterworth, Gaussian) of a low-pass or a high-pass command, each
// written column by column; and how a pixel of each came to be.
#include "ops/explain_context.h"
#include "ops/fourier_panes.h"
#include "ops/frequency_filter.h"
#include "ops/operation_table.h"
#include "ops/scratch_memory.h"
#include "res/translate_mark.h"

#include <vector>

namespace {

// What the operations hold while they run, beyond the panes (checked exactly before they start):
// the spectrum and a second plane of about 8 bytes a pixel each, and for the spectrum's panes a
// byte a kept coefficient for each of three levels.
constexpr int kFourierScratchBytesPerPixel = 18;
constexpr int kFilterScratchBytesPerPixel = 16;

// Writes columns 0 .. W - 1 of pane nPane as fnColumn makes them, each in one run.
template <class FColumn>
void WriteColumns(CPaneOutput& out, int nPane, int nWidth, int nHeight, FColumn fnColumn)
{
    // One buffer serves all columns in turn, so fnColumn has to fill all nHeight entries: one it
    // skips would carry the previous column's colour into the pane.
    std::vector<COLORREF> column(static_cast<std::size_t>(nHeight));
    for (int x = 0; x < nWidth; ++x) {
        fnColumn(x, column.data());
        out.SetColorRun(nPane, x, 0, column.data(), nHeight);
    }
}

// The transform is computed once and the three panes are read from it in turn. An empty picture
// leaves before any scratch is reserved, because a plane needs W and H of at least 1.
void RunSpectrum(const CSourceView& src, CPaneOutput& out, const double*)
{
    const int W = src.Width(), H = src.Height();
    if (W <= 0 || H <= 0)
        return;
    ReserveScratch(CFourierPanes::ScratchBytes(W, H));
    CFourierPanes spectrum;
    spectrum.Compute(src.Column(0), W, H);
    WriteColumns(out, 1, W, H, [&](int x, COLORREF* p) { spectrum.LogMagnitudeColumn(x, p); });
    WriteColumns(out, 2, W, H, [&](int x, COLORREF* p) { spectrum.PhaseColumn(x, p); });
    WriteColumns(out, 3, W, H, [&](int x, COLORREF* p) { spectrum.PhaseOnlyColumn(x, p); });
}

// Indexed by pane number. The filtered panes start at 1, so entry 0 only fills the place.
constexpr EFrequencyFilter kPaneFilter[4] = {EFrequencyFilter::Ideal, EFrequencyFilter::Ideal,
                                             EFrequencyFilter::Butterworth, EFrequencyFilter::Gaussian};

// a: high-pass (1) or low-pass (0), D0, n.
void RunFilters(const CSourceView& src, CPaneOutput& out, const double* a)
{
    const int W = src.Width(), H = src.Height();
    if (W <= 0 || H <= 0)
        return;
    ReserveScratch(CFrequencyFilter::ScratchBytes(W, H));
    CFrequencyFilter filter;
    // Column(0) stands for the whole picture: the transform reads pixel (x, y) at y + x*H from
    // this pointer, so the columns have to lie one after another.
    filter.Transform(src.Column(0), W, H);
    // Each Apply overwrites the one result plane, so a pane's columns have to be written before
    // the next filter is applied. The spectrum itself is left unchanged, which is why one
    // Transform serves all three.
    for (int nPane = 1; nPane <= 3; ++nPane) {
        filter.Apply(kPaneFilter[nPane], a[0] != 0, a[1], int(a[2]));
        WriteColumns(out, nPane, W, H, [&](int x, COLORREF* p) { filter.ResultColumn(x, p); });
    }
}

// The sign is written apart from the absolute value, so that an imaginary part of -2 reads as
// minus 2i and not as plus -2i; a zero counts as plus.
QString Complex(std::complex<double> f)
{
    return QStringLiteral("%1 %2 %3i")
        .arg(ExactNumber(f.real()))
        .arg(f.imag() < 0 ? QStringLiteral("−") : QStringLiteral("+"))
        .arg(ExactNumber(std::abs(f.imag())));
}

// Recomputes the spectrum from the source and derives the pixel again instead of reading the pane.
// In pane 3 (x, y) is a position in a picture, so that branch returns early; in panes 1 and 2 it
// stands for a frequency.
void ExplainSpectrum(CExplainContext& e)
{
    const int W = e.Width(), H = e.Height();
    CFourierPanes spectrum;
    spectrum.Compute(e.Source().Column(0), W, H);
    const int x = e.X(), y = e.Y();
    if (e.Pane() == 3) {
        const double r = spectrum.PhaseOnlyValue(x, y);
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "只保留相位：P(u, v) = F(u, v) / |F(u, v)|（|F| ≤ 10⁻⁹ × %1 处为 0）"))
                   .arg(ExactNumber(spectrum.MaxMagnitude())));
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "r(%1, %2) = Re(P 的逆变换) / (W × H)：对全部 %3 个频率求和 = %4"))
                   .arg(x).arg(y).arg(qint64(W) * H).arg(ExactNumber(r)));
        const double dMin = spectrum.PhaseOnlyMin(), dMax = spectrum.PhaseOnlyMax();
        const int nLevel = CFourierPanes::PhaseOnlyLevel(r, dMin, dMax);
        // With equal ends the stretch below would be 0 / 0, so this case gets its own line of
        // text.
        if (dMax == dMin)
            e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "r 处处相同（%1）：全部为 0")).arg(ExactNumber(dMin)));
        else
            e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "线性拉伸：255 × ((r − 最小值 %1) / (最大值 %2 − 最小值)) = %3，取整"))
                       .arg(ExactNumber(dMin)).arg(ExactNumber(dMax)).arg(ExactNumber(255.0 * ((r - dMin) / (dMax - dMin)))));
        e.Result(GrayColor(nLevel), GrayResult(nLevel));
        return;
    }
    // The frequency panes show zero frequency at (W div 2, H div 2). For W = 8, x = 4 gives u = 0,
    // x = 3 gives (3 - 4) mod 8 = 7 and x = 0 gives u = 4.
    const int u = spectrum.FrequencyU(x), v = spectrum.FrequencyV(y);
    const std::complex<double> f = spectrum.Coefficient(u, v);
    const double dMagnitude = CFourierPanes::Magnitude(f);
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "频率 u = (%1 − W div 2) mod W = %2，v = (%3 − H div 2) mod H = %4"))
               .arg(x).arg(u).arg(y).arg(v));
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "F(u, v) = Σ g(x, y)·e^(−2πi(ux/W + vy/H)) = %1")).arg(Complex(f)));
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "|F| = %1")).arg(ExactNumber(dMagnitude)));
    int nLevel = 0;
    if (e.Pane() == 1) {
        const double dLog = std::log(1.0 + dMagnitude);
        nLevel = CFourierPanes::LogMagnitudeLevel(dMagnitude, spectrum.MaxLogMagnitude());
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "L = ln(1 + |F|) = %1；最大的 L：%2")).arg(ExactNumber(dLog)).arg(ExactNumber(spectrum.MaxLogMagnitude())));
        // Lmax is 0 only when every coefficient is 0, as for an all-black picture; the ratio L /
        // Lmax has no value then.
        if (spectrum.MaxLogMagnitude() != 0)
            e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "255 × L / Lmax = %1（双精度的精确值），取整 = %2"))
                       .arg(ExactNumber(CFourierPanes::LogMagnitudeScaled(dMagnitude, spectrum.MaxLogMagnitude())))
                       .arg(nLevel));
        else
            e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "Lmax = 0：整幅频谱为 0，写 %1")).arg(nLevel));
    } else {
        const double dBound = CFourierPanes::kNoiseFraction * spectrum.MaxMagnitude();
        const double dPhase = CFourierPanes::ShownPhase(f, dBound);
        // Equality is included so that a zero spectrum, where |F| and the bound are both 0, counts
        // as noise too. The test uses the same bound that ShownPhase was given, so that text and
        // phase follow one limit.
        if (dMagnitude <= dBound)
            e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "|F| ≤ 10⁻⁹ × %1：舍入误差，相位取 0")).arg(ExactNumber(spectrum.MaxMagnitude())));
        else
            e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "φ = atan2(Im F, Re F) = %1")).arg(ExactNumber(dPhase)));
        // By the formula in the next step a phase of -pi becomes 0, a phase of 0 becomes 127.5 and
        // pi becomes 255, before rounding.
        nLevel = CFourierPanes::PhaseLevel(dPhase);
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "min(255, 255 × (φ + π) / (2π))，取整 = %1")).arg(nLevel));
    }
    e.Result(GrayColor(nLevel), GrayResult(nLevel));
}

const char* const kFilterName[4] = {nullptr, QT_TRANSLATE_NOOP("Tavro", "理想"), QT_TRANSLATE_NOOP("Tavro", "巴特沃斯"),
                                    QT_TRANSLATE_NOOP("Tavro", "高斯")};

// The pixel's (x, y) is used in two ways: first as a frequency (u, v), to show one gain of the
// filter as an example, then as a position, to show the result r there. That one gain does not
// determine r, which sums over all W * H frequencies.
void ExplainFilter(CExplainContext& e)
{
    const int W = e.Width(), H = e.Height(), x = e.X(), y = e.Y(), nPane = e.Pane();
    const bool bHigh = e.Arg(0) != 0;
    const double dD0 = e.Arg(1);
    const int n = e.IntArg(2);
    CFrequencyFilter filter;
    filter.Transform(e.Source().Column(0), W, H);
    filter.Apply(kPaneFilter[nPane], bHigh, dD0, n);
    const int du = FrequencyOffset(x, W), dv = FrequencyOffset(y, H);
    const double dGain = FilterGain(kPaneFilter[nPane], bHigh, du, dv, dD0, n);
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "此像素自己的频率 (u, v) = (%1, %2)：D = sqrt(min(u, W − u)² + min(v, H − v)²) = sqrt(%3 × %3 + %4 × %4) = %5"))
               .arg(x).arg(y).arg(du).arg(dv).arg(ExactNumber(FrequencyDistance(x, y, W, H))));
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "%1%2滤波在这个频率的增益 H = %3"))
               .arg(ExplainTr(kFilterName[nPane]))
               .arg(bHigh ? ExplainTr(QT_TRANSLATE_NOOP("Tavro", "高通")) : ExplainTr(QT_TRANSLATE_NOOP("Tavro", "低通")))
               .arg(ExactNumber(dGain)));
    const double r = filter.Result(x, y);
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "r = Re(F·H 的逆变换) / (W × H) = %1：它是全部 %2 个频率的和，每个频率的 F 乘以它自己的 H"))
               .arg(ExactNumber(r)).arg(qint64(W) * H));
    const int nLevel = FilteredLevel(r, bHigh);
    e.Step(bHigh ? ExplainTr(QT_TRANSLATE_NOOP("Tavro", "floor(r + 128 + 0.5)，限制在 0 … 255 = %1")).arg(nLevel)
                 : ExplainTr(QT_TRANSLATE_NOOP("Tavro", "floor(r + 0.5)，限制在 0 … 255 = %1")).arg(nLevel));
    e.Result(GrayColor(nLevel), GrayResult(nLevel));
}

// The null entry after the run function is where other operations give a window of source pixels:
// each pixel here depends on the whole picture, so there is none.
const COperationDesc kFourierSpectrum{EWorker::FourierSpectrum, "FourierSpectrum", {}, RunSpectrum,
                                      nullptr, kFourierScratchBytesPerPixel, ExplainSpectrum};
TAVRO_OPERATION(kFourierSpectrum);

const COperationDesc kFrequencyFilters{EWorker::FrequencyFilters, "FrequencyFilters", {"high", "D0", "n"}, RunFilters,
                                       nullptr, kFilterScratchBytesPerPixel, ExplainFilter};
TAVRO_OPERATION(kFrequencyFilters);

} // namespace
