// A first-in first-out ring of pixel coordinates, for region growing. It starts small and
// doubles when it fills, so that it takes memory for the front of a growing region only (a
// few thousand points on a photo), not for every pixel. A point is kept as its place in a
// column-major picture of the given column height: one 32-bit entry instead of two.
#pragma once

#include <cstdint>
#include <memory>

class CPointQueue
{
public:
    // For points of a picture whose columns are nColumnHeight pixels high (0 <= y <
    // nColumnHeight and x * nColumnHeight + y < 2^32), with room for nCapacity of them before
    // it first grows.
    CPointQueue(int nCapacity, int nColumnHeight);
    CPointQueue(const CPointQueue&) = delete;
    CPointQueue& operator=(const CPointQueue&) = delete;

    void Push(int x, int y)
    {
        m_pEntries[m_nTail] = std::uint32_t(x) * m_nColumnHeight + std::uint32_t(y);
        if (++m_nTail == m_nCapacity)
            m_nTail = 0;
        if (m_nTail == m_nHead)
            Grow();
    }
    // Takes out the oldest point. Only called when the queue is not empty.
    void Pop(int& x, int& y)
    {
        const std::uint32_t nEntry = m_pEntries[m_nHead];
        if (++m_nHead == m_nCapacity)
            m_nHead = 0;
        // The column by a multiplication with the height's reciprocal, which is off by at most
        // one: a division per point would cost more than the rest of a region's step.
        std::uint32_t nColumn = std::uint32_t(double(nEntry) * m_dPerColumn);
        if (std::uint64_t(nColumn) * m_nColumnHeight > nEntry)
            --nColumn;
        else if (std::uint64_t(nColumn + 1) * m_nColumnHeight <= nEntry)
            ++nColumn;
        x = int(nColumn);
        y = int(nEntry - nColumn * m_nColumnHeight);
    }
    bool IsEmpty() const { return m_nHead == m_nTail; }

private:
    // Called when the last free entry was just taken: twice the room, the order kept.
    void Grow();

    std::unique_ptr<std::uint32_t[]> m_pEntries;
    std::size_t m_nHead = 0;
    std::size_t m_nTail = 0;
    std::size_t m_nCapacity = 0;
    std::uint32_t m_nColumnHeight = 1;
    double m_dPerColumn = 1.0;
};
