// Whole-column kernels of the 3 x 3 rectangle median, the threshold split and the 3 x 3 templates
// whose weights are whole numbers over a power of two. Each has a plain form and forms for the
// processor's wider vector registers; the form is chosen when the program runs, and every form
// gives the same bytes.
#pragma once

#include "platform/colorref.h"

#include <cstdint>

namespace kernels {

enum class EVectorPath { Portable, Avx2, Avx512 };

// The widest form this processor runs.
EVectorPath WidestVectorPath();
bool RunsHere(EVectorPath path);
const char* VectorPathName(EVectorPath path);

// The grey levels (red bytes) of p[0 .. n-1].
void LevelsOf(EVectorPath path, const COLORREF* p, int n, std::uint8_t* pLevel);

// Each run of three levels down a column, sorted: for y = 0 .. n-1, pLo[y] <= pMid[y] <= pHi[y]
// are pLevel[y], pLevel[y + 1], pLevel[y + 2] in order (pLevel holds n + 2 levels).
struct CSortedTriples {
    std::uint8_t* pLo;
    std::uint8_t* pMid;
    std::uint8_t* pHi;
};
void SortTriples(EVectorPath path, const std::uint8_t* pLevel, int n, const CSortedTriples& t);

// The median of each 3 x 3 window whose three columns' triples a, b and c hold at row y: the
// median of the largest minimum, the median of the middles and the smallest maximum, which is the
// middle of the nine levels.
void MedianOfTriples(EVectorPath path, const CSortedTriples& a, const CSortedTriples& b,
                     const CSortedTriples& c, int n, std::uint8_t* pMedian);

// A 3 x 3 template of whole weights anWeight (row by row) divided by 2 to the nShift: for each
// y = 0 .. n-1, the weighted sum of the window whose columns are pCol0, pCol1 and pCol2 from row
// y, cut to 0 .. 255 and truncated. The sum of the weights' magnitudes must be at most
// kMaxWeightSum, which keeps every sum in 16 bits.
constexpr int kMaxWeightSum = 128;
void WholeWeightTemplate(EVectorPath path, const std::uint8_t* pCol0, const std::uint8_t* pCol1,
                         const std::uint8_t* pCol2, int n, const std::int16_t* anWeight, int nShift,
                         std::uint8_t* pLevel);

// One result column of the 3 x 3 rectangle median in one pass: a and b hold the sorted triples
// of the two source columns before pNext, pNext the third column (n + 2 colours); c gets
// pNext's triples (for the next two result columns) and pOut the n grey colours, streamed as
// GreyColours does. pScratch holds 2 n + 2 bytes.
void MedianColumn(EVectorPath path, const CSortedTriples& a, const CSortedTriples& b, const COLORREF* pNext, int n,
                  const CSortedTriples& c, std::uint8_t* pScratch, COLORREF* pOut, bool bStream);

// How a kernel stores a pane's colours: through the caches, or (bStream) straight to memory,
// which spares reading in the lines it overwrites whole. Streamed colours are in memory for
// every thread when the call returns.
// The grey colours of pLevel[0 .. n-1].
void GreyColours(EVectorPath path, const std::uint8_t* pLevel, int n, COLORREF* pOut, bool bStream);

// The threshold split of p[0 .. n-1]: pLight[y] the grey of the level where it is >= nThreshold
// and black otherwise, pDark[y] where it is <= nThreshold. The light column is written before the
// dark one, so one pane given as both ends up with the dark part.
void SplitColumn(EVectorPath path, const COLORREF* p, int n, int nThreshold, COLORREF* pLight,
                 COLORREF* pDark, bool bStream);

} // namespace kernels
