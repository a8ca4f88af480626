#include "ops/noise_fast.h"
#include "ops/noise.h"
#include "tests/core/grey_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {
constexpr std::uint64_t kIncrement = 0x9E3779B97F4A7C15ull;

// The noise as defined, pixel by pixel with the C library, written out here on its own so that
// the program's paths are checked against the definition rather than against each other.
std::vector<COLORREF> ReferenceNoise(const CGreyView& src, double dSigma, std::uint64_t nState)
{
    CSplitMix64 gen(nState);
    std::vector<COLORREF> out(src.PixelCount());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double u1 = 1.0 - gen.Uniform();
        const double u2 = gen.Uniform();
        const double z = std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
        const double v = std::floor(double(src.pPixels[i] & 0xFF) + dSigma * z + 0.5);
        out[i] = GrayColor(int(std::clamp(v, 0.0, 255.0)));
    }
    return out;
}

// The index of the first pixel where two panes differ, or -1.
long FirstDifference(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b)
{
    const auto it = std::mismatch(a.begin(), a.end(), b.begin());
    return it.first == a.end() ? -1 : long(it.first - a.begin());
}

// A picture of W x H whose levels run through 0 .. 255 and stay at both ends for a while, so
// that clamping on either side is met often.
CGreyPicture Ramp(int nWidth, int nHeight)
{
    CLevelRows rows(nHeight, std::vector<int>(nWidth));
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            rows[y][x] = std::clamp((x * 7 + y * 3) % 300 - 20, 0, 255);
    return CGreyPicture(rows);
}

bool HaveAvx512()
{
    return NoisePathAvailable(ENoisePath::Avx512);
}

struct PictureCase {
    const char* pszName;
    int nWidth, nHeight;
    int nLevel; // -1: the ramp
    double dSigma;
    std::int64_t nSeed;
};

// Heights that are not multiples of eight leave a short run at the foot of every column.
const PictureCase kPictures[] = {
    {"black_sigma30_613x401", 613, 401, 0, 30, 1},
    {"white_sigma30_613x401", 613, 401, 255, 30, 2},
    {"mid_sigma100_500x333", 500, 333, 128, 100, 3},
    {"ramp_sigma0_320x240", 320, 240, -1, 0, 4},
    {"ramp_sigma1_640x479", 640, 479, -1, 1, 5},
    {"ramp_sigma5_640x480", 640, 480, -1, 5, 6},
    {"ramp_sigma0_37_211x97", 211, 97, -1, 0.37, 7},
    {"ramp_sigma100_2000x1501", 2000, 1501, -1, 100, 2147483647},
    {"mid_sigma15_1x1", 1, 1, 128, 15, 8},
    {"mid_sigma15_3x7", 3, 7, 128, 15, 9},
};

class GaussPathCase : public ::testing::TestWithParam<PictureCase> {};

TEST_P(GaussPathCase, EveryPaneIsTheDefinitionsBits)
{
    const PictureCase& c = GetParam();
    const CGreyPicture pic = c.nLevel < 0 ? Ramp(c.nWidth, c.nHeight) : CGreyPicture(c.nWidth, c.nHeight, c.nLevel);
    for (ENoisePath path : {ENoisePath::Plain, ENoisePath::Avx512}) {
        if (!NoisePathAvailable(path))
            continue;
        for (int nPane = 1; nPane <= 3; ++nPane) {
            const CSplitMix64 gen = PaneNoiseGenerator(c.nSeed, nPane);
            CPaneBuffer pane = pic.NewPane();
            AddGaussianNoise(pic.View(), c.dSigma, gen, pane, path);
            EXPECT_EQ(FirstDifference(pane.Colors(), ReferenceNoise(pic.View(), c.dSigma, gen.State())), -1)
                << "pane " << nPane << (path == ENoisePath::Plain ? ", plain" : ", AVX-512");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, GaussPathCase, ::testing::ValuesIn(kPictures),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(GaussPaths, EverySeedInARangeAndEverySigma)
{
    const CGreyPicture pic = Ramp(29, 23);
    for (double dSigma : {0.0, 1.0, 5.0, 30.0, 100.0}) {
        for (std::int64_t nSeed = 0; nSeed < 200; ++nSeed) {
            const int nPane = int(nSeed % 3) + 1;
            const CSplitMix64 gen = PaneNoiseGenerator(nSeed, nPane);
            CPaneBuffer pane = pic.NewPane();
            AddGaussianNoise(pic.View(), dSigma, gen, pane);
            ASSERT_EQ(FirstDifference(pane.Colors(), ReferenceNoise(pic.View(), dSigma, gen.State())), -1)
                << "sigma " << dSigma << ", seed " << nSeed;
        }
    }
}

TEST(GaussPaths, PlainAndAvx512WriteTheSamePanes)
{
    if (!HaveAvx512())
        GTEST_SKIP() << "no AVX-512 on this processor";
    const CGreyPicture pic = Ramp(1000, 777);
    for (double dSigma : {5.0, 30.0}) {
        CPaneBuffer plain = pic.NewPane(), fast = pic.NewPane();
        AddGaussianNoise(pic.View(), dSigma, PaneNoiseGenerator(11, 2), plain, ENoisePath::Plain);
        AddGaussianNoise(pic.View(), dSigma, PaneNoiseGenerator(11, 2), fast, ENoisePath::Avx512);
        EXPECT_EQ(FirstDifference(plain.Colors(), fast.Colors()), -1) << "sigma " << dSigma;
    }
}

// Remembers, each time a column is said to be written, whether it already holds its result.
class CColumnCheck : public CPaneColumns
{
public:
    CColumnCheck(int nWidth, int nHeight, const std::vector<COLORREF>& expected)
        : m_nHeight(nHeight), m_colors(std::size_t(nWidth) * std::size_t(nHeight), kUntouched), m_expected(expected) {}
    COLORREF* Column(int x) override { return m_colors.data() + std::size_t(x) * std::size_t(m_nHeight); }
    void Written(int x, int y0, int n) override
    {
        const auto it = m_colors.begin() + std::ptrdiff_t(x) * m_nHeight;
        const bool bFinal = std::equal(it, it + m_nHeight, m_expected.begin() + std::ptrdiff_t(x) * m_nHeight);
        const bool bNextUntouched = x + 1 == int(m_colors.size() / std::size_t(m_nHeight)) || it[m_nHeight] == kUntouched;
        m_calls.push_back(std::to_string(x) + ":" + std::to_string(y0) + "+" + std::to_string(n) +
                          (bFinal ? "" : " not final") + (bNextUntouched ? "" : " next begun"));
    }
    std::vector<std::string> m_calls;

private:
    int m_nHeight;
    std::vector<COLORREF> m_colors;
    const std::vector<COLORREF>& m_expected;
};

TEST(GaussPaths, EachColumnIsWholeWhenItIsAnnounced)
{
    const CGreyPicture pic = Ramp(4, 21);
    const CSplitMix64 gen = PaneNoiseGenerator(3, 1);
    const std::vector<COLORREF> expected = ReferenceNoise(pic.View(), 30, gen.State());
    CColumnCheck out(4, 21, expected);
    AddGaussianNoise(pic.View(), 30, gen, out);
    EXPECT_EQ(out.m_calls, (std::vector<std::string>{"0:0+21", "1:0+21", "2:0+21", "3:0+21"}));
}

// --- Salt and pepper ------------------------------------------------------------------------

// Salt and pepper as defined, on the draws as doubles.
std::vector<COLORREF> ReferenceSaltPepper(const CGreyView& src, int nPercent, std::uint64_t nState)
{
    CSplitMix64 gen(nState);
    std::vector<COLORREF> out(src.PixelCount());
    const double p = double(nPercent);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double r = gen.Uniform();
        out[i] = GrayColor(r < p / 200.0 ? 0 : r < p / 100.0 ? 255 : int(src.pPixels[i] & 0xFF));
    }
    return out;
}

struct SaltCase {
    const char* pszName;
    int nWidth, nHeight;
    int nPercent;
    std::int64_t nSeed;
};
const SaltCase kSaltPictures[] = {
    {"p0_613x401", 613, 401, 0, 1},     {"p2_613x401", 613, 401, 2, 2},     {"p5_640x480", 640, 480, 5, 3},
    {"p37_211x97", 211, 97, 37, 4},     {"p50_1x13", 1, 13, 50, 5},         {"p100_320x239", 320, 239, 100, 6},
    {"p10_1500x1001", 1500, 1001, 10, 2147483647},
};

class SaltPepperPathCase : public ::testing::TestWithParam<SaltCase> {};

TEST_P(SaltPepperPathCase, EveryPaneIsTheDefinitionsBits)
{
    const SaltCase& c = GetParam();
    const CGreyPicture pic = Ramp(c.nWidth, c.nHeight);
    for (ENoisePath path : {ENoisePath::Plain, ENoisePath::Avx512}) {
        if (!NoisePathAvailable(path))
            continue;
        for (int nPane = 1; nPane <= 3; ++nPane) {
            const CSplitMix64 gen = PaneNoiseGenerator(c.nSeed, nPane);
            CPaneBuffer pane = pic.NewPane();
            AddSaltPepper(pic.View(), c.nPercent, gen, pane, path);
            EXPECT_EQ(FirstDifference(pane.Colors(), ReferenceSaltPepper(pic.View(), c.nPercent, gen.State())), -1)
                << "pane " << nPane << (path == ENoisePath::Plain ? ", plain" : ", AVX-512");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, SaltPepperPathCase, ::testing::ValuesIn(kSaltPictures),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(SaltPepperPaths, PlainAndAvx512WriteTheSamePanesAtEveryPercent)
{
    if (!HaveAvx512())
        GTEST_SKIP() << "no AVX-512 on this processor";
    const CGreyPicture pic = Ramp(97, 61);
    for (int nPercent = 0; nPercent <= 100; ++nPercent) {
        CPaneBuffer plain = pic.NewPane(), fast = pic.NewPane();
        AddSaltPepper(pic.View(), nPercent, PaneNoiseGenerator(nPercent, 1), plain, ENoisePath::Plain);
        AddSaltPepper(pic.View(), nPercent, PaneNoiseGenerator(nPercent, 1), fast, ENoisePath::Avx512);
        ASSERT_EQ(FirstDifference(plain.Colors(), fast.Colors()), -1) << nPercent << "%";
    }
}

// The state whose next draw gives nOutput: each step of the generator's mixing undone (an xor
// with a right shift by undoing it shift by shift, a product by one with the inverse modulo 2^64).
std::uint64_t UndoXorShift(std::uint64_t z, int nShift)
{
    std::uint64_t x = z;
    for (int n = nShift; n < 64; n += nShift)
        x = z ^ (x >> nShift);
    return x;
}
std::uint64_t InverseOdd(std::uint64_t c)
{
    std::uint64_t x = c; // right to 3 bits; each step doubles the bits
    for (int i = 0; i < 5; ++i)
        x *= 2 - c * x;
    return x;
}
std::uint64_t StateBefore(std::uint64_t nOutput)
{
    std::uint64_t z = UndoXorShift(nOutput, 31) * InverseOdd(0x94D049BB133111EBull);
    z = UndoXorShift(z, 27) * InverseOdd(0xBF58476D1CE4E5B9ull);
    return UndoXorShift(z, 30) - kIncrement;
}

TEST(SaltPepperPaths, TheStateBeforeADrawIsFoundAgain)
{
    for (std::uint64_t nOutput : {0ull, 1ull, 0x63033b0ca389c35aull, ~0ull}) {
        CSplitMix64 gen(StateBefore(nOutput));
        EXPECT_EQ(gen.Next(), nOutput);
    }
}

enum class EBound { Black, White };
struct SaltBoundaryCase {
    const char* pszName;
    int nPercent;
    EBound bound;
    int nBelow;         // the draw's top 53 bits: the least whose u() reaches the bound, less this
    std::size_t nPixel; // in a run of 11: pixels 0 .. 7 together, 8 .. 10 the short run
};
const SaltBoundaryCase kSaltBoundaries[] = {
    {"p5_white_at_pixel3", 5, EBound::White, 0, 3},      {"p5_below_white_pixel3", 5, EBound::White, 1, 3},
    {"p37_black_at_pixel0", 37, EBound::Black, 0, 0},    {"p37_below_black_pixel7", 37, EBound::Black, 1, 7},
    {"p10_white_at_pixel9", 10, EBound::White, 0, 9},    {"p10_below_black_pixel10", 10, EBound::Black, 1, 10},
    {"p2_black_at_pixel5", 2, EBound::Black, 0, 5},      {"p99_white_at_pixel6", 99, EBound::White, 0, 6},
};

class SaltPepperBoundaryCase : public ::testing::TestWithParam<SaltBoundaryCase> {};

// One pixel's draw is set to sit exactly on a threshold (or one step under it): r < p/200 and
// r < p/100 are strict, so a draw on p/100 keeps the level and one just under it is white.
TEST_P(SaltPepperBoundaryCase, ADrawOnAThresholdGoesTheDefinitionsWay)
{
    const SaltBoundaryCase& c = GetParam();
    const double t = double(c.nPercent) / (c.bound == EBound::Black ? 200.0 : 100.0);
    // The least m with m 2^-53 >= t, found on the doubles themselves.
    std::uint64_t m = std::uint64_t(t * 0x1.0p53);
    while (double(m) * 0x1.0p-53 < t)
        ++m;
    while (m > 0 && double(m - 1) * 0x1.0p-53 >= t)
        --m;
    m -= std::uint64_t(c.nBelow);
    const std::uint64_t nState = StateBefore(m << 11) - std::uint64_t(c.nPixel) * kIncrement;
    const CGreyPicture pic(1, 11, 90);
    const std::vector<COLORREF> expected = ReferenceSaltPepper(pic.View(), c.nPercent, nState);
    for (ENoisePath path : {ENoisePath::Plain, ENoisePath::Avx512}) {
        if (!NoisePathAvailable(path))
            continue;
        CPaneBuffer pane = pic.NewPane();
        AddSaltPepper(pic.View(), c.nPercent, CSplitMix64(nState), pane, path);
        EXPECT_EQ(FirstDifference(pane.Colors(), expected), -1) << (path == ENoisePath::Plain ? "plain" : "AVX-512");
    }
    // The pixel itself: on the black line it is white, under it black; on the white line it
    // keeps its level, under it white.
    const int nOn = c.bound == EBound::Black ? 255 : 90, nUnder = c.bound == EBound::Black ? 0 : 255;
    EXPECT_EQ(GetRValue(expected[c.nPixel]), c.nBelow ? nUnder : nOn);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, SaltPepperBoundaryCase, ::testing::ValuesIn(kSaltBoundaries),
                         [](const auto& info) { return std::string(info.param.pszName); });

// A range of columns gets what the whole run writes there, for both noises and both paths, on a
// picture whose columns are long enough to run eight at a time.
TEST(NoiseColumns, ARangeGetsWhatTheWholeRunWritesThere)
{
    const CGreyPicture pic = Ramp(40, 203);
    for (ENoisePath path : {ENoisePath::Plain, ENoisePath::Avx512}) {
        if (!NoisePathAvailable(path))
            continue;
        CPaneBuffer wholeSalt = pic.NewPane(), wholeGauss = pic.NewPane();
        AddSaltPepper(pic.View(), 20, PaneNoiseGenerator(9, 2), wholeSalt, path);
        AddGaussianNoise(pic.View(), 30, PaneNoiseGenerator(9, 2), wholeGauss, path);
        CPaneBuffer salt = pic.NewPane(), gauss = pic.NewPane();
        for (auto [x0, x1] : {std::pair{31, 40}, std::pair{0, 1}, std::pair{1, 31}}) {
            AddSaltPepperColumns(pic.View(), 20, PaneNoiseGenerator(9, 2), salt, x0, x1, path);
            AddGaussianNoiseColumns(pic.View(), 30, PaneNoiseGenerator(9, 2), gauss, x0, x1, path);
        }
        EXPECT_EQ(FirstDifference(salt.Colors(), wholeSalt.Colors()), -1);
        EXPECT_EQ(FirstDifference(gauss.Colors(), wholeGauss.Colors()), -1);
    }
}

// --- Pixels the margin leaves in doubt ---------------------------------------------------

TEST(GaussDoubt, AMarginBeyondAnyDeviateSendsEveryPixelThePlainWay)
{
    if (!HaveAvx512())
        GTEST_SKIP() << "no AVX-512 on this processor";
    const CGreyPicture pic = Ramp(1, 1003);
    const std::uint64_t nState = PaneNoiseGenerator(5, 3).State();
    std::vector<COLORREF> out(1003, kUntouched);
    EXPECT_EQ(GaussianNoiseRun(ENoisePath::Avx512, pic.View().pPixels, out.data(), out.size(), nState, 30, 100.0), 1003u);
    EXPECT_EQ(FirstDifference(out, ReferenceNoise(pic.View(), 30, nState)), -1);
}

// The exact deviate of pixel p of a run from nState.
double ReferenceDeviate(std::uint64_t nState, std::size_t p)
{
    CSplitMix64 gen(nState + 2 * std::uint64_t(p) * kIncrement);
    const double u1 = 1.0 - gen.Uniform();
    const double u2 = gen.Uniform();
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
}

int ReferenceLevel(int g, double dSigma, double z)
{
    return int(std::clamp(std::floor(double(g) + dSigma * z + 0.5), 0.0, 255.0));
}

struct BoundaryCase {
    const char* pszName;
    std::size_t nPixel; // in a run of 13: lanes 0 .. 7 whole, 8 .. 12 the short run
    bool bUpper;        // the exact level is the one above the boundary
};
const BoundaryCase kBoundaries[] = {
    {"lane0_upper", 0, true},  {"lane0_lower", 0, false}, {"lane7_upper", 7, true},
    {"lane7_lower", 7, false}, {"tail12_upper", 12, true}, {"tail9_lower", 9, false},
};

class GaussBoundaryCase : public ::testing::TestWithParam<BoundaryCase> {};

// sigma is set so that one pixel's g + sigma z + 0.5 sits on 101 to the last bit: the smallest
// sigma whose exact level is 101 (or the largest whose level is still 100). The fast deviate's
// margin then spans both levels, and only the plain way tells them apart.
TEST_P(GaussBoundaryCase, APixelOnARoundingBoundaryGetsTheExactLevel)
{
    if (!HaveAvx512())
        GTEST_SKIP() << "no AVX-512 on this processor";
    const BoundaryCase& c = GetParam();
    const int g = 100;
    const CGreyPicture pic(1, 13, g);
    // A seed whose pixel has a deviate of some size, and positive, so that the level grows
    // with sigma and sigma stays moderate.
    std::uint64_t nState = 0;
    double z = 0;
    for (std::int64_t nSeed = 1; z < 0.3; ++nSeed) {
        nState = PaneNoiseGenerator(nSeed, 1).State();
        z = ReferenceDeviate(nState, c.nPixel);
    }
    // Walk sigma one step at a time from 0.5 / z to where the level turns from 100 to 101.
    double dSigma = 0.5 / z;
    while (ReferenceLevel(g, dSigma, z) > g)
        dSigma = std::nextafter(dSigma, 0.0);
    while (ReferenceLevel(g, dSigma, z) == g)
        dSigma = std::nextafter(dSigma, INFINITY);
    if (!c.bUpper)
        dSigma = std::nextafter(dSigma, 0.0);
    ASSERT_EQ(ReferenceLevel(g, dSigma, z), c.bUpper ? g + 1 : g);

    std::vector<COLORREF> out(13, kUntouched);
    const std::size_t nPlain = GaussianNoiseRun(ENoisePath::Avx512, pic.View().pPixels, out.data(), 13, nState, dSigma);
    EXPECT_GE(nPlain, 1u);
    EXPECT_EQ(GetRValue(out[c.nPixel]), c.bUpper ? g + 1 : g);
    EXPECT_EQ(FirstDifference(out, ReferenceNoise(pic.View(), dSigma, nState)), -1);
}

INSTANTIATE_TEST_SUITE_P(Lanes, GaussBoundaryCase, ::testing::ValuesIn(kBoundaries),
                         [](const auto& info) { return std::string(info.param.pszName); });

// --- The fast deviate's error ------------------------------------------------------------

// The bound the margin is built on (see noise_fast.cpp): 3e-11 for the fast deviate plus 2e-14
// for the C library's.
constexpr double kDeviateBound = 3e-11 + 2e-14;

double WorstError(const std::vector<double>& u1, const std::vector<double>& u2)
{
    std::vector<double> z(u1.size());
    FastGaussianDeviates(u1.data(), u2.data(), z.data(), z.size());
    double dWorst = 0;
    for (std::size_t i = 0; i < z.size(); ++i) {
        const double dExact = std::sqrt(-2.0 * std::log(u1[i])) * std::cos(6.283185307179586 * u2[i]);
        dWorst = std::max(dWorst, std::fabs(z[i] - dExact));
    }
    return dWorst;
}

TEST(GaussDeviate, WithinItsBoundOnManyDraws)
{
    if (!HaveAvx512())
        GTEST_SKIP() << "no AVX-512 on this processor";
    CSplitMix64 gen(12345);
    std::vector<double> u1(1 << 21), u2(1 << 21);
    for (std::size_t i = 0; i < u1.size(); ++i) {
        u1[i] = 1.0 - gen.Uniform();
        u2[i] = gen.Uniform();
    }
    EXPECT_LE(WorstError(u1, u2), kDeviateBound);
}

TEST(GaussDeviate, WithinItsBoundAtTheEdgesOfItsPieces)
{
    if (!HaveAvx512())
        GTEST_SKIP() << "no AVX-512 on this processor";
    // u1 next to 1, at the smallest draw, at the sixteenths where the table's entries meet (and
    // one step to either side), at the powers of two; u2 at the quarter turns and next to them.
    std::vector<double> adU1 = {1.0, 1.0 - 0x1.0p-53, 1.0 - 0x1.0p-30, 0x1.0p-53, 3 * 0x1.0p-53, 0.5, 0.25, 0x1.0p-20};
    for (int j = 12; j <= 24; ++j) {
        for (int nExponent : {0, -1, -2, -9}) {
            const double dEdge = std::ldexp((double(j) + 0.5) / 16.0, nExponent);
            if (dEdge > 1.0)
                continue;
            adU1.push_back(dEdge);
            adU1.push_back(std::nextafter(dEdge, 0.0));
            if (dEdge < 1.0)
                adU1.push_back(std::nextafter(dEdge, 2.0));
        }
    }
    std::vector<double> adU2 = {0.0, 0x1.0p-53, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1.0 - 0x1.0p-53};
    for (double d : {0.25, 0.5, 0.75}) {
        adU2.push_back(d - 0x1.0p-53);
        adU2.push_back(d + 0x1.0p-53);
    }
    std::vector<double> u1, u2;
    for (double a : adU1)
        for (double b : adU2) {
            u1.push_back(a);
            u2.push_back(b);
        }
    EXPECT_LE(WorstError(u1, u2), kDeviateBound);
    // A draw of 0 gives u1 = 1 and ln 1 = 0: the deviate is exactly zero (of either sign).
    std::vector<double> z(1);
    const double dOne = 1.0, dQuarter = 0.3;
    FastGaussianDeviates(&dOne, &dQuarter, z.data(), 1);
    EXPECT_EQ(z[0], 0.0);
}
} // namespace
