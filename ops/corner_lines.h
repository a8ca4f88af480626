// The angle chart of the line search through the top-left corner: which accumulator entry a
// column of the chart shows.
#pragma once

// Entry shown by column nColumn (0 .. W - 1) of the chart of a W x H picture. The angle of the
// column is mapped back onto the lines, so for wide pictures the result can fall outside the
// accumulator's 0 .. W + H - 1; the caller checks.
int CornerLineChartEntry(int nColumn, int nWidth, int nHeight);
