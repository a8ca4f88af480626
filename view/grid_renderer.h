// The 2x2 grid as the view draws it, rendered into an image (headless output, export).
#pragma once

#include <QImage>

class CTavroDoc;

// The whole grid, 2W x 2H; a null image when it cannot be drawn.
QImage RenderGrid(const CTavroDoc& doc);
