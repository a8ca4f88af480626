#include "platform/pixel_block.h"

#include <cstdint>
#include <cstdlib>

#include <sys/mman.h>

namespace {
// Below this a block comes from the heap, which zeroes it for us (calloc).
constexpr std::size_t kMapFrom = std::size_t(1) << 20;
constexpr std::size_t kHugePage = std::size_t(2) << 20;
} // namespace

void CPixelDeleter::operator()(COLORREF* p) const
{
    if (!p)
        return;
    if (m_nMappedBytes)
        munmap(p, m_nMappedBytes);
    else
        std::free(p);
}

CPixelBlock AllocatePixels(std::size_t nCount)
{
    if (nCount == 0)
        nCount = 1;
    if (nCount > SIZE_MAX / sizeof(COLORREF) - kHugePage)
        return CPixelBlock();
    const std::size_t nBytes = nCount * sizeof(COLORREF);
    if (nBytes < kMapFrom)
        return CPixelBlock(static_cast<COLORREF*>(std::calloc(nCount, sizeof(COLORREF))));

    // A fresh anonymous mapping reads as zeros and costs nothing until it is written. Map a
    // huge page more than needed and trim it, so that the block starts on a huge-page boundary
    // and every whole huge page of it can be one.
    const std::size_t nRounded = (nBytes + kHugePage - 1) / kHugePage * kHugePage;
    const std::size_t nMapped = nRounded + kHugePage;
    void* pMap = mmap(nullptr, nMapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pMap == MAP_FAILED)
        return CPixelBlock();
    auto* const pBase = static_cast<unsigned char*>(pMap);
    const std::uintptr_t nAddress = reinterpret_cast<std::uintptr_t>(pBase);
    unsigned char* const pStart = pBase + (kHugePage - nAddress % kHugePage) % kHugePage;
    if (pStart > pBase)
        munmap(pBase, std::size_t(pStart - pBase));
    if (unsigned char* pEnd = pStart + nRounded; pEnd < pBase + nMapped)
        munmap(pEnd, std::size_t(pBase + nMapped - pEnd));
    // Only advice: where the system has no huge pages to give, ordinary pages serve.
    madvise(pStart, nRounded, MADV_HUGEPAGE);
    return CPixelBlock(reinterpret_cast<COLORREF*>(pStart), CPixelDeleter(nRounded));
}
