// Pictures and pane checks shared by the neighbourhood filter suites.
#pragma once

#include "tests/support/test_doc.h"

#include <random>
#include <vector>

using GrayGrid = std::vector<std::vector<int>>;
using WriteMask = std::vector<std::vector<bool>>;

// Not grey, so no filter result looks like it: a pane filled with it shows what was written.
inline constexpr COLORREF kUntouched = RGB(1, 2, 3);

inline GrayGrid Filled(int nWidth, int nHeight, int nLevel)
{
    return GrayGrid(nHeight, std::vector<int>(nWidth, nLevel));
}

// Every row the same: row[x] is the level of column x.
inline GrayGrid Columns(const std::vector<int>& row, int nHeight)
{
    return GrayGrid(nHeight, row);
}

inline GrayGrid RandomGrid(int nWidth, int nHeight, unsigned nSeed)
{
    std::mt19937 rng(nSeed);
    GrayGrid g = Filled(nWidth, nHeight, 0);
    for (auto& row : g)
        for (int& v : row)
            v = int(rng() % 256);
    return g;
}

// Row by row, true where pane nPane no longer holds kUntouched.
inline WriteMask Written(CTavroDoc& doc, int nPane)
{
    const CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
    WriteMask m(doc.PaneHeight(), std::vector<bool>(doc.PaneWidth(), false));
    for (int y = 0; y < doc.PaneHeight(); ++y)
        for (int x = 0; x < doc.PaneWidth(); ++x)
            m[y][x] = pBmp->GetPixel(x, y) != kUntouched;
    return m;
}

// True on columns x0..x1 and rows y0..y1 (inclusive) of a W x H picture.
inline WriteMask RectMask(int nWidth, int nHeight, int x0, int x1, int y0, int y1)
{
    WriteMask m(nHeight, std::vector<bool>(nWidth, false));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            m[y][x] = true;
    return m;
}
