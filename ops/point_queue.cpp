#include "ops/point_queue.h"

// The arrays are left uninitialised: every entry is written by Push before Pop reads it, and
// region growing asks for one entry per pixel of the picture.
CPointQueue::CPointQueue(int nCapacity)
    : m_pX(new int[std::size_t(nCapacity > 0 ? nCapacity : 0)]),
      m_pY(new int[std::size_t(nCapacity > 0 ? nCapacity : 0)]),
      m_nCapacity(nCapacity > 0 ? nCapacity : 0)
{
}
