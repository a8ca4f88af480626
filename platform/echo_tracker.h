// The bookkeeping behind the live echo: which columns of which pane a running command has
// written so far, and when the next frame is due. The window derives from it and draws a frame
// in OnEchoFrame; benchmarks use it as it is to measure what the bookkeeping costs.
#pragma once

#include "platform/echo_target.h"

#include <QElapsedTimer>

class CEchoTracker : public CEchoTarget
{
public:
    // Every 4096th write is reported: enough to know how far a command has got between two
    // frames, and cheap enough to cost the command next to nothing.
    static constexpr int kEchoInterval = 4096;
    static constexpr qint64 kFrameIntervalMs = 33;  // about 30 frames a second

    CEchoTracker();

    int EchoInterval() const override { return kEchoInterval; }
    void EchoPixel(int nPane, int xGrid, int yGrid, COLORREF c) override;
    void InvalidateAll() override;

    // The grid columns xFirst..xLast reported for pane nPane since the last invalidate; false
    // when none were.
    bool WrittenColumns(int nPane, int& xFirst, int& xLast) const;
    bool IsEchoing() const { return m_bEchoing; }
    int FrameCount() const { return m_nFrames; }

protected:
    // A frame is due: show what has been written so far.
    virtual void OnEchoFrame() {}
    // The command is over: forget the echo and redraw normally.
    virtual void OnInvalidate() {}

private:
    struct CColumnRange {
        int xFirst, xLast;
    };
    CColumnRange m_aRange[4];
    QElapsedTimer m_timer;
    qint64 m_nNextFrameMs = 0;
    int m_nFrames = 0;
    bool m_bEchoing = false;
};
