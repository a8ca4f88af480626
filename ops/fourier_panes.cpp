// The spectrum's panes. The levels of the log magnitude and the phase are worked out once per
// kept coefficient; a pane pixel whose frequency lies in the other half reads its mirror (same
// magnitude, negated phase), which gives exactly the values a full transform would.
#include "ops/fourier_panes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

std::int64_t CFourierPanes::ScratchBytes(int nWidth, int nHeight)
{
    const std::int64_t nKept = std::int64_t(nWidth) * (std::int64_t(nHeight) / 2 + 1);
    return 2 * FourierPlaneBytes(nWidth, nHeight) + 3 * nKept;
}

int CFourierPanes::LogMagnitudeLevel(double dMagnitude, double dMaxLog)
{
    if (dMaxLog == 0)
        return 0;
    // In the order written: 255 L, rounded, then divided by the largest L. At the largest
    // magnitude itself that can come out a hair under 255 and so truncate to 254; the level is
    // defined that way, and the explanation shows the exact quotient where it happens.
    return std::min(255, int(LogMagnitudeScaled(dMagnitude, dMaxLog)));
}

double CFourierPanes::LogMagnitudeScaled(double dMagnitude, double dMaxLog)
{
    return 255.0 * std::log(1.0 + dMagnitude) / dMaxLog;
}

double CFourierPanes::ShownPhase(std::complex<double> f, double dNoiseBound)
{
    if (Magnitude(f) <= dNoiseBound)
        return 0.0;
    return std::atan2(f.imag(), f.real());
}

int CFourierPanes::PhaseLevel(double dPhase)
{
    constexpr double kPi = std::numbers::pi;
    return std::min(255, int(255.0 * (dPhase + kPi) / (2.0 * kPi)));
}

int CFourierPanes::PhaseOnlyLevel(double r, double dMin, double dMax)
{
    if (dMax == dMin)
        return 0;
    return int(255.0 * ((r - dMin) / (dMax - dMin)));
}

void CFourierPanes::Compute(const COLORREF* pPixels, int nWidth, int nHeight)
{
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_spectrum.TransformGrey(pPixels, nWidth, nHeight);

    const int nHalf = m_spectrum.HalfHeight();
    m_dMaxMagnitude = 0;
    for (int u = 0; u < nWidth; ++u) {
        const std::complex<double>* pF = m_spectrum.HalfColumn(u);
        for (int v = 0; v < nHalf; ++v)
            m_dMaxMagnitude = std::max(m_dMaxMagnitude, Magnitude(pF[v]));
    }
    // ln is increasing, so the largest log magnitude is that of the largest magnitude.
    m_dMaxLog = std::log(1.0 + m_dMaxMagnitude);
    const double dNoiseBound = kNoiseFraction * m_dMaxMagnitude;

    // The levels of panes 1 and 2, and the phase-only spectrum e^(i phi) = F / |F| for the rebuild.
    const std::size_t nKept = std::size_t(nWidth) * std::size_t(nHalf);
    m_abLogLevel.assign(nKept, 0);
    m_abPhaseLevel.assign(nKept, 0);
    m_abMirrorPhaseLevel.assign(nKept, 0);
    m_rebuild.Allocate(nWidth, nHeight);
    for (int u = 0; u < nWidth; ++u) {
        const std::complex<double>* pF = m_spectrum.HalfColumn(u);
        std::complex<double>* pP = m_rebuild.HalfColumn(u);
        const std::size_t nBase = std::size_t(u) * std::size_t(nHalf);
        for (int v = 0; v < nHalf; ++v) {
            const double dMagnitude = Magnitude(pF[v]);
            const double dPhase = ShownPhase(pF[v], dNoiseBound);
            m_abLogLevel[nBase + v] = std::uint8_t(LogMagnitudeLevel(dMagnitude, m_dMaxLog));
            m_abPhaseLevel[nBase + v] = std::uint8_t(PhaseLevel(dPhase));
            m_abMirrorPhaseLevel[nBase + v] = std::uint8_t(PhaseLevel(-dPhase));
            pP[v] = dMagnitude > dNoiseBound ? pF[v] / dMagnitude : std::complex<double>(0.0, 0.0);
        }
    }
    m_rebuild.Inverse();

    const double dCount = double(nWidth) * double(nHeight);
    m_dRebuildMin = m_dRebuildMax = m_rebuild.RealColumn(0)[0] / dCount;
    for (int x = 0; x < nWidth; ++x) {
        double* pR = m_rebuild.RealColumn(x);
        for (int y = 0; y < nHeight; ++y) {
            pR[y] /= dCount;
            m_dRebuildMin = std::min(m_dRebuildMin, pR[y]);
            m_dRebuildMax = std::max(m_dRebuildMax, pR[y]);
        }
    }
}

std::uint8_t CFourierPanes::LevelAt(const std::vector<std::uint8_t>& levels, int x, int y, bool bPhase) const
{
    const int nHalf = m_spectrum.HalfHeight();
    const int u = FrequencyU(x), v = FrequencyV(y);
    if (v < nHalf)
        return levels[std::size_t(u) * std::size_t(nHalf) + std::size_t(v)];
    const std::size_t nMirror =
        std::size_t(u == 0 ? 0 : m_nWidth - u) * std::size_t(nHalf) + std::size_t(m_nHeight - v);
    return bPhase ? m_abMirrorPhaseLevel[nMirror] : levels[nMirror];
}

void CFourierPanes::LogMagnitudeColumn(int x, COLORREF* pOut) const
{
    for (int y = 0; y < m_nHeight; ++y)
        pOut[y] = GrayColor(LevelAt(m_abLogLevel, x, y, false));
}

void CFourierPanes::PhaseColumn(int x, COLORREF* pOut) const
{
    for (int y = 0; y < m_nHeight; ++y)
        pOut[y] = GrayColor(LevelAt(m_abPhaseLevel, x, y, true));
}

void CFourierPanes::PhaseOnlyColumn(int x, COLORREF* pOut) const
{
    const double* pR = m_rebuild.RealColumn(x);
    for (int y = 0; y < m_nHeight; ++y)
        pOut[y] = GrayColor(PhaseOnlyLevel(pR[y], m_dRebuildMin, m_dRebuildMax));
}
