// Counting grey levels and drawing 256 values as a bar chart the size of a pane: column x shows
// level 255 x / (W - 1), a blue bar of the level's height on white, standing on the bottom edge.
#pragma once

#include "ops/grey_view.h"

#include <array>
#include <cstdint>

using CLevelCounts64 = std::array<std::int64_t, 256>;
using CLevelHeights = std::array<int, 256>;

inline constexpr COLORREF kChartMark = RGB(255, 0, 0);  // red: the level a chart points out

CLevelCounts64 CountGreyLevels(const CGreyView& src);
// Heights of a histogram: count * H / peak, truncating (all 0 without a peak).
CLevelHeights HistogramHeights(const CLevelCounts64& counts, int nHeight);
// The level shown in column x of a chart W columns wide (0 for a chart one column wide).
int ChartLevel(int x, int nWidth);
// Draws the chart, then, when nMarkLevel is 0 .. 255, paints every column showing that level
// red from top to bottom.
void DrawLevelChart(const CLevelHeights& heights, int nWidth, int nHeight, CPaneColumns& out,
                    int nMarkLevel = -1);
