// Counting grey levels and drawing 256 values as a bar chart the size of a pane: column x shows
// level 255 x / (W - 1), a blue bar of the level's height on white, standing on the bottom edge.
#pragma once

#include "ops/grey_view.h"
#include "ops/source_view.h"

#include <array>
#include <cstdint>

using CLevelCounts64 = std::array<std::int64_t, 256>;
using CLevelHeights = std::array<int, 256>;

inline constexpr COLORREF kChartMark = RGB(255, 0, 0);  // red: the level a chart points out

CLevelCounts64 CountGreyLevels(const CGreyView& src);
// How often each level occurs in columns x0 .. x1-1 of pane nPane as the operations read it:
// the pixel buffer for pane 0, a pane's bitmap of the picture's size, and level 0 throughout a
// pane without one (as CSourceView::GetGray reads it). The counts of columns cut into ranges
// add up to those of the whole.
CLevelCounts64 CountPaneLevels(const CSourceView& src, int nPane, int x0, int x1);
// Heights of a histogram: count * H / peak, truncating (all 0 without a peak).
CLevelHeights HistogramHeights(const CLevelCounts64& counts, int nHeight);
// The level shown in column x of a chart W columns wide (0 for a chart one column wide).
int ChartLevel(int x, int nWidth);
// Draws the chart, then, when nMarkLevel is 0 .. 255, paints every column showing that level
// red from top to bottom; in columns x0 .. x1-1 of it only (x1 < 0: to the last).
void DrawLevelChart(const CLevelHeights& heights, int nWidth, int nHeight, CPaneColumns& out,
                    int nMarkLevel = -1, int x0 = 0, int x1 = -1);
