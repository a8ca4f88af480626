// Loading a BMP file into a pane bitmap, the way the program shows one: 8-bit RGB, any alpha
// ignored, top-down or bottom-up files the right way up.
#pragma once

#include "platform/memory_budget.h"
#include "platform/pane_bitmap.h"

#include <QIODevice>

enum class EBmpLoadResult {
    Ok,
    NotABitmap,  // not a BMP file, or one that cannot be decoded
    TooLarge,    // its size would exceed the memory budget; nothing was allocated for it
};

// Reads a BMP picture from dev into bmpOut (which is left empty on failure). The file is the
// whole device, which must allow seeking: a pipe is refused. Every pixel of a loaded picture is
// defined: what the file does not give (skipped or missing run-length data) is black. Beyond
// the picture itself, loading holds at most about 1.5 MiB (a read buffer, a band of rows, a
// colour table), and nothing is allocated for a picture before the file is known to hold it.
// A picture beyond the budget (too many pixels, or a footprint the system cannot give) is
// TooLarge.
EBmpLoadResult LoadBmp(QIODevice& dev, const CMemoryBudget& budget, CPaneBitmap& bmpOut);

// Copies a decoded picture into bmpOut as 8-bit RGB, alpha ignored. False when memory is short.
bool ImageToPaneBitmap(const QImage& img, CPaneBitmap& bmpOut);
