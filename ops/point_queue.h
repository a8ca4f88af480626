// A first-in first-out ring of pixel coordinates with a fixed capacity, for region growing.
// It never grows and does not check for being full: its user sizes it so that it cannot fill.
#pragma once

#include <memory>

class CPointQueue
{
public:
    // Room for nCapacity points; the entries start undefined.
    explicit CPointQueue(int nCapacity);
    CPointQueue(const CPointQueue&) = delete;
    CPointQueue& operator=(const CPointQueue&) = delete;

    void Push(int x, int y)
    {
        m_pX[m_nTail] = x;
        m_pY[m_nTail] = y;
        if (++m_nTail == m_nCapacity)
            m_nTail = 0;
    }
    // Takes out the oldest point. Only called when the queue is not empty.
    void Pop(int& x, int& y)
    {
        x = m_pX[m_nHead];
        y = m_pY[m_nHead];
        if (++m_nHead == m_nCapacity)
            m_nHead = 0;
    }
    bool IsEmpty() const { return m_nHead == m_nTail; }

    std::unique_ptr<int[]> m_pX;
    std::unique_ptr<int[]> m_pY;
    int m_nHead = 0;
    int m_nTail = 0;
    int m_nCapacity = 0;
};
