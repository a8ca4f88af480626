// Otsu's automatic threshold: the level T that best separates the histogram into two classes,
// the one whose between-class variance w0 w1 (mean0 - mean1)^2 is largest (the least such T).
#pragma once

#include "ops/grey_view.h"
#include "ops/level_chart.h"

struct COtsuResult {
    std::array<double, 256> adVariance{};  // the between-class variance of every T
    int nThreshold = 0;                    // T*
    double dMaxVariance = 0.0;             // its variance
};
COtsuResult OtsuThreshold(const CLevelCounts64& counts);

// The three panes of the command: levels above T* white, the rest black; the variance of every
// level as a chart with the columns of T* in red; the histogram, with T* red the same way.
enum class EOtsuPane { Split, Variance, Histogram };

// The heights of the variance chart: trunc(sigma(L) H / sigma max), all 0 when the maximum is 0.
CLevelHeights VarianceHeights(const COtsuResult& otsu, int nHeight);
void OtsuPane(const CGreyView& src, EOtsuPane kind, CPaneColumns& out);
// Its columns x0 .. x1-1 alone, given the counts of src's levels.
void OtsuPaneColumns(const CGreyView& src, EOtsuPane kind, const CLevelCounts64& counts, CPaneColumns& out, int x0,
                     int x1);
