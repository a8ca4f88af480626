// Threshold smoothing and the median filters.
#pragma once

#include "ops/pane_output.h"
#include "ops/source_view.h"

namespace ops {
// Each pixel with a full 3 x 3 window becomes the mean of its eight neighbours where that
// differs from it by at least nThreshold, and keeps its level otherwise.
void SmoothThreshold(const CSourceView& src, CPaneOutput& out, int nDstPane, int nThreshold);
// The middle level of the nRows x nCols window (its centre row and column only, for the
// cross) at every anchor the window fits.
void MedianFilter(const CSourceView& src, CPaneOutput& out, int nDstPane, int nRows, int nCols, bool bRect);
// The same writes, in the same order, for the result columns x0 .. x1-1 only: each result column
// is made from the source alone, so ranges may run side by side on one output.
void SmoothThresholdColumns(const CSourceView& src, CPaneOutput& out, int nDstPane, int nThreshold, int x0, int x1);
void MedianFilterColumns(const CSourceView& src, CPaneOutput& out, int nDstPane, int nRows, int nCols, bool bRect,
                         int x0, int x1);
} // namespace ops
