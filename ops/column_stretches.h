// The neighbourhood filters compute a stretch of consecutive rows of one result column at once:
// the same steps for every row, in loops of a fixed length that the compiler turns into vector
// code across the rows. Each row's own arithmetic is unchanged by that; only several rows go
// through it side by side. The results still reach the pane column by column, each column from
// the top, through SetColorRun.
#pragma once

#include "ops/pane_output.h"
#include "ops/source_view.h"

#include <algorithm>
#include <cstddef>

// For a window of nRows x nCols: for every window position x = 0 .. W-nCols (outer) whose
// anchor column x + nCols/2 is one of the result columns x0 .. x1-1, and the anchor rows of
// that column in stretches of kStretch from the top, calls
// fnStretch(pTop, nStride, pOut), where pTop is the source pixel under the top-left cell of the
// stretch's first window, nStride the distance from one source column to the next, and pOut
// takes the kStretch results; then writes them. The last stretch of a column is moved up to end
// at the column's last anchor: the rows it shares with the stretch before are computed again
// and written once. Needs a column of at least kStretch anchors (H - nRows + 1 >= kStretch).
template <int kStretch, class FStretch>
void WriteColumnStretches(const CSourceView& src, CPaneOutput& out, int nDstPane, int nRows, int nCols,
                          int x0, int x1, FStretch fnStretch)
{
    const int W = src.Width(), H = src.Height();
    const int nAnchors = H - nRows + 1;
    COLORREF aOut[kStretch];
    const int xFirst = std::max(0, x0 - nCols / 2), xEnd = std::min(W - nCols + 1, x1 - nCols / 2);
    for (int x = xFirst; x < xEnd; ++x) {
        const COLORREF* pColumn = src.Column(x);
        for (int y = 0; y < nAnchors; y += kStretch) {
            const int y0 = std::min(y, nAnchors - kStretch);
            fnStretch(pColumn + y0, std::size_t(H), aOut);
            out.SetColorRun(nDstPane, x + nCols / 2, y + nRows / 2, aOut + (y - y0),
                            kStretch - (y - y0));
        }
    }
}

// Rows 0 .. kStretch+nExtra-1 of one source column, each through fnLevel, into a local array.
// The first kStretch rows in one loop of fixed length, the few extra rows one by one.
template <int kStretch, int nExtra, class T, class FLevel>
inline void LoadColumn(const COLORREF* p, T* pOut, FLevel fnLevel)
{
    for (int k = 0; k < kStretch; ++k)
        pOut[k] = fnLevel(p[k]);
    for (int k = kStretch; k < kStretch + nExtra; ++k)
        pOut[k] = fnLevel(p[k]);
}

// The colours of kStretch grey levels. pLevel must be a local array of the caller's: the
// compiler can then see that the stores do not overlap it.
template <int kStretch, class T>
inline void GrayColors(const T* pLevel, COLORREF* pOut)
{
    for (int k = 0; k < kStretch; ++k)
        pOut[k] = GrayColor(int(pLevel[k]));
}
