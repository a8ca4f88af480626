/*
 * Counts how often each red component occurs in one pass over the columns, then derives range,
 * mean, deviation and number of levels from the 256 counts without reading the pixels again. The
 * comparison of two panes builds no histogram, because it needs the difference at each position:
 * it sums the squares as integers and turns to floating point only for the final ratio.
 */
#include "ops/pane_statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

CPaneStatistics ComputePaneStatistics(const CPaneBitmap& bmp)
{
    CPaneStatistics stats;
    if (!bmp.HasBits() || bmp.Width() <= 0 || bmp.Height() <= 0)
        return stats;
    for (int x = 0; x < bmp.Width(); ++x) {
        const COLORREF* pColumn = bmp.Column(x);
        for (int y = 0; y < bmp.Height(); ++y)
            ++stats.anCount[GetRValue(pColumn[y])];
    }
    // Everything else follows from the counts, in whole numbers where it can: the sums of a
    // 2^28-pixel pane stay well inside 64 bits.
    std::int64_t nSum = 0;
    // The loop climbs through the levels, so nMin settles at the first one that occurs, while nMax
    // is overwritten until the last.
    stats.nMin = 255;
    for (int v = 0; v < 256; ++v) {
        const std::int64_t n = stats.anCount[std::size_t(v)];
        if (n == 0)
            continue;
        stats.nPixels += n;
        nSum += n * v;
        ++stats.nLevels;
        stats.nMin = std::min(stats.nMin, v);
        stats.nMax = v;
    }
    // The size check above guarantees at least one pixel, so neither division by nPixels meets
    // zero.
    stats.dMean = double(nSum) / double(stats.nPixels);
    double dSquares = 0;
    for (int v = 0; v < 256; ++v) {
        const double d = double(v) - stats.dMean;
        dSquares += double(stats.anCount[std::size_t(v)]) * d * d;
    }
    stats.dStdDev = std::sqrt(dSquares / double(stats.nPixels));
    return stats;
}

double GreyPsnr(const CPaneBitmap& a, const CPaneBitmap& b)
{
    if (!a.HasBits() || !b.HasBits() || a.Width() != b.Width() || a.Height() != b.Height() || a.Width() <= 0 ||
        a.Height() <= 0)
        return std::numeric_limits<double>::quiet_NaN();
    std::int64_t nSquares = 0;
    for (int x = 0; x < a.Width(); ++x) {
        const COLORREF* pA = a.Column(x);
        const COLORREF* pB = b.Column(x);
        for (int y = 0; y < a.Height(); ++y) {
            const int d = int(GetRValue(pA[y])) - int(GetRValue(pB[y]));
            nSquares += d * d;
        }
    }
    if (nSquares == 0)
        return std::numeric_limits<double>::infinity();
    const double dMse = double(nSquares) / (double(a.Width()) * double(a.Height()));
    // A difference of 1 at every pixel gives dMse = 1 and about 48.13 dB; 0 against 255 everywhere
    // gives 0 dB.
    return 10.0 * std::log10(255.0 * 255.0 / dMse);
}
