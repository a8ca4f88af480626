#include "ops/gauss_fast.h"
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
    return GaussPathAvailable(EGaussPath::Avx512);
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
    for (EGaussPath path : {EGaussPath::Plain, EGaussPath::Avx512}) {
        if (!GaussPathAvailable(path))
            continue;
        for (int nPane = 1; nPane <= 3; ++nPane) {
            const CSplitMix64 gen = PaneNoiseGenerator(c.nSeed, nPane);
            CPaneBuffer pane = pic.NewPane();
            AddGaussianNoise(pic.View(), c.dSigma, gen, pane, path);
            EXPECT_EQ(FirstDifference(pane.Colors(), ReferenceNoise(pic.View(), c.dSigma, gen.State())), -1)
                << "pane " << nPane << (path == EGaussPath::Plain ? ", plain" : ", AVX-512");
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
        AddGaussianNoise(pic.View(), dSigma, PaneNoiseGenerator(11, 2), plain, EGaussPath::Plain);
        AddGaussianNoise(pic.View(), dSigma, PaneNoiseGenerator(11, 2), fast, EGaussPath::Avx512);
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

// --- Pixels the margin leaves in doubt ---------------------------------------------------

TEST(GaussDoubt, AMarginBeyondAnyDeviateSendsEveryPixelThePlainWay)
{
    if (!HaveAvx512())
        GTEST_SKIP() << "no AVX-512 on this processor";
    const CGreyPicture pic = Ramp(1, 1003);
    const std::uint64_t nState = PaneNoiseGenerator(5, 3).State();
    std::vector<COLORREF> out(1003, kUntouched);
    EXPECT_EQ(GaussianNoiseRun(EGaussPath::Avx512, pic.View().pPixels, out.data(), out.size(), nState, 30, 100.0), 1003u);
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
    const std::size_t nPlain = GaussianNoiseRun(EGaussPath::Avx512, pic.View().pPixels, out.data(), 13, nState, dSigma);
    EXPECT_GE(nPlain, 1u);
    EXPECT_EQ(GetRValue(out[c.nPixel]), c.bUpper ? g + 1 : g);
    EXPECT_EQ(FirstDifference(out, ReferenceNoise(pic.View(), dSigma, nState)), -1);
}

INSTANTIATE_TEST_SUITE_P(Lanes, GaussBoundaryCase, ::testing::ValuesIn(kBoundaries),
                         [](const auto& info) { return std::string(info.param.pszName); });

// --- The fast deviate's error ------------------------------------------------------------

// The bound the margin is built on (see gauss_fast.cpp): 3e-11 for the fast deviate plus 2e-14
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
