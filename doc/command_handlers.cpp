// The processing commands' handlers. What each runs, into which pane and with which captions,
// is its description in res/command_table.h; a handler runs it with the default values, as its
// menu item does.
#include "doc/image_document.h"

// OnCmdMsg has to run the command itself for this id, here and in the handlers below: if it
// dispatched back to the handler, the two would call each other without end.
void CTavroDoc::OnHistShow()
{
    OnCmdMsg(ID_HIST_SHOW);
}

void CTavroDoc::OnHistCompress()
{
    OnCmdMsg(ID_HIST_COMPRESS);
}

void CTavroDoc::OnHistAutoStretch()
{
    OnCmdMsg(ID_HIST_AUTOSTRETCH);
}

void CTavroDoc::OnHistAutoStretchCut()
{
    OnCmdMsg(ID_HIST_AUTOSTRETCH_CUT);
}

void CTavroDoc::OnSharpenLap4()
{
    OnCmdMsg(ID_SHARPEN_LAP4);
}

// Only the id tells these handlers apart, so a body copied with a wrong id would still compile and
// quietly run another command.
void CTavroDoc::OnSharpenLap8()
{
    OnCmdMsg(ID_SHARPEN_LAP8);
}

void CTavroDoc::OnSharpenLap8W()
{
    OnCmdMsg(ID_SHARPEN_LAP8W);
}

void CTavroDoc::OnSharpenCompare()
{
    OnCmdMsg(ID_SHARPEN_COMPARE);
}

void CTavroDoc::OnSmoothLowPass()
{
    OnCmdMsg(ID_SMOOTH_LOWPASS);
}

void CTavroDoc::OnSmoothNeighbor()
{
    OnCmdMsg(ID_SMOOTH_NEIGHBOR);
}

void CTavroDoc::OnSmoothWeighted()
{
    OnCmdMsg(ID_SMOOTH_WEIGHTED);
}

void CTavroDoc::OnSmoothThreshold()
{
    OnCmdMsg(ID_SMOOTH_THRESHOLD);
}

void CTavroDoc::OnSmoothMedianCross()
{
    OnCmdMsg(ID_SMOOTH_MEDIAN_CROSS);
}

void CTavroDoc::OnSmoothMedianRect()
{
    OnCmdMsg(ID_SMOOTH_MEDIAN_RECT);
}

void CTavroDoc::OnSegThreshold()
{
    OnCmdMsg(ID_SEG_THRESHOLD);
}

void CTavroDoc::OnSegRoberts()
{
    OnCmdMsg(ID_SEG_ROBERTS);
}

void CTavroDoc::OnSegHorzEdge()
{
    OnCmdMsg(ID_SEG_HORZEDGE);
}

void CTavroDoc::OnSegVertEdge()
{
    OnCmdMsg(ID_SEG_VERTEDGE);
}

void CTavroDoc::OnSegSurfaceFit()
{
    OnCmdMsg(ID_SEG_SURFACEFIT);
}

void CTavroDoc::OnSegPrewitt()
{
    OnCmdMsg(ID_SEG_PREWITT);
}

// The view benchmark sends this same id to get every pane captioned before it times repaints, so a
// change to the panes this command fills also changes what is measured there.
void CTavroDoc::OnSegSobel()
{
    OnCmdMsg(ID_SEG_SOBEL);
}

void CTavroDoc::OnSegRegionGrow()
{
    OnCmdMsg(ID_SEG_REGIONGROW);
}

void CTavroDoc::OnSegSplitMerge()
{
    OnCmdMsg(ID_SEG_SPLITMERGE);
}

void CTavroDoc::OnSegLines()
{
    OnCmdMsg(ID_SEG_LINES);
}

// The grey conversion overwrites its own source picture, which is why it is neither previewed nor
// replayed.
void CTavroDoc::OnOtherGray()
{
    OnCmdMsg(ID_OTHER_GRAY);
}

void CTavroDoc::OnOtherPseudoColor()
{
    OnCmdMsg(ID_OTHER_PSEUDOCOLOR);
}
