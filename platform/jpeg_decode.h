// Reading the common JPEGs straight into a pane bitmap: colour (YCbCr or RGB) and grey, without
// an Exif block (whose orientation tag the general reader applies). Their rows go through a
// small band into the columns, so the picture is held once. Every other JPEG, and any file
// libjpeg warns about or cannot read to its end, is left to the general reader, which gives its
// own verdict: what opens, and how, does not change.
#pragma once

#include "platform/memory_budget.h"
#include "platform/pane_bitmap.h"

#include <QIODevice>

// dev is at the start of a JPEG file. True when bmpOut now holds the picture, decoded as the
// general reader decodes it (the same library, its default settings). False (bmpOut empty)
// otherwise, also when the picture is beyond the budget.
bool ReadPlainJpeg(QIODevice& dev, const CMemoryBudget& budget, CPaneBitmap& bmpOut);
