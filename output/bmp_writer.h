// A pane bitmap written as a 24-bit BMP straight from its columns, with no row-major copy of
// the picture in between: the bytes the image writer gives for the pane's image.
#pragma once

class CPaneBitmap;
class QIODevice;

// False when the bitmap is empty or the device refuses a write.
bool WritePaneBmp(const CPaneBitmap& bmp, QIODevice& dev);
