#include "ops/point_queue.h"

// The entries are left uninitialised: every one is written by Push before Pop reads it, and
// region growing asks for one entry per pixel of the picture.
CPointQueue::CPointQueue(int nCapacity, int nColumnHeight)
    : m_pEntries(new std::uint32_t[std::size_t(nCapacity > 0 ? nCapacity : 0)]),
      m_nCapacity(nCapacity > 0 ? nCapacity : 0),
      m_nColumnHeight(std::uint32_t(nColumnHeight > 0 ? nColumnHeight : 1)),
      m_dPerColumn(1.0 / double(m_nColumnHeight))
{
}
