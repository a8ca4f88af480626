// The document's echo target: what sees the live echo of pane writes while a command runs, and
// the full repaint when it ends. In the program it is the four-pane view; the document holds a
// pointer to one (null: no echo, as in the tests and the headless mode).
#pragma once

#include "platform/colorref.h"

class CEchoTarget
{
public:
    virtual ~CEchoTarget() = default;

    // How many pane writes go by between two EchoPixel calls. A window that repaints at a
    // steady frame rate only needs a sample of the writes to know how far a command has got;
    // 1 reports every write.
    virtual int EchoInterval() const { return 1; }

    // Pixel (xGrid, yGrid) of the 2W x 2H grid, in pane nPane, was written with colour c.
    virtual void EchoPixel(int nPane, int xGrid, int yGrid, COLORREF c) = 0;

    // The whole client area is out of date: redraw it normally once the command has returned.
    virtual void InvalidateAll() = 0;
};
