// What a picture may cost: the program refuses, before spending memory on it, a picture whose
// pixels are too many or whose footprint is more than the system can give.
#pragma once

#include <QtGlobal>

// The largest picture the program takes, in pixels, whatever the machine: beyond it the sizes
// the operations and the grid work with would no longer fit their types.
inline constexpr qint64 kMaxImagePixels = qint64(1) << 28;

// Bytes a loaded picture costs a pixel: the source buffer and four pane bitmaps of 4 bytes each.
inline constexpr int kLoadedBytesPerPixel = 20;

struct CMemoryBudget {
    // The memory figure is found out from the system at each check.
    static constexpr qint64 kAskSystem = -1;

    // Not explicit: a pixel cap alone is a budget whose memory the system tells.
    CMemoryBudget(qint64 nMaxPixelsIn = kMaxImagePixels, qint64 nAvailableBytesIn = kAskSystem)
        : nMaxPixels(nMaxPixelsIn), nAvailableBytes(nAvailableBytesIn)
    {
    }

    qint64 nMaxPixels;
    qint64 nAvailableBytes;  // the memory the system can give, or kAskSystem
};

// The memory the system can give this process now, in bytes: the physical memory available
// (what can be had without swapping), within what is left under the process's address-space
// and data-size limits and its control group's memory limit.
qint64 SystemAvailableMemory();

// The memory this process holds now (its resident pages), in bytes; 0 when it cannot be told.
qint64 ProcessResidentMemory();

// The check every loader makes before it allocates a picture of nPixels pixels that will cost
// nBytesPerPixel a pixel in all: true when it is within the pixel cap and its footprint within
// the memory the budget (or the system) says is available.
bool FitsMemoryBudget(qint64 nPixels, const CMemoryBudget& budget, int nBytesPerPixel = kLoadedBytesPerPixel);
