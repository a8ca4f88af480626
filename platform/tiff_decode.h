// Reading the most common TIFFs straight into a pane bitmap: 8-bit grey (black is zero) and
// 8-bit RGB, samples interleaved, top row first, in strips (uncompressed or packed with LZW,
// Deflate or PackBits) or in packed tiles. Their rows go through a small band into the
// columns, so the picture is held once. Every other TIFF, and any file libtiff has anything to
// complain about (an error or a warning), is left to the general reader, which then gives its
// own verdict: what opens, and how, does not change.
#pragma once

#include "platform/memory_budget.h"
#include "platform/pane_bitmap.h"

#include <QIODevice>

// dev is at the start of a TIFF file. True when bmpOut now holds the picture of the file's
// first image: grey as R = G = B. False (bmpOut empty) when the file is not one of these or
// could not be read through cleanly, or when it is beyond the budget.
bool ReadPlainTiff(QIODevice& dev, const CMemoryBudget& budget, CPaneBitmap& bmpOut);
