// Opening any picture file the program reads, into a pane bitmap: the kind is told by the
// file's first bytes; BMP goes through our own decoder, PBM/PGM/PPM through our own reader, the
// rest through Qt's image readers. Every kind comes out as the same 8-bit RGB panes.
#pragma once

#include "platform/memory_budget.h"
#include "platform/pane_bitmap.h"
#include "platform/picture_kind.h"
#include "platform/picture_load_result.h"

#include <QIODevice>
#include <QImage>

// Reads the picture on dev into bmpOut (left empty on failure). The size is read from the
// file's header and checked against the budget (the pixel cap and the memory the system can
// give) before any pixel memory is spent on it.
// Pixels as a viewer shows them: orientation tags applied, 16-bit channels rounded to nearest,
// grey as R = G = B, palettes as their colours, alpha composited over white (BMP keeps
// ignoring alpha), colour profiles not applied: the stored values are the values.
EPictureLoadResult LoadPicture(QIODevice& dev, const CMemoryBudget& budget, CPaneBitmap& bmpOut);

// The Qt-read part of LoadPicture, for a kind other than BMP and PBM/PGM/PPM.
EPictureLoadResult LoadWithQtReader(QIODevice& dev, EPictureKind kind, const CMemoryBudget& budget,
                                    CPaneBitmap& bmpOut);

// What the decoding library itself said when the last load on this thread found its picture
// unreadable ("libpng error: Read Error"); empty when it said nothing or the load went well.
QString LibraryNoteOfLastLoad();

// A decoded picture as pane colours, with the rules above for 16-bit channels and alpha.
// False when memory is short.
bool DecodedImageToPaneBitmap(const QImage& img, CPaneBitmap& bmpOut);
