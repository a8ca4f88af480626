// Lines through the top-left corner: the search, and which line or accumulator entry a pixel
// of its two panes shows.
#pragma once

#include "ops/pane_output.h"
#include "ops/source_view.h"

namespace ops {
// Counts the dark pixels (level <= |nThreshold|) on every line from the top-left corner; pane
// nPlotPane gets their chart over the angle, pane nPlotPane + 1 the fan of the lines.
void FindCornerLines(const CSourceView& src, CPaneOutput& out, int nPlotPane, int nThreshold);
} // namespace ops

// Entry shown by column nColumn (0 .. W - 1) of the chart of a W x H picture. The angle of the
// column is mapped back onto the lines, so for wide pictures the result can fall outside the
// accumulator's 0 .. W + H - 1; the caller checks.
int CornerLineChartEntry(int nColumn, int nWidth, int nHeight);

// The line of the fan that draws pixel (x, y) of a W x H picture: the first line, in the order
// the fan is drawn, whose walk reaches the pixel. 0 .. H - 1 is the line to (W - 1, k) on the
// right edge, H + j the line to (j, H - 1) on the bottom edge; -1 when no line reaches it.
int CornerFanLineOf(int x, int y, int nWidth, int nHeight);
