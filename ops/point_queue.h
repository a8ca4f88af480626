// A first-in first-out ring of pixel coordinates with a fixed capacity, for region growing.
// It never grows and does not check for being full: its user sizes it so that it cannot fill.
// A point is kept as its place in a column-major picture of the given column height, one
// 32-bit entry instead of two, which halves the memory a queue for every pixel takes.
#pragma once

#include <cstdint>
#include <memory>

class CPointQueue
{
public:
    // Room for nCapacity points of a picture whose columns are nColumnHeight pixels high
    // (points with 0 <= y < nColumnHeight and x * nColumnHeight + y < 2^32); the entries start
    // undefined.
    CPointQueue(int nCapacity, int nColumnHeight);
    CPointQueue(const CPointQueue&) = delete;
    CPointQueue& operator=(const CPointQueue&) = delete;

    void Push(int x, int y)
    {
        m_pEntries[m_nTail] = std::uint32_t(x) * m_nColumnHeight + std::uint32_t(y);
        if (++m_nTail == m_nCapacity)
            m_nTail = 0;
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
    std::unique_ptr<std::uint32_t[]> m_pEntries;
    int m_nHead = 0;
    int m_nTail = 0;
    int m_nCapacity = 0;
    std::uint32_t m_nColumnHeight = 1;
    double m_dPerColumn = 1.0;
};
