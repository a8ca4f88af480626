/*
 * Widens one column range per pane with the writes reported to it and, from inside EchoPixel
 * itself, calls OnEchoFrame when a frame is due, until InvalidateAll empties the ranges.
 */
#include "platform/echo_tracker.h"

#include <algorithm>
#include <climits>

namespace {
constexpr int kNone = INT_MAX;
}

CEchoTracker::CEchoTracker()
{
    // An empty range is INT_MAX..-1, so the first write sets both ends: column 7 gives 7..7.
    for (CColumnRange& r : m_aRange)
        r = {kNone, -1};
}

void CEchoTracker::EchoPixel(int nPane, int xGrid, int, COLORREF)
{
    if (!m_bEchoing) {
        // The first write of a command: no frame for the first interval, so short commands
        // never pay for one.
        m_bEchoing = true;
        m_timer.start();
        m_nNextFrameMs = kFrameIntervalMs;
    }
    if (unsigned(nPane) < 4u) {
        CColumnRange& r = m_aRange[nPane];
        r.xFirst = std::min(r.xFirst, xGrid);
        r.xLast = std::max(r.xLast, xGrid);
    }
    const qint64 nNow = m_timer.elapsed();
    if (nNow >= m_nNextFrameMs) {
        ++m_nFrames;
        OnEchoFrame();
        // Counted from the end of the drawing, so a slow frame still leaves the command a full
        // interval.
        m_nNextFrameMs = m_timer.elapsed() + kFrameIntervalMs;
    }
}

void CEchoTracker::InvalidateAll()
{
    for (CColumnRange& r : m_aRange)
        r = {kNone, -1};
    m_bEchoing = false;
    OnInvalidate();
}

bool CEchoTracker::WrittenColumns(int nPane, int& xFirst, int& xLast) const
{
    if (unsigned(nPane) >= 4u || m_aRange[nPane].xLast < 0)
        return false;
    xFirst = m_aRange[nPane].xFirst;
    xLast = m_aRange[nPane].xLast;
    return true;
}
