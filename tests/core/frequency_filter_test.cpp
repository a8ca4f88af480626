// Filtering in the frequency domain, on pictures whose filtered levels are known by hand.
#include "ops/frequency_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const char* FilterName(EFrequencyFilter filter)
{
    switch (filter) {
    case EFrequencyFilter::Ideal: return "ideal";
    case EFrequencyFilter::Butterworth: return "butterworth";
    case EFrequencyFilter::Gaussian: return "gaussian";
    }
    return "?";
}

// Levels row by row of the pane the last Apply made.
std::vector<std::vector<int>> ResultRows(const CFrequencyFilter& filter, int nWidth, int nHeight)
{
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(nHeight), std::vector<int>(static_cast<std::size_t>(nWidth)));
    std::vector<COLORREF> column(static_cast<std::size_t>(nHeight));
    for (int x = 0; x < nWidth; ++x) {
        filter.ResultColumn(x, column.data());
        for (int y = 0; y < nHeight; ++y)
            rows[std::size_t(y)][std::size_t(x)] = GetRValue(column[std::size_t(y)]);
    }
    return rows;
}

std::vector<COLORREF> ColumnMajor(int nWidth, int nHeight, int (*level)(int x, int y))
{
    std::vector<COLORREF> pixels;
    for (int x = 0; x < nWidth; ++x)
        for (int y = 0; y < nHeight; ++y)
            pixels.push_back(GrayColor(level(x, y)));
    return pixels;
}

// --- The distance of a frequency from zero --------------------------------------------------------

TEST(FrequencyDistance, FourByThreeTable)
{
    // du = 0 1 2 1 across, dv = 0 1 1 down: the upper half of each axis are negative frequencies.
    const double s2 = std::sqrt(2.0), s5 = std::sqrt(5.0);
    const double expected[3][4] = {{0, 1, 2, 1}, {1, s2, s5, s2}, {1, s2, s5, s2}};
    for (int v = 0; v < 3; ++v)
        for (int u = 0; u < 4; ++u)
            EXPECT_DOUBLE_EQ(FrequencyDistance(u, v, 4, 3), expected[v][u]) << "u=" << u << " v=" << v;
}

// --- A constant picture: every low-pass keeps it, every high-pass gives 128 -------------------------

struct ConstantCase {
    EFrequencyFilter filter;
    bool bHighPass;
    int nWidth, nHeight;
};

class ConstantFiltered : public testing::TestWithParam<ConstantCase>
{
};

TEST_P(ConstantFiltered, KeptByLowPassFlatByHighPass)
{
    const ConstantCase& c = GetParam();
    const std::vector<COLORREF> pixels = ColumnMajor(c.nWidth, c.nHeight, [](int, int) { return 173; });
    CFrequencyFilter filter;
    filter.Transform(pixels.data(), c.nWidth, c.nHeight);
    // The smallest cut-off: everything but the zero frequency is cut or weakened, and a constant
    // picture has nothing but the zero frequency.
    filter.Apply(c.filter, c.bHighPass, 1.0, 2);
    const int nLevel = c.bHighPass ? 128 : 173;
    EXPECT_EQ(ResultRows(filter, c.nWidth, c.nHeight),
              std::vector<std::vector<int>>(std::size_t(c.nHeight), std::vector<int>(std::size_t(c.nWidth), nLevel)));
}

std::vector<ConstantCase> ConstantCases()
{
    std::vector<ConstantCase> cases;
    for (EFrequencyFilter filter : {EFrequencyFilter::Ideal, EFrequencyFilter::Butterworth, EFrequencyFilter::Gaussian})
        for (bool bHigh : {false, true})
            for (auto [w, h] : {std::pair{1, 1}, std::pair{4, 3}, std::pair{7, 5}, std::pair{16, 1}})
                cases.push_back({filter, bHigh, w, h});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Filters, ConstantFiltered, testing::ValuesIn(ConstantCases()),
                         [](const testing::TestParamInfo<ConstantCase>& info) {
                             const ConstantCase& c = info.param;
                             return std::string(FilterName(c.filter)) + (c.bHighPass ? "_high_" : "_low_") +
                                    std::to_string(c.nWidth) + "x" + std::to_string(c.nHeight);
                         });

// --- A grating at distance 2 from zero: each filter scales it by its gain there ------------------

struct GratingCase {
    const char* pszName;
    EFrequencyFilter filter;
    bool bHighPass;
    double dD0;
    int n;
    int anRow[4];  // the levels of columns 0 .. 3 (the picture repeats every four columns)
};

constexpr int kGratingLevels[4] = {228, 128, 28, 128};

class GratingFiltered : public testing::TestWithParam<GratingCase>
{
};

// 128 + 100 cos(pi x / 2) across an 8 x 3 picture: levels 228 128 28 128, frequency u = 2, D = 2.
// A low-pass result is 128 + g 100 cos, a high-pass one (the zero frequency removed, then 128
// added) 128 + (1 - g) 100 cos, with the low-pass gain g at D = 2.
TEST_P(GratingFiltered, ScaledByTheGainAtItsFrequency)
{
    const GratingCase& c = GetParam();
    const std::vector<COLORREF> pixels =
        ColumnMajor(8, 3, [](int x, int) { return kGratingLevels[x % 4]; });
    CFrequencyFilter filter;
    filter.Transform(pixels.data(), 8, 3);
    filter.Apply(c.filter, c.bHighPass, c.dD0, c.n);
    std::vector<int> row;
    for (int x = 0; x < 8; ++x)
        row.push_back(c.anRow[x % 4]);
    EXPECT_EQ(ResultRows(filter, 8, 3), std::vector<std::vector<int>>(3, row));
}

INSTANTIATE_TEST_SUITE_P(
    Filters, GratingFiltered,
    testing::Values(
        // Ideal: D = 2 is kept when D0 = 2 (D <= D0 passes), cut when D0 = 1.
        GratingCase{"ideal_low_D0_2", EFrequencyFilter::Ideal, false, 2, 1, {228, 128, 28, 128}},
        GratingCase{"ideal_low_D0_1", EFrequencyFilter::Ideal, false, 1, 1, {128, 128, 128, 128}},
        GratingCase{"ideal_high_D0_2", EFrequencyFilter::Ideal, true, 2, 1, {128, 128, 128, 128}},
        GratingCase{"ideal_high_D0_1", EFrequencyFilter::Ideal, true, 1, 1, {228, 128, 28, 128}},
        // Butterworth: g = 1 / (1 + (2 / D0)^(2n)): 1/2 at D0 = 2; 0.8 and 16/17 at D0 = 4.
        GratingCase{"butterworth_low_D0_2_n_1", EFrequencyFilter::Butterworth, false, 2, 1, {178, 128, 78, 128}},
        GratingCase{"butterworth_high_D0_2_n_1", EFrequencyFilter::Butterworth, true, 2, 1, {178, 128, 78, 128}},
        GratingCase{"butterworth_low_D0_4_n_1", EFrequencyFilter::Butterworth, false, 4, 1, {208, 128, 48, 128}},
        GratingCase{"butterworth_low_D0_4_n_2", EFrequencyFilter::Butterworth, false, 4, 2, {222, 128, 34, 128}},
        GratingCase{"butterworth_high_D0_4_n_2", EFrequencyFilter::Butterworth, true, 4, 2, {134, 128, 122, 128}},
        // Gaussian: g = exp(-4 / (2 D0^2)) = e^(-1/2) = 0.6065 at D0 = 2: 128 +- 60.65 and
        // 128 +- 39.35.
        GratingCase{"gaussian_low_D0_2", EFrequencyFilter::Gaussian, false, 2, 1, {189, 128, 67, 128}},
        GratingCase{"gaussian_high_D0_2", EFrequencyFilter::Gaussian, true, 2, 1, {167, 128, 89, 128}}),
    [](const testing::TestParamInfo<GratingCase>& info) { return std::string(info.param.pszName); });

// --- Levels from r -------------------------------------------------------------------------------

TEST(FilteredLevel, RoundsHalfUpAndClamps)
{
    EXPECT_EQ(FilteredLevel(99.5, false), 100);
    EXPECT_EQ(FilteredLevel(99.49, false), 99);
    EXPECT_EQ(FilteredLevel(-3.0, false), 0);
    EXPECT_EQ(FilteredLevel(300.0, false), 255);
    EXPECT_EQ(FilteredLevel(-0.5, true), 128);
    EXPECT_EQ(FilteredLevel(-0.51, true), 127);
    EXPECT_EQ(FilteredLevel(-200.0, true), 0);
    EXPECT_EQ(FilteredLevel(127.5, true), 255);
}

} // namespace
