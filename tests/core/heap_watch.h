// Watching what the code under test takes from the heap. This test program replaces the global
// operator new and delete (heap_watch.cpp); while a CHeapWatch lives they record the largest
// amount held at once and can fill every new block with a chosen byte, so that a picture with
// pixels nobody wrote comes out different under two fills.
#pragma once

#include <cstddef>

class CHeapWatch
{
public:
    // nFill: the byte every new block is filled with, or -1 to leave blocks as they come.
    explicit CHeapWatch(int nFill = -1);
    ~CHeapWatch();
    CHeapWatch(const CHeapWatch&) = delete;
    CHeapWatch& operator=(const CHeapWatch&) = delete;

    // The most bytes held at once by blocks allocated since the watch began.
    std::size_t PeakBytes() const;
};
