#include "ops/noise.h"
#include "tests/core/grey_picture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Outputs of the generator worked out with Python's unbounded integers, each step reduced
// modulo 2^64 by hand:
//   s += 0x9E3779B97F4A7C15; z = s; z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9;
//   z = (z ^ z >> 27) * 0x94D049BB133111EB; out = z ^ z >> 31.
// State 1 is the seed itself; 5, 6 and 7 are the states of panes 1, 2 and 3 for seed 1.
struct GeneratorCase {
    const char* pszName;
    std::uint64_t nState;
    std::uint64_t anFirst[3];
};
const GeneratorCase kGenerators[] = {
    {"state_1", 1, {0x910a2dec89025cc1ull, 0xbeeb8da1658eec67ull, 0xf893a2eefb32555eull}},
    {"seed_1_pane_1", 5, {0x63033b0ca389c35aull, 0xc097314d939736f8ull, 0x3b92d3f0106bc147ull}},
    {"seed_1_pane_2", 6, {0xbd64a5d9adefe000ull, 0x72419db23951df99ull, 0x0e6c7d0372aa2f46ull}},
    {"seed_1_pane_3", 7, {0x63cbe1e459320dd7ull, 0x044c3cd7f43c661cull, 0xe6984080bab12a02ull}},
};

class SplitMix64Case : public ::testing::TestWithParam<GeneratorCase> {};

TEST_P(SplitMix64Case, FirstOutputs)
{
    CSplitMix64 gen(GetParam().nState);
    for (std::uint64_t n : GetParam().anFirst)
        EXPECT_EQ(gen.Next(), n);
}

INSTANTIATE_TEST_SUITE_P(States, SplitMix64Case, ::testing::ValuesIn(kGenerators),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(SplitMix64, PaneGeneratorsStartAtSeedTimesFourPlusPane)
{
    for (int nPane = 1; nPane <= 3; ++nPane) {
        CSplitMix64 gen = PaneNoiseGenerator(1, nPane);
        EXPECT_EQ(gen.Next(), kGenerators[nPane].anFirst[0]) << "pane " << nPane;
    }
    // The largest seed: 4 (2^31 - 1) + 3 still fits, no wrap to a small state.
    CSplitMix64 big = PaneNoiseGenerator(2147483647, 3);
    CSplitMix64 direct(8589934591ull);
    EXPECT_EQ(big.Next(), direct.Next());
}

TEST(SplitMix64, UniformIsTheTop53BitsTimesTwoToTheMinus53)
{
    CSplitMix64 gen(5);
    // 0x63033b0ca389c35a >> 11 = 3483696855544120 (Python), times 2^-53 exactly.
    EXPECT_EQ(gen.Uniform(), 3483696855544120.0 / 9007199254740992.0);
}

// The 2 x 3 picture below with seed 1, pane by pane; the draws r (or z) are shown rounded,
// worked out with the same Python generator and Python's math.log, math.cos and math.sqrt.
const CLevelRows kPicture = {{10, 0}, {200, 255}, {128, 77}};

struct SaltCase {
    const char* pszName;
    int nPane, nPercent;
    CLevelRows expected;
};
const SaltCase kSaltCases[] = {
    // r = .3868 .7523 .2327 / .0993 .1880 .3806 (column by column): below .25 black, below .5 white.
    {"pane1_50pct", 1, 50, {{255, 0}, {200, 0}, {0, 255}}},
    // r = .7398 .4463 .0563 / .1055 .5507 .8237: every draw is below 1, so all black or white.
    {"pane2_100pct", 2, 100, {{255, 0}, {0, 255}, {0, 255}}},
    // r = .3898 .0168 .9008 / .5829 .4524 .2494: only .0168 is below .1.
    {"pane3_20pct", 3, 20, {{10, 0}, {0, 255}, {128, 77}}},
    {"pane1_0pct", 1, 0, {{10, 0}, {200, 255}, {128, 77}}},
};

class SaltPepperCase : public ::testing::TestWithParam<SaltCase> {};

TEST_P(SaltPepperCase, Seed1)
{
    const SaltCase& c = GetParam();
    const CGreyPicture pic(kPicture);
    CPaneBuffer pane = pic.NewPane();
    AddSaltPepper(pic.View(), c.nPercent, PaneNoiseGenerator(1, c.nPane), pane);
    EXPECT_EQ(LevelRows(pane, 2, 3), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Seed1, SaltPepperCase, ::testing::ValuesIn(kSaltCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(SaltPepper, ThresholdsAreHalfAndWholePercent)
{
    // p = 10: below 0.05 black, from 0.05 up to below 0.1 white, from 0.1 on unchanged.
    EXPECT_EQ(SaltPepperLevel(90, 0.0, 10), 0);
    EXPECT_EQ(SaltPepperLevel(90, std::nextafter(0.05, 0.0), 10), 0);
    EXPECT_EQ(SaltPepperLevel(90, 0.05, 10), 255);
    EXPECT_EQ(SaltPepperLevel(90, std::nextafter(0.1, 0.0), 10), 255);
    EXPECT_EQ(SaltPepperLevel(90, 0.1, 10), 90);
}

struct GaussCase {
    const char* pszName;
    int nPane;
    double dSigma;
    CLevelRows expected;
};
const GaussCase kGaussCases[] = {
    // z = .0143 .5906 -.4721 / -2.9043 -.8395 .7148.
    {"pane1_sigma5", 1, 5, {{10, 0}, {203, 251}, {126, 81}}},
    // z = -1.5485 .2684 .5650 / .1917 .4208 -.5155: 10 - 23.2 clamps to 0, 255 + 6.3 to 255.
    {"pane2_sigma15", 2, 15, {{0, 3}, {204, 255}, {136, 69}}},
    // z = .9885 -1.8643 .0039 / -.5293 -.4590 .4528.
    {"pane3_sigma30", 3, 30, {{40, 0}, {144, 241}, {128, 91}}},
    {"pane1_sigma0", 1, 0, {{10, 0}, {200, 255}, {128, 77}}},
};

class GaussianNoiseCase : public ::testing::TestWithParam<GaussCase> {};

TEST_P(GaussianNoiseCase, Seed1)
{
    const GaussCase& c = GetParam();
    const CGreyPicture pic(kPicture);
    CPaneBuffer pane = pic.NewPane();
    AddGaussianNoise(pic.View(), c.dSigma, PaneNoiseGenerator(1, c.nPane), pane);
    EXPECT_EQ(LevelRows(pane, 2, 3), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Seed1, GaussianNoiseCase, ::testing::ValuesIn(kGaussCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(GaussianNoise, RoundsHalfUpAndClamps)
{
    EXPECT_EQ(GaussianLevel(100, 1.0, 0.5), 101);    // floor(101.0)
    EXPECT_EQ(GaussianLevel(100, 1.0, -0.5), 100);   // floor(100.0): a half rounds up
    EXPECT_EQ(GaussianLevel(100, 1.0, -0.75), 99);   // floor(99.75)
    EXPECT_EQ(GaussianLevel(250, 10.0, 1.0), 255);
    EXPECT_EQ(GaussianLevel(5, 10.0, -1.0), 0);
    // u1 = 1 (a draw of 0) gives ln 1 = 0, and a deviate of zero whatever u2 is.
    EXPECT_EQ(GaussianDeviate(1.0, 0.3), 0.0);
    // u1 = e^-2, u2 = 0: sqrt(4) * cos(0) = 2 up to the rounding of e^-2.
    EXPECT_NEAR(GaussianDeviate(std::exp(-2.0), 0.0), 2.0, 1e-15);
}

TEST(PeakSignalToNoise, MeanSquareOverThePicture)
{
    const CGreyPicture a({{0, 0}}), b({{255, 0}}), c({{0, 255}});
    EXPECT_TRUE(std::isinf(PeakSignalToNoise(a.View(), a.View())));
    // MSE = 255^2 / 2: 10 log10 2.
    EXPECT_DOUBLE_EQ(PeakSignalToNoise(a.View(), b.View()), 10.0 * std::log10(2.0));
    // MSE = 255^2: 0 dB.
    EXPECT_EQ(PeakSignalToNoise(b.View(), c.View()), 0.0);
}

TEST(PeakSignalToNoise, SaltPepperOnAFlatPicture)
{
    // A flat 40 x 30 picture of level 100 with seed 7: the squared differences add up to
    // 392325, 1146850 and 2003450 for 2, 5 and 10 percent (Python, as above), giving these
    // PSNRs to two decimals.
    const CGreyPicture pic(40, 30, 100);
    const int anPercent[3] = {2, 5, 10};
    const char* apszExpected[3] = {"22.99", "18.33", "15.90"};
    for (int k = 0; k < 3; ++k) {
        CPaneBuffer pane = pic.NewPane();
        AddSaltPepper(pic.View(), anPercent[k], PaneNoiseGenerator(7, k + 1), pane);
        char sz[32];
        std::snprintf(sz, sizeof sz, "%.2f", PeakSignalToNoise(pic.View(), pane.View(40)));
        EXPECT_STREQ(sz, apszExpected[k]) << anPercent[k] << "%";
    }
}
} // namespace
