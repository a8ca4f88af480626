// The workers: each is its operation run on the document, with the document's echo.
#include "doc/image_document.h"

#include "ops/corner_lines.h"
#include "ops/filters.h"
#include "ops/histogram.h"
#include "ops/median.h"
#include "ops/point_ops.h"
#include "ops/region_grow.h"
#include "ops/segment.h"

// As in the other picture workers here, the operation reads what Source() gives and writes to
// m_output; only the arguments differ. Nothing is checked or adjusted on the way, so whatever a
// caller passes, in range or not, reaches the operation as it is.
void CTavroDoc::PlotHistogram(int nSrcPane)
{
    ops::PlotHistogram(Source(), m_output, nSrcPane);
}

// Four ints in a row, input low and high before output low and high: a swapped call still
// compiles, so callers must keep the order.
void CTavroDoc::LinearMap(int nInLow, int nInHigh, int nOutLow, int nOutHigh)
{
    ops::LinearMap(Source(), m_output, nInLow, nInHigh, nOutLow, nOutHigh);
}

void CTavroDoc::AutoStretch(int nPercent)
{
    ops::AutoStretch(Source(), m_output, nPercent);
}

void CTavroDoc::ConvertToGray()
{
    ops::ConvertToGray(Source(), m_output);
}

void CTavroDoc::PseudoColor(int nSrcPane, int nDstPane)
{
    ops::PseudoColor(Source(), m_output, nSrcPane, nDstPane);
}

void CTavroDoc::ThresholdSplit(int nLightPane, int nDarkPane, int nThreshold)
{
    ops::ThresholdSplit(Source(), m_output, nLightPane, nDarkPane, nThreshold);
}

// pTemplate carries no size of its own, so nRows and nCols must describe the array it points to.
void CTavroDoc::ApplyTemplate(int nDstPane, const double* pTemplate, int nRows, int nCols)
{
    ops::ApplyTemplate(Source(), m_output, nDstPane, pTemplate, nRows, nCols);
}

// Uses neither Source() nor m_output. The caller's array is handed on through a non-const pointer,
// so it must be writable, unlike the one ApplyTemplate takes.
void CTavroDoc::ScaleTemplate(double dFactor, double* pTemplate, int nRows, int nCols)
{
    ops::ScaleTemplate(dFactor, pTemplate, nRows, nCols);
}

void CTavroDoc::SharpenLap4(int nDstPane, double dA)
{
    ops::SharpenLap4(Source(), m_output, nDstPane, dA);
}

void CTavroDoc::SharpenLap8(int nDstPane, double dA)
{
    ops::SharpenLap8(Source(), m_output, nDstPane, dA);
}

void CTavroDoc::SharpenLap8W(int nDstPane, double dA)
{
    ops::SharpenLap8W(Source(), m_output, nDstPane, dA);
}

void CTavroDoc::SmoothLowPass(int nDstPane)
{
    ops::SmoothLowPass(Source(), m_output, nDstPane);
}

void CTavroDoc::SmoothNeighbor(int nDstPane)
{
    ops::SmoothNeighbor(Source(), m_output, nDstPane);
}

void CTavroDoc::SmoothWeighted(int nDstPane, double dA)
{
    ops::SmoothWeighted(Source(), m_output, nDstPane, dA);
}

void CTavroDoc::SmoothThreshold(int nDstPane, int nThreshold)
{
    ops::SmoothThreshold(Source(), m_output, nDstPane, nThreshold);
}

void CTavroDoc::MedianFilter(int nDstPane, int nRows, int nCols, bool bRect)
{
    ops::MedianFilter(Source(), m_output, nDstPane, nRows, nCols, bRect);
}

// One nSize serves both templates, so they cannot differ in size. The workers from DetectRoberts
// to DetectSobel go through ops::DetectWith with a ready constant instead of templates, and differ
// from each other in nothing but that constant.
void CTavroDoc::DetectEdges(int nDstPane, const int* pTemplateA, const int* pTemplateB, int nSize, int nThreshold)
{
    ops::DetectEdges(Source(), m_output, nDstPane, pTemplateA, pTemplateB, nSize, nThreshold);
}

void CTavroDoc::DetectRoberts(int nDstPane, int nThreshold)
{
    ops::DetectWith(Source(), m_output, ops::kRoberts, nDstPane, nThreshold);
}

void CTavroDoc::DetectHorzEdge(int nDstPane, int nThreshold)
{
    ops::DetectWith(Source(), m_output, ops::kHorzEdge, nDstPane, nThreshold);
}

void CTavroDoc::DetectVertEdge(int nDstPane, int nThreshold)
{
    ops::DetectWith(Source(), m_output, ops::kVertEdge, nDstPane, nThreshold);
}

void CTavroDoc::DetectSurfaceFit(int nDstPane, int nThreshold)
{
    ops::DetectWith(Source(), m_output, ops::kSurfaceFit, nDstPane, nThreshold);
}

void CTavroDoc::DetectPrewitt(int nDstPane, int nThreshold)
{
    ops::DetectWith(Source(), m_output, ops::kPrewitt, nDstPane, nThreshold);
}

void CTavroDoc::DetectSobel(int nDstPane, int nThreshold)
{
    ops::DetectWith(Source(), m_output, ops::kSobel, nDstPane, nThreshold);
}

void CTavroDoc::RegionGrow(int nDstPane, int nThreshold)
{
    ops::RegionGrow(Source(), m_output, nDstPane, nThreshold);
}

void CTavroDoc::FindCornerLines(int nPlotPane, int nThreshold)
{
    ops::FindCornerLines(Source(), m_output, nPlotPane, nThreshold);
}
