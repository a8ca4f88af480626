// Reading PBM, PGM and PPM pictures (plain and raw) into a pane bitmap. Samples of any maximum
// value are scaled to 0..255 by rounding to nearest; PBM's 1 is black.
#pragma once

#include "platform/memory_budget.h"
#include "platform/picture_load_result.h"
#include "platform/pane_bitmap.h"

#include <QIODevice>

// Headers are checked against the file's size before any pixel memory is taken: a picture
// beyond the budget is TooLarge, one the file cannot hold (cut short) or with a sample
// above the maximum value is Unreadable.
EPictureLoadResult LoadPnm(QIODevice& dev, const CMemoryBudget& budget, CPaneBitmap& bmpOut);
