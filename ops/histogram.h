// The histogram chart and the grey-level stretches.
#pragma once

#include "ops/level_chart.h"
#include "ops/pane_output.h"
#include "ops/source_view.h"

namespace ops {
// The chart of pane nSrcPane's levels into pane nSrcPane + 2.
void PlotHistogram(const CSourceView& src, CPaneOutput& out, int nSrcPane);
// PlotHistogram in columns x0 .. x1-1 alone, given the counts of pane nSrcPane's levels.
void PlotHistogramColumns(const CSourceView& src, CPaneOutput& out, int nSrcPane, const CLevelCounts64& counts,
                          int x0, int x1);
// Pane 1 gets the picture's levels mapped linearly from nInLow..nInHigh to nOutLow..nOutHigh.
void LinearMap(const CSourceView& src, CPaneOutput& out, int nInLow, int nInHigh, int nOutLow, int nOutHigh);
// LinearMap in columns x0 .. x1-1 alone.
void LinearMapColumns(const CSourceView& src, CPaneOutput& out, int nInLow, int nInHigh, int nOutLow, int nOutHigh,
                      int x0, int x1);
// Pane 1 gets the picture stretched over 0..255 between the least and greatest level whose
// count reaches nPercent % of the peak.
void AutoStretch(const CSourceView& src, CPaneOutput& out, int nPercent);
// AutoStretch in columns x0 .. x1-1 alone, given the counts of the picture's levels.
void AutoStretchColumns(const CSourceView& src, CPaneOutput& out, int nPercent, const CLevelCounts64& counts, int x0,
                        int x1);
} // namespace ops
