// Adding noise to a picture, reproducibly: each pane draws from a SplitMix64 generator of its
// own, seeded from the user's seed and the pane, one draw per pixel in the order the pixels
// are visited. The picture's distance from the result is reported as a PSNR.
#pragma once

#include "ops/noise_fast.h"
#include "ops/grey_view.h"

#include <cstdint>

class CSplitMix64
{
public:
    explicit CSplitMix64(std::uint64_t nState) : m_nState(nState) {}
    std::uint64_t Next()
    {
        m_nState += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = m_nState;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A double in [0, 1): the top 53 bits, exactly.
    double Uniform() { return double(Next() >> 11) * 0x1.0p-53; }
    // The state before the next draw; draw n from here takes the state plus (n + 1) increments.
    std::uint64_t State() const { return m_nState; }

private:
    std::uint64_t m_nState;
};

// The generator of pane nPane (1 .. 3) for a seed.
inline CSplitMix64 PaneNoiseGenerator(std::int64_t nSeed, int nPane)
{
    return CSplitMix64(std::uint64_t(nSeed) * 4 + std::uint64_t(nPane));
}

// Salt and pepper at nPercent: a draw below p/200 makes the pixel black, below p/100 white.
int SaltPepperLevel(int g, double r, int nPercent);
// Gaussian noise of deviation sigma from the draws u1 = 1 - u(), u2 = u().
double GaussianDeviate(double u1, double u2);
int GaussianLevel(int g, double dSigma, double z);

// Writes the whole pane, column by column, drawing from gen. Each path gives the same bits; the
// processor's fastest is taken unless told otherwise.
void AddSaltPepper(const CGreyView& src, int nPercent, CSplitMix64 gen, CPaneColumns& out,
                   ENoisePath path = BestNoisePath());
void AddGaussianNoise(const CGreyView& src, double dSigma, CSplitMix64 gen, CPaneColumns& out,
                      ENoisePath path = BestNoisePath());
// The same for columns x0 .. x1-1 only: a column's draws are reached without the ones before,
// so a range gets what the whole run writes there.
void AddSaltPepperColumns(const CGreyView& src, int nPercent, CSplitMix64 gen, CPaneColumns& out, int x0, int x1,
                          ENoisePath path = BestNoisePath());
void AddGaussianNoiseColumns(const CGreyView& src, double dSigma, CSplitMix64 gen, CPaneColumns& out, int x0, int x1,
                             ENoisePath path = BestNoisePath());

// 10 log10(255^2 / MSE) between the grey levels of two pictures of one size; +infinity when
// they are equal (and for an empty picture).
double PeakSignalToNoise(const CGreyView& a, const CGreyView& b);
