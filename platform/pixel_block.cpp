#include "platform/pixel_block.h"

#include <cstdint>
#include <cstdlib>

#include <sys/mman.h>

namespace {
// Below this a block comes from the heap, which zeroes it for us (calloc; a large one is a
// fresh mapping of its own there too). From here on a block is aligned for huge pages: the
// alignment costs up to two huge pages of address space, little beside 16 MB.
constexpr std::size_t kMapFrom = std::size_t(16) << 20;
constexpr std::size_t kHugePage = std::size_t(2) << 20;

// nBytes zeroed bytes (nBytes > 0); nMapped is set to the size mapped, 0 for a heap block.
void* AllocateZeroed(std::size_t nBytes, std::size_t& nMapped)
{
    nMapped = 0;
    if (nBytes > SIZE_MAX - 2 * kHugePage)
        return nullptr;
    if (nBytes < kMapFrom)
        return std::calloc(nBytes, 1);

    // A fresh anonymous mapping reads as zeros and costs nothing until it is written. Map a
    // huge page more than needed and trim it, so that the block starts on a huge-page boundary
    // and every whole huge page of it can be one.
    const std::size_t nRounded = (nBytes + kHugePage - 1) / kHugePage * kHugePage;
    const std::size_t nWhole = nRounded + kHugePage;
    void* pMap = mmap(nullptr, nWhole, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pMap == MAP_FAILED)
        return nullptr;
    auto* const pBase = static_cast<unsigned char*>(pMap);
    const std::uintptr_t nAddress = reinterpret_cast<std::uintptr_t>(pBase);
    unsigned char* const pStart = pBase + (kHugePage - nAddress % kHugePage) % kHugePage;
    if (pStart > pBase)
        munmap(pBase, std::size_t(pStart - pBase));
    if (unsigned char* pEnd = pStart + nRounded; pEnd < pBase + nWhole)
        munmap(pEnd, std::size_t(pBase + nWhole - pEnd));
    // Only advice: where the system has no huge pages to give, ordinary pages serve.
    madvise(pStart, nRounded, MADV_HUGEPAGE);
    nMapped = nRounded;
    return pStart;
}
} // namespace

template <class T>
void CZeroedDeleter<T>::FreeZeroed(void* p, std::size_t nMappedBytes)
{
    if (!p)
        return;
    if (nMappedBytes)
        munmap(p, nMappedBytes);
    else
        std::free(p);
}

template class CZeroedDeleter<COLORREF>;
template class CZeroedDeleter<unsigned char>;

CPixelBlock AllocatePixels(std::size_t nCount)
{
    if (nCount == 0)
        nCount = 1;
    if (nCount > SIZE_MAX / sizeof(COLORREF))
        return CPixelBlock();
    std::size_t nMapped = 0;
    void* p = AllocateZeroed(nCount * sizeof(COLORREF), nMapped);
    return CPixelBlock(static_cast<COLORREF*>(p), CPixelDeleter(nMapped));
}

CByteBlock AllocateZeroedBytes(std::size_t nCount)
{
    std::size_t nMapped = 0;
    void* p = AllocateZeroed(nCount > 0 ? nCount : 1, nMapped);
    return CByteBlock(static_cast<unsigned char*>(p), CZeroedDeleter<unsigned char>(nMapped));
}
