// Memory for pictures: blocks of colours that come black (zero) from the system, so that no
// pass over a fresh pane is spent clearing it. Large blocks are mapped on their own and offered
// huge pages, which takes the page faults of a 4000 x 3000 pane from about 12,000 to a few dozen.
#pragma once

#include "platform/colorref.h"

#include <cstddef>
#include <memory>

class CPixelDeleter
{
public:
    CPixelDeleter() = default;
    explicit CPixelDeleter(std::size_t nMappedBytes) : m_nMappedBytes(nMappedBytes) {}
    void operator()(COLORREF* p) const;

private:
    std::size_t m_nMappedBytes = 0;  // 0: from the heap
};

using CPixelBlock = std::unique_ptr<COLORREF[], CPixelDeleter>;

// Room for nCount colours (at least one), all black; null when memory is short.
CPixelBlock AllocatePixels(std::size_t nCount);
