// Reading PBM, PGM and PPM pictures (plain and raw) into a pane bitmap. Samples of any maximum
// value are scaled to 0..255 by rounding to nearest; PBM's 1 is black.
#pragma once

#include "platform/bmp_reader.h"
#include "platform/memory_budget.h"
#include "platform/picture_load_result.h"
#include "platform/pane_bitmap.h"

#include <QIODevice>
#include <QSize>

// Headers are checked against the file's size before any pixel memory is taken: a picture
// beyond the budget is TooLarge, one the file cannot hold (cut short) or with a sample
// above the maximum value is Unreadable.
EPictureLoadResult LoadPnm(QIODevice& dev, const CMemoryBudget& budget, CPaneBitmap& bmpOut);

// The size a PBM/PGM/PPM header on reader's file gives; false when it is no such header.
bool ReadPnmSize(CBmpReader& reader, QSize& size);
