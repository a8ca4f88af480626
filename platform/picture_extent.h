// What a picture file will cost before it is decoded: the canvas its decoder fills, read by the
// program from the file's own header, and the first frame drawn on that canvas. For most kinds
// both are the picture's size; a GIF's logical screen and an animated WebP's or PNG's canvas may
// be far larger than the frame the file really holds, and the decoder still allocates all of it.
#pragma once

#include "platform/memory_budget.h"
#include "platform/picture_kind.h"
#include "platform/picture_load_result.h"

#include <QIODevice>
#include <QPoint>
#include <QSize>

struct CPictureExtent {
    EPictureKind kind = EPictureKind::Unknown;
    QSize canvas;  // what the decoder allocates, and what the panes show
    QSize frame;   // the first frame's own size, and where it lies (within the canvas or not)
    QPoint frameAt;

    bool FrameCoversCanvas() const { return frameAt.isNull() && frame == canvas; }
};

// Reads the kind (by the file's first bytes) and the extent of the picture on dev, leaving
// dev's position at its start. No Qt reader sees a file of a kind the program does not open.
// False when the kind is unknown (extent.kind says so) or the header does not tell a size.
bool ReadPictureExtent(QIODevice& dev, CPictureExtent& extent);

// Whether the picture may be decoded within budget: Ok, or TooLarge when its canvas is over the
// budget, or when a canvas of millions of pixels is almost all background around a frame that
// covers less than a sixteenth of it.
EPictureLoadResult WeighPictureExtent(const CPictureExtent& extent, const CMemoryBudget& budget);
