// The document's command table: which command number runs which handler.
#include "doc/image_document.h"

namespace {
struct CMessageMapEntry {
    UINT nID;
    void (CTavroDoc::*pfnHandler)();
};

constexpr CMessageMapEntry kMessageMap[] = {
    {ID_HIST_SHOW, &CTavroDoc::OnHistShow},
    {ID_OTHER_PSEUDOCOLOR, &CTavroDoc::OnOtherPseudoColor},
    {ID_HIST_COMPRESS, &CTavroDoc::OnHistCompress},
    {ID_OTHER_GRAY, &CTavroDoc::OnOtherGray},
    {ID_SHARPEN_LAP4, &CTavroDoc::OnSharpenLap4},
    {ID_SHARPEN_LAP8, &CTavroDoc::OnSharpenLap8},
    {ID_SHARPEN_LAP8W, &CTavroDoc::OnSharpenLap8W},
    {ID_SMOOTH_NEIGHBOR, &CTavroDoc::OnSmoothNeighbor},
    {ID_SMOOTH_WEIGHTED, &CTavroDoc::OnSmoothWeighted},
    {ID_SMOOTH_LOWPASS, &CTavroDoc::OnSmoothLowPass},
    {ID_SMOOTH_MEDIAN_CROSS, &CTavroDoc::OnSmoothMedianCross},
    {ID_HIST_AUTOSTRETCH, &CTavroDoc::OnHistAutoStretch},
    {ID_HIST_AUTOSTRETCH_CUT, &CTavroDoc::OnHistAutoStretchCut},
    {ID_SHARPEN_COMPARE, &CTavroDoc::OnSharpenCompare},
    {ID_SEG_THRESHOLD, &CTavroDoc::OnSegThreshold},
    {ID_SEG_ROBERTS, &CTavroDoc::OnSegRoberts},
    {ID_SEG_SURFACEFIT, &CTavroDoc::OnSegSurfaceFit},
    {ID_SEG_PREWITT, &CTavroDoc::OnSegPrewitt},
    {ID_SEG_SOBEL, &CTavroDoc::OnSegSobel},
    {ID_SEG_SPLITMERGE, &CTavroDoc::OnSegSplitMerge},
    {ID_SEG_REGIONGROW, &CTavroDoc::OnSegRegionGrow},
    {ID_SEG_LINES, &CTavroDoc::OnSegLines},
    {ID_SEG_VERTEDGE, &CTavroDoc::OnSegVertEdge},
    {ID_SEG_HORZEDGE, &CTavroDoc::OnSegHorzEdge},
    {ID_SMOOTH_THRESHOLD, &CTavroDoc::OnSmoothThreshold},
    {ID_SMOOTH_MEDIAN_RECT, &CTavroDoc::OnSmoothMedianRect},
};

const CMessageMapEntry* FindEntry(UINT nID)
{
    for (const CMessageMapEntry& entry : kMessageMap)
        if (entry.nID == nID)
            return &entry;
    return nullptr;
}
} // namespace

bool CTavroDoc::OnCmdMsg(UINT nID)
{
    const CMessageMapEntry* pEntry = FindEntry(nID);
    if (!pEntry)
        return false;
    (this->*pEntry->pfnHandler)();
    return true;
}

bool CTavroDoc::HandlesCommand(UINT nID)
{
    return FindEntry(nID) != nullptr;
}
