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

// Pane 1: levels above T* white, the rest black; pane 2: the variance of every level as a chart
// with the column of T* in red; pane 3: the histogram, with T* red the same way.
void OtsuSplit(const CGreyView& src, CPaneColumns& out1, CPaneColumns& out2, CPaneColumns& out3);
