// Histogram equalisation: each level goes to its share of the cumulative count, rounded to the
// nearest of 0 .. 255.
#pragma once

#include "ops/grey_view.h"
#include "ops/level_chart.h"

// s[k] = (510 c[k] + N) div 2N with c[k] the number of pixels of level k or below.
std::array<int, 256> EqualizedLevels(const CLevelCounts64& counts);

// The equalised picture, column by column.
void EqualizeHistogram(const CGreyView& src, CPaneColumns& out);
// Its columns x0 .. x1-1 alone, given the counts of src's levels.
void EqualizeHistogramColumns(const CGreyView& src, const CLevelCounts64& counts, CPaneColumns& out, int x0, int x1);
