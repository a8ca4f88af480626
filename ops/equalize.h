// Histogram equalisation: each level goes to its share of the cumulative count, rounded to the
// nearest of 0 .. 255, and both histograms are drawn for comparison.
#pragma once

#include "ops/grey_view.h"
#include "ops/level_chart.h"

// s[k] = (510 c[k] + N) div 2N with c[k] the number of pixels of level k or below.
std::array<int, 256> EqualizedLevels(const CLevelCounts64& counts);

// Pane 1: the equalised picture; pane 2: the source's histogram; pane 3: pane 1's histogram.
// The panes are written in that order, each column by column.
void EqualizeHistogram(const CGreyView& src, CPaneColumns& out1, CPaneColumns& out2, CPaneColumns& out3);
