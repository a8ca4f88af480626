// Scratch memory an operation needs beyond the panes, weighed before it is taken: an operation
// whose working arrays are a multiple of the picture (the frequency-domain ones hold 16 bytes a
// pixel and more) asks first, so that it fails the way an allocation fails rather than pushing
// the machine into swap.
#pragma once

#include <cstdint>

// Throws std::bad_alloc when nBytes are more than the system can give this process now.
void ReserveScratch(std::int64_t nBytes);
