// Reading the most common PNGs straight into a pane bitmap: 8-bit grey and RGB, and palettes of
// 1 to 8 bits, not interlaced and without transparency. Their rows go through a small band into
// the columns, so the picture is held once (no decoded copy beside the panes). Every other PNG,
// and any file this reader cannot read to its end, is left to the general reader, which then
// gives its own verdict: what opens, and how, does not change.
#pragma once

#include "platform/memory_budget.h"
#include "platform/pane_bitmap.h"

#include <QIODevice>

// dev is at the start of a PNG file. True when bmpOut now holds the picture: its stored samples
// as the colours (grey as R = G = B, an index as its palette entry). False (bmpOut empty) when
// the file is not one of these or could not be read through, or when it is beyond the budget.
bool ReadPlainPng(QIODevice& dev, const CMemoryBudget& budget, CPaneBitmap& bmpOut);
