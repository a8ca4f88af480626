// Point operations: grey conversion, pseudo-colour and the threshold split.
#pragma once

#include "ops/pane_output.h"
#include "ops/source_view.h"

namespace ops {
// The picture itself becomes grey: pane 0 shows each pixel's red byte as a grey level, and the
// pixel buffer keeps that level (where the output may change the picture).
void ConvertToGray(const CSourceView& src, CPaneOutput& out);
// Pane nDstPane gets the colour of each grey level of pane nSrcPane on the blue - cyan -
// green - yellow - red scale.
void PseudoColor(const CSourceView& src, CPaneOutput& out, int nSrcPane, int nDstPane);
// The light pane keeps the levels >= T, the dark pane those <= T, black elsewhere.
void ThresholdSplit(const CSourceView& src, CPaneOutput& out, int nLightPane, int nDarkPane, int nThreshold);
// The same writes, in the same order, for columns x0 .. x1-1 only.
void PseudoColorColumns(const CSourceView& src, CPaneOutput& out, int nSrcPane, int nDstPane, int x0, int x1);
void ThresholdSplitColumns(const CSourceView& src, CPaneOutput& out, int nLightPane, int nDarkPane, int nThreshold,
                           int x0, int x1);
} // namespace ops
