#include "tests/core/heap_watch.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
// The tests run on one thread; the counters are only touched while a watch is active.
bool g_bWatching = false;
int g_nFill = -1;
std::ptrdiff_t g_nHeld = 0;
std::ptrdiff_t g_nPeak = 0;

void* Allocate(std::size_t nBytes)
{
    void* p = std::malloc(nBytes ? nBytes : 1);
    if (p && g_bWatching) {
        const std::size_t nUsable = malloc_usable_size(p);
        g_nHeld += std::ptrdiff_t(nUsable);
        g_nPeak = std::max(g_nPeak, g_nHeld);
        if (g_nFill >= 0)
            std::memset(p, g_nFill, nUsable);
    }
    return p;
}

void Release(void* p)
{
    // A block from before the watch lowers the count below its start, which can only make
    // the peak look smaller than it was, never larger.
    if (p && g_bWatching)
        g_nHeld -= std::ptrdiff_t(malloc_usable_size(p));
    std::free(p);
}
} // namespace

CHeapWatch::CHeapWatch(int nFill)
{
    g_nFill = nFill;
    g_nHeld = g_nPeak = 0;
    g_bWatching = true;
}

CHeapWatch::~CHeapWatch()
{
    g_bWatching = false;
    g_nFill = -1;
}

std::size_t CHeapWatch::PeakBytes() const
{
    return std::size_t(std::max<std::ptrdiff_t>(0, g_nPeak));
}

void* operator new(std::size_t n)
{
    if (void* p = Allocate(n))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n)
{
    if (void* p = Allocate(n))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
