/*
 * Compares a byte count with available memory; allocates nothing itself.
 */
#include "ops/scratch_memory.h"

#include "platform/memory_budget.h"

#include <new>

void ReserveScratch(std::int64_t nBytes)
{
    // An exact fit passes.
    if (nBytes > SystemAvailableMemory())
        throw std::bad_alloc();
}
