// The Fourier spectrum of a picture shown as three panes: the log magnitude, the phase, and the
// picture rebuilt from the phase alone. Each pane puts the zero frequency at its centre: pane
// position (x, y) shows F at u = (x - W div 2) mod W, v = (y - H div 2) mod H.
#pragma once

#include "ops/fourier_plane.h"
#include "platform/colorref.h"

#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

class CFourierPanes
{
public:
    // Below this fraction of the largest magnitude a coefficient is rounding noise: its phase
    // is taken as 0 and it has no part in the rebuild.
    static constexpr double kNoiseFraction = 1e-9;

    // Bytes the computation holds for a W x H picture: the spectrum, the rebuild and the levels
    // of the first two panes.
    static std::int64_t ScratchBytes(int nWidth, int nHeight);

    // Everything the three panes show, for a W x H picture of colours stored column by column
    // (pixel (x, y) at y + x*H); the grey level is the red byte. W, H >= 1.
    void Compute(const COLORREF* pPixels, int nWidth, int nHeight);

    // Column x of each pane, H grey colours.
    void LogMagnitudeColumn(int x, COLORREF* pOut) const;
    void PhaseColumn(int x, COLORREF* pOut) const;
    void PhaseOnlyColumn(int x, COLORREF* pOut) const;

    // The frequency a pane position shows.
    int FrequencyU(int x) const { return (x + m_nWidth - m_nWidth / 2) % m_nWidth; }
    int FrequencyV(int y) const { return (y + m_nHeight - m_nHeight / 2) % m_nHeight; }
    std::complex<double> Coefficient(int u, int v) const { return m_spectrum.Coefficient(u, v); }
    double MaxMagnitude() const { return m_dMaxMagnitude; }
    // ln(1 + the largest magnitude): the log magnitude every other one is scaled by.
    double MaxLogMagnitude() const { return m_dMaxLog; }
    // The phase-only rebuild before scaling (divided by W*H), and its extremes.
    double PhaseOnlyValue(int x, int y) const { return m_rebuild.RealColumn(x)[y]; }
    double PhaseOnlyMin() const { return m_dRebuildMin; }
    double PhaseOnlyMax() const { return m_dRebuildMax; }

    // The levels, as the panes compute them, from one coefficient's values.
    // sqrt(re^2 + im^2): no coefficient comes near the range where squaring could overflow
    // (they are at most 255 W H), so the plain formula serves and is much faster than hypot.
    static double Magnitude(std::complex<double> f)
    {
        return std::sqrt(f.real() * f.real() + f.imag() * f.imag());
    }
    static int LogMagnitudeLevel(double dMagnitude, double dMaxLog);
    // 255 ln(1 + |F|) / Lmax before truncation (dMaxLog not 0).
    static double LogMagnitudeScaled(double dMagnitude, double dMaxLog);
    // The phase shown for f: 0 where |f| is at most the noise bound.
    static double ShownPhase(std::complex<double> f, double dNoiseBound);
    static int PhaseLevel(double dPhase);
    static int PhaseOnlyLevel(double r, double dMin, double dMax);

private:
    std::uint8_t LevelAt(const std::vector<std::uint8_t>& levels, int x, int y, bool bPhase) const;

    int m_nWidth = 0;
    int m_nHeight = 0;
    CFourierPlane m_spectrum;
    CFourierPlane m_rebuild;
    // Pane levels of the kept coefficients (u, v), v = 0 .. H/2, at u * (H/2 + 1) + v; the
    // phase also for the mirrored coefficients, whose phase is the negative.
    std::vector<std::uint8_t> m_abLogLevel;
    std::vector<std::uint8_t> m_abPhaseLevel;
    std::vector<std::uint8_t> m_abMirrorPhaseLevel;
    double m_dMaxMagnitude = 0;
    double m_dMaxLog = 0;
    double m_dRebuildMin = 0;
    double m_dRebuildMax = 0;
};
