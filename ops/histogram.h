// The histogram chart and the grey-level stretches.
#pragma once

#include "ops/pane_output.h"
#include "ops/source_view.h"

namespace ops {
// The chart of pane nSrcPane's levels into pane nSrcPane + 2.
void PlotHistogram(const CSourceView& src, CPaneOutput& out, int nSrcPane);
// Pane 1 gets the picture's levels mapped linearly from nInLow..nInHigh to nOutLow..nOutHigh.
void LinearMap(const CSourceView& src, CPaneOutput& out, int nInLow, int nInHigh, int nOutLow, int nOutHigh);
// LinearMap in columns x0 .. x1-1 alone.
void LinearMapColumns(const CSourceView& src, CPaneOutput& out, int nInLow, int nInHigh, int nOutLow, int nOutHigh,
                      int x0, int x1);
// Pane 1 gets the picture stretched over 0..255 between the least and greatest level whose
// count reaches nPercent % of the peak.
void AutoStretch(const CSourceView& src, CPaneOutput& out, int nPercent);
} // namespace ops
