// Memory for pictures and their per-pixel scratch: blocks that come zeroed (black) from the
// system, so that no pass over a fresh pane is spent clearing it. Large blocks are mapped on
// their own and offered huge pages, which takes the page faults of a 4000 x 3000 pane from about
// 12,000 to a few dozen, and spares the address translation misses of a walk across columns.
#pragma once

#include "platform/colorref.h"

#include <cstddef>
#include <memory>

// Frees a block from AllocatePixels or AllocateZeroedBytes.
template <class T>
class CZeroedDeleter
{
public:
    CZeroedDeleter() = default;
    explicit CZeroedDeleter(std::size_t nMappedBytes) : m_nMappedBytes(nMappedBytes) {}
    void operator()(T* p) const { FreeZeroed(p, m_nMappedBytes); }

private:
    static void FreeZeroed(void* p, std::size_t nMappedBytes);
    std::size_t m_nMappedBytes = 0;  // 0: from the heap
};

using CPixelDeleter = CZeroedDeleter<COLORREF>;
using CPixelBlock = std::unique_ptr<COLORREF[], CPixelDeleter>;
using CByteBlock = std::unique_ptr<unsigned char[], CZeroedDeleter<unsigned char>>;

// Room for nCount colours (at least one), all black; null when memory is short.
CPixelBlock AllocatePixels(std::size_t nCount);
// Room for nCount bytes (at least one), all zero; null when memory is short.
CByteBlock AllocateZeroedBytes(std::size_t nCount);
