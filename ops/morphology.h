// Grey-level morphology with an m x m square (m odd). The window of (x, y) is the square
// around it clipped to the picture: nothing outside is made up. Erosion takes the window's
// least level, dilation its greatest.
#pragma once

#include "ops/grey_view.h"

#include <cstdint>
#include <vector>

// The window of (x, y): columns x0 .. x1, rows y0 .. y1, inclusive.
struct CLevelWindow {
    int x0, y0, x1, y1;
};
CLevelWindow MorphologyWindow(int x, int y, int nSize, int nWidth, int nHeight);

// Grey levels of a picture, column-major, one byte each.
struct CLevelPlane {
    int nWidth = 0;
    int nHeight = 0;
    std::vector<std::uint8_t> levels;
    std::uint8_t At(int x, int y) const { return levels[std::size_t(y) + std::size_t(x) * std::size_t(nHeight)]; }
};
CLevelPlane LevelPlaneOf(const CGreyView& src);
// Erosion (bMax false) or dilation (true) of a plane.
CLevelPlane MinMaxFilter(const CLevelPlane& in, int nSize, bool bMax);

// What a pane of the morphology commands shows: erosion E, dilation D, the gradient D - E; the
// opening D(E), the closing E(D), and the top-hat, the picture minus its opening.
enum class EMorphology { Erode, Dilate, Gradient, Open, Close, TopHat };

CLevelPlane MorphologyPlane(const CLevelPlane& g, EMorphology kind, int nSize);
// The pane of kind, column by column.
void MorphologyPane(const CGreyView& src, EMorphology kind, int nSize, CPaneColumns& out);
// Output columns x0 .. x1-1 of that pane alone.
void MorphologyPaneColumns(const CGreyView& src, EMorphology kind, int nSize, CPaneColumns& out, int x0, int x1);
