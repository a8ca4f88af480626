// The gain depends on du = min(u, W - u) and on v alone for the kept coefficients (v <= H/2, so
// dv = v): it is worked out once per du and used for the columns u and W - u.
#include "ops/frequency_filter.h"

#include <algorithm>
#include <cmath>
#include <vector>

// For W = 8, u = 6 gives min(6, 2) = 2, the distance from zero of the negative frequency -2. u has
// to lie in 0 .. nSize - 1.
int FrequencyOffset(int u, int nSize)
{
    return std::min(u, nSize - u);
}

double FrequencyDistance(int u, int v, int nWidth, int nHeight)
{
    const double du = FrequencyOffset(u, nWidth), dv = FrequencyOffset(v, nHeight);
    return std::sqrt(du * du + dv * dv);
}

double FilterGain(EFrequencyFilter filter, bool bHighPass, int du, int dv, double dD0, int n)
{
    const double dSquared = double(du) * double(du) + double(dv) * double(dv);
    double dLow = 0;
    switch (filter) {
    case EFrequencyFilter::Ideal:
        dLow = std::sqrt(dSquared) <= dD0 ? 1.0 : 0.0;
        break;
    case EFrequencyFilter::Butterworth:
        dLow = 1.0 / (1.0 + std::pow(std::sqrt(dSquared) / dD0, 2.0 * n));
        break;
    case EFrequencyFilter::Gaussian:
        dLow = std::exp(-dSquared / (2.0 * dD0 * dD0));
        break;
    }
    return bHighPass ? 1.0 - dLow : dLow;
}

int FilteredLevel(double r, bool bHighPass)
{
    const double dLevel = bHighPass ? std::floor(r + 128.0 + 0.5) : std::floor(r + 0.5);
    // Clamped while still a double, since a value outside the range of int could not be converted.
    // r = -3.2 gives floor(125.3) = 125 for high-pass and 0 for low-pass.
    return int(std::clamp(dLevel, 0.0, 255.0));
}

std::int64_t CFrequencyFilter::ScratchBytes(int nWidth, int nHeight)
{
    return 2 * FourierPlaneBytes(nWidth, nHeight);
}

void CFrequencyFilter::Transform(const COLORREF* pPixels, int nWidth, int nHeight)
{
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_spectrum.TransformGrey(pPixels, nWidth, nHeight);
    m_result.Allocate(nWidth, nHeight);
}

// Needs Transform first, which also allocates m_result. The spectrum is only read, so Apply can
// run again with another filter.
void CFrequencyFilter::Apply(EFrequencyFilter filter, bool bHighPass, double dD0, int n)
{
    m_bHighPass = bHighPass;
    const int nHalf = m_spectrum.HalfHeight();
    std::vector<double> gains(static_cast<std::size_t>(nHalf));
    for (int du = 0; du <= m_nWidth / 2; ++du) {
        for (int v = 0; v < nHalf; ++v)
            gains[std::size_t(v)] = FilterGain(filter, bHighPass, du, v, dD0, n);
        // W = 8 pairs column 3 with 5, while 0 and 4 are their own mirrors and are filled once.
        // The gains are real and equal for mirrored frequencies, which keeps the product
        // conjugate-symmetric, as Inverse requires.
        const int anColumns[2] = {du, du == 0 ? 0 : m_nWidth - du};
        for (int i = 0; i < (anColumns[1] == anColumns[0] ? 1 : 2); ++i) {
            const std::complex<double>* pF = m_spectrum.HalfColumn(anColumns[i]);
            std::complex<double>* pG = m_result.HalfColumn(anColumns[i]);
            for (int v = 0; v < nHalf; ++v)
                pG[v] = pF[v] * gains[std::size_t(v)];
        }
    }
    m_result.Inverse();
    // The division that Inverse leaves out; the product is formed in double because W * H could
    // overflow an int.
    const double dCount = double(m_nWidth) * double(m_nHeight);
    for (int x = 0; x < m_nWidth; ++x) {
        double* pR = m_result.RealColumn(x);
        for (int y = 0; y < m_nHeight; ++y)
            pR[y] /= dCount;
    }
}

void CFrequencyFilter::ResultColumn(int x, COLORREF* pOut) const
{
    const double* pR = m_result.RealColumn(x);
    for (int y = 0; y < m_nHeight; ++y)
        pOut[y] = GrayColor(FilteredLevel(pR[y], m_bHighPass));
}
