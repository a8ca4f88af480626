// Region growing.
#pragma once

#include "ops/pane_output.h"
#include "ops/source_view.h"

namespace ops {
// Splits the picture into regions of four-connected pixels within nThreshold of their seed's
// level, seeds taken in the order of the sweep, and paints each region in its seed's level.
// Reads back the destination pane it writes: src must see the panes out writes.
void RegionGrow(const CSourceView& src, CPaneOutput& out, int nDstPane, int nThreshold);
} // namespace ops
