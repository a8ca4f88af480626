// Two-template edge detection and the six operators built on it.
#pragma once

#include "ops/pane_output.h"
#include "ops/source_view.h"

// The two templates of an edge detector, n x n row by row, and the factor its base threshold
// is scaled by before the larger response is compared with it.
struct CEdgeOperator {
    int nSize = 0;
    int anA[9] = {};
    int anB[9] = {};
    int nThresholdScale = 1;
};

namespace ops {
// At the anchor (left + n / 2, top + n / 2) of every n x n window: black where the larger of
// the two responses in absolute value reaches nThreshold, white otherwise.
void DetectEdges(const CSourceView& src, CPaneOutput& out, int nDstPane, const int* pTemplateA,
                 const int* pTemplateB, int nSize, int nThreshold);
// DetectEdges for the anchors in output columns x0 .. x1-1 alone.
void DetectEdgeColumns(const CSourceView& src, CPaneOutput& out, int nDstPane, const int* pTemplateA,
                       const int* pTemplateB, int nSize, int nThreshold, int x0, int x1);
// DetectEdges with op's templates, at op's scale of the base threshold.
void DetectWith(const CSourceView& src, CPaneOutput& out, const CEdgeOperator& op, int nDstPane, int nThreshold);

extern const CEdgeOperator kRoberts, kHorzEdge, kVertEdge, kSurfaceFit, kPrewitt, kSobel;
} // namespace ops
