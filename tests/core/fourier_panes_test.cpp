// The Fourier spectrum's three panes on pictures whose transforms are known by hand.
#include "ops/fourier_panes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

struct CPicture {
    int nWidth, nHeight;
    std::vector<COLORREF> pixels;  // column by column
};

CPicture MakePicture(int nWidth, int nHeight, const std::function<int(int, int)>& level)
{
    CPicture pic{nWidth, nHeight, {}};
    for (int x = 0; x < nWidth; ++x)
        for (int y = 0; y < nHeight; ++y)
            pic.pixels.push_back(GrayColor(level(x, y)));
    return pic;
}

// Pane levels row by row (levels[y][x]).
using Rows = std::vector<std::vector<int>>;
Rows PaneRows(const CFourierPanes& spectrum, int nWidth, int nHeight,
              void (CFourierPanes::*column)(int, COLORREF*) const)
{
    Rows rows(static_cast<std::size_t>(nHeight), std::vector<int>(static_cast<std::size_t>(nWidth)));
    std::vector<COLORREF> out(static_cast<std::size_t>(nHeight));
    for (int x = 0; x < nWidth; ++x) {
        (spectrum.*column)(x, out.data());
        for (int y = 0; y < nHeight; ++y) {
            EXPECT_EQ(out[std::size_t(y)], GrayColor(GetRValue(out[std::size_t(y)]))) << "not grey at " << x << "," << y;
            rows[std::size_t(y)][std::size_t(x)] = GetRValue(out[std::size_t(y)]);
        }
    }
    return rows;
}

Rows Filled(int nWidth, int nHeight, int nLevel)
{
    return Rows(std::size_t(nHeight), std::vector<int>(std::size_t(nWidth), nLevel));
}

struct SizeCase {
    int nWidth, nHeight;
};
std::string SizeName(const testing::TestParamInfo<SizeCase>& info)
{
    return std::to_string(info.param.nWidth) + "x" + std::to_string(info.param.nHeight);
}
const SizeCase kSizes[] = {{1, 1}, {4, 3}, {5, 4}, {8, 8}, {7, 1}, {1, 6}, {9, 5}};

// The level of the largest magnitude m itself: 255 L / L in the order written, 255 L rounded
// first, which for many m comes out a hair under 255 and truncates to 254.
int TopLevel(double m)
{
    const double L = std::log(1.0 + m);
    return int(255.0 * L / L);
}

// --- A constant picture: all its energy at the zero frequency ----------------------------------

class ConstantSpectrum : public testing::TestWithParam<SizeCase>
{
};

TEST_P(ConstantSpectrum, OnlyTheCentreIsLitAndThePhaseRebuildIsFlat)
{
    const auto [W, H] = GetParam();
    const CPicture pic = MakePicture(W, H, [](int, int) { return 100; });
    CFourierPanes spectrum;
    spectrum.Compute(pic.pixels.data(), W, H);

    EXPECT_DOUBLE_EQ(spectrum.Coefficient(0, 0).real(), 100.0 * W * H);
    EXPECT_DOUBLE_EQ(spectrum.MaxMagnitude(), 100.0 * W * H);
    for (int u = 0; u < W; ++u) {
        for (int v = 0; v < H; ++v) {
            if (u != 0 || v != 0) {
                EXPECT_LE(std::abs(spectrum.Coefficient(u, v)), 1e-9 * spectrum.MaxMagnitude()) << u << "," << v;
            }
        }
    }

    Rows magnitude = Filled(W, H, 0);
    magnitude[std::size_t(H / 2)][std::size_t(W / 2)] = TopLevel(100.0 * W * H);
    EXPECT_EQ(PaneRows(spectrum, W, H, &CFourierPanes::LogMagnitudeColumn), magnitude);
    // Phase 0 everywhere: at the zero frequency F is positive, elsewhere it is noise.
    EXPECT_EQ(PaneRows(spectrum, W, H, &CFourierPanes::PhaseColumn), Filled(W, H, 127));
    EXPECT_EQ(PaneRows(spectrum, W, H, &CFourierPanes::PhaseOnlyColumn), Filled(W, H, 0));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ConstantSpectrum, testing::ValuesIn(kSizes), SizeName);

// Levels 120 202 46 205 113: |F(0, 0)| = 686 is the largest magnitude, and 255 ln 687 rounded,
// divided by ln 687, is 254.99999999999997: the zero frequency shows 254, not 255.
TEST(SpectrumScaling, TheLargestMagnitudeIsScaledInTheOrderWritten)
{
    const int anLevels[5] = {120, 202, 46, 205, 113};
    const CPicture pic = MakePicture(5, 1, [&](int x, int) { return anLevels[x]; });
    CFourierPanes spectrum;
    spectrum.Compute(pic.pixels.data(), 5, 1);
    ASSERT_DOUBLE_EQ(spectrum.MaxMagnitude(), 686.0);
    EXPECT_EQ(PaneRows(spectrum, 5, 1, &CFourierPanes::LogMagnitudeColumn)[0][2], 254);
}

TEST(BlackSpectrum, NoMagnitudeGivesBlackPanesAndZeroPhase)
{
    const CPicture pic = MakePicture(4, 3, [](int, int) { return 0; });
    CFourierPanes spectrum;
    spectrum.Compute(pic.pixels.data(), 4, 3);
    EXPECT_EQ(PaneRows(spectrum, 4, 3, &CFourierPanes::LogMagnitudeColumn), Filled(4, 3, 0));
    EXPECT_EQ(PaneRows(spectrum, 4, 3, &CFourierPanes::PhaseColumn), Filled(4, 3, 127));
    EXPECT_EQ(PaneRows(spectrum, 4, 3, &CFourierPanes::PhaseOnlyColumn), Filled(4, 3, 0));
}

// --- A single bright pixel: a flat magnitude and a phase plane --------------------------------

struct PointCase {
    int nWidth, nHeight, x0, y0;
};
std::string PointName(const testing::TestParamInfo<PointCase>& info)
{
    const PointCase& c = info.param;
    return std::to_string(c.nWidth) + "x" + std::to_string(c.nHeight) + "_at_" + std::to_string(c.x0) + "_" +
           std::to_string(c.y0);
}

class PointSpectrum : public testing::TestWithParam<PointCase>
{
};

TEST_P(PointSpectrum, FlatMagnitudeLinearPhaseAndThePointRebuilt)
{
    const auto [W, H, x0, y0] = GetParam();
    const CPicture pic = MakePicture(W, H, [&](int x, int y) { return x == x0 && y == y0 ? 255 : 0; });
    CFourierPanes spectrum;
    spectrum.Compute(pic.pixels.data(), W, H);

    const Rows magnitude = PaneRows(spectrum, W, H, &CFourierPanes::LogMagnitudeColumn);
    const Rows phase = PaneRows(spectrum, W, H, &CFourierPanes::PhaseColumn);
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < H; ++y) {
            const int u = (x - W / 2 + W) % W, v = (y - H / 2 + H) % H;
            EXPECT_NEAR(std::abs(spectrum.Coefficient(u, v)), 255.0, 1e-9) << u << "," << v;
            // Every magnitude is the largest, give or take rounding in its last bits.
            EXPECT_GE(magnitude[std::size_t(y)][std::size_t(x)], 254) << x << "," << y;
            // F = 255 e^(-2 pi i (u x0 / W + v y0 / H)): its angle wrapped into (-pi, pi].
            double dPhase = -2.0 * kPi * (double(u) * x0 / W + double(v) * y0 / H);
            dPhase = std::remainder(dPhase, 2.0 * kPi);
            if (std::abs(std::abs(dPhase) - kPi) < 1e-6)
                continue;  // at +-pi the sign of a rounding error decides between 0 and 255
            const double dScaled = 255.0 * (dPhase + kPi) / (2.0 * kPi);
            if (std::abs(dScaled - std::round(dScaled)) < 1e-6)
                continue;  // a level boundary: rounding decides
            EXPECT_EQ(phase[std::size_t(y)][std::size_t(x)], std::min(255, int(dScaled))) << "u=" << u << " v=" << v;
        }
    }

    Rows point = Filled(W, H, 0);
    point[std::size_t(y0)][std::size_t(x0)] = 255;
    EXPECT_EQ(PaneRows(spectrum, W, H, &CFourierPanes::PhaseOnlyColumn), point);
}

INSTANTIATE_TEST_SUITE_P(Points, PointSpectrum,
                         testing::Values(PointCase{4, 4, 0, 0}, PointCase{4, 1, 1, 0}, PointCase{8, 6, 3, 2},
                                         PointCase{5, 3, 4, 1}, PointCase{1, 7, 0, 5}),
                         PointName);

// --- A cosine grating: two peaks at its frequency ---------------------------------------------

struct GratingCase {
    const char* pszName;
    int nWidth, nHeight;
    bool bAlongX;   // the levels change from column to column (else from row to row)
    int nCycles;    // whole periods across the picture
};

class GratingSpectrum : public testing::TestWithParam<GratingCase>
{
};

// 128 + 100 cos(2 pi k t / N) with N = 4k takes the levels 228, 128, 28, 128 exactly.
TEST_P(GratingSpectrum, TwoPeaksBesideTheCentre)
{
    const GratingCase& c = GetParam();
    const int W = c.nWidth, H = c.nHeight, k = c.nCycles;
    const int anLevels[4] = {228, 128, 28, 128};
    const CPicture pic = MakePicture(W, H, [&](int x, int y) { return anLevels[(c.bAlongX ? x : y) % 4]; });
    CFourierPanes spectrum;
    spectrum.Compute(pic.pixels.data(), W, H);

    const double dPixels = double(W) * H;
    const int uPeak = c.bAlongX ? k : 0, vPeak = c.bAlongX ? 0 : k;
    EXPECT_NEAR(std::abs(spectrum.Coefficient(uPeak, vPeak)), 50.0 * dPixels, 1e-9 * dPixels);
    EXPECT_NEAR(std::abs(spectrum.Coefficient((W - uPeak) % W, (H - vPeak) % H)), 50.0 * dPixels, 1e-9 * dPixels);

    const int nPeak = int(255.0 * std::log(1.0 + 50.0 * dPixels) / std::log(1.0 + 128.0 * dPixels));
    Rows expected = Filled(W, H, 0);
    expected[std::size_t(H / 2)][std::size_t(W / 2)] = TopLevel(128.0 * dPixels);
    expected[std::size_t(H / 2 + vPeak)][std::size_t(W / 2 + uPeak)] = nPeak;
    expected[std::size_t(H / 2 - vPeak)][std::size_t(W / 2 - uPeak)] = nPeak;
    EXPECT_EQ(PaneRows(spectrum, W, H, &CFourierPanes::LogMagnitudeColumn), expected);
}

INSTANTIATE_TEST_SUITE_P(Gratings, GratingSpectrum,
                         testing::Values(GratingCase{"across_8x3", 8, 3, true, 2}, GratingCase{"across_12x4", 12, 4, true, 3},
                                         GratingCase{"down_5x8", 5, 8, false, 2}, GratingCase{"down_1x4", 1, 4, false, 1}),
                         [](const testing::TestParamInfo<GratingCase>& info) { return std::string(info.param.pszName); });

} // namespace
