// Template convolution and the sharpening and smoothing templates built on it.
#pragma once

#include "ops/pane_output.h"
#include "ops/source_view.h"

namespace ops {
// Pane nDstPane gets, at the anchor (left + nCols / 2, top + nRows / 2) of every nRows x nCols
// window that fits the picture, the weighted sum of the window's levels (weights row by row),
// clamped to 0..255 and truncated. Nothing else of the pane is written.
void ApplyTemplate(const CSourceView& src, CPaneOutput& out, int nDstPane, const double* pTemplate, int nRows,
                   int nCols);
// The same writes, in the same order, for the result columns x0 .. x1-1 only.
void ApplyTemplateColumns(const CSourceView& src, CPaneOutput& out, int nDstPane, const double* pTemplate,
                          int nRows, int nCols, int x0, int x1);
// Every weight of the nRows x nCols template times dFactor.
void ScaleTemplate(double dFactor, double* pTemplate, int nRows, int nCols);
// The picture plus dA times a Laplacian (4-neighbour, 8-neighbour, weighted 8-neighbour).
void SharpenLap4(const CSourceView& src, CPaneOutput& out, int nDstPane, double dA);
void SharpenLap8(const CSourceView& src, CPaneOutput& out, int nDstPane, double dA);
void SharpenLap8W(const CSourceView& src, CPaneOutput& out, int nDstPane, double dA);
// The 3 x 3 low-pass template, the mean of the eight neighbours, and the neighbours at dA each
// with the centre at 1 - 8 dA.
void SmoothLowPass(const CSourceView& src, CPaneOutput& out, int nDstPane);
void SmoothNeighbor(const CSourceView& src, CPaneOutput& out, int nDstPane);
void SmoothWeighted(const CSourceView& src, CPaneOutput& out, int nDstPane, double dA);
} // namespace ops
