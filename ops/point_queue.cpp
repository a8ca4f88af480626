#include "ops/point_queue.h"

#include <algorithm>

// The entries are left uninitialised: every one is written by Push before Pop reads it.
CPointQueue::CPointQueue(int nCapacity, int nColumnHeight)
    : m_pEntries(new std::uint32_t[std::size_t(std::max(nCapacity, 2))]),
      m_nCapacity(std::size_t(std::max(nCapacity, 2))),
      m_nColumnHeight(std::uint32_t(nColumnHeight > 0 ? nColumnHeight : 1)),
      m_dPerColumn(1.0 / double(m_nColumnHeight))
{
}

void CPointQueue::Grow()
{
    const std::size_t nNew = m_nCapacity * 2;
    std::unique_ptr<std::uint32_t[]> pNew(new std::uint32_t[nNew]);
    // Full: the oldest entry is at the head and the ring holds m_nCapacity of them.
    std::copy(m_pEntries.get() + m_nHead, m_pEntries.get() + m_nCapacity, pNew.get());
    std::copy(m_pEntries.get(), m_pEntries.get() + m_nHead, pNew.get() + (m_nCapacity - m_nHead));
    m_nHead = 0;
    m_nTail = m_nCapacity;
    m_nCapacity = nNew;
    m_pEntries = std::move(pNew);
}
