#include "ops/noise.h"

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

void AddSaltPepper(const CGreyView& src, int nPercent, CSplitMix64 gen, CPaneColumns& out)
{
    const int W = src.nWidth, H = src.nHeight;
    for (int x = 0; x < W; ++x) {
        const COLORREF* pSrc = src.Column(x);
        COLORREF* pDst = out.Column(x);
        for (int y = 0; y < H; ++y)
            pDst[y] = GrayColor(SaltPepperLevel(int(pSrc[y] & 0xFF), gen.Uniform(), nPercent));
        out.Written(x, 0, H);
    }
}

void AddGaussianNoise(const CGreyView& src, double dSigma, CSplitMix64 gen, CPaneColumns& out)
{
    const int W = src.nWidth, H = src.nHeight;
    for (int x = 0; x < W; ++x) {
        const COLORREF* pSrc = src.Column(x);
        COLORREF* pDst = out.Column(x);
        for (int y = 0; y < H; ++y) {
            const double u1 = 1.0 - gen.Uniform();
            const double u2 = gen.Uniform();
            pDst[y] = GrayColor(GaussianLevel(int(pSrc[y] & 0xFF), dSigma, GaussianDeviate(u1, u2)));
        }
        out.Written(x, 0, H);
    }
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
