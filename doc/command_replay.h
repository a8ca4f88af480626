// Watching a command happen: the document's last command runs again into scratch panes, and
// its writes reach them only as fast as the caller lets them, in the order the command makes
// them (the order the live echo shows).
//
// Nothing is recorded: commands are deterministic, so the command simply runs again, on a
// thread of its own that stops between two writes until the caller lets it go on. The caller
// waits while it runs, so the scratch panes are only ever touched by one of them at a time and
// can be drawn whenever the caller has control. The document is never written; stopping leaves
// it showing the command's result, as it did all along.
//
// Memory: a scratch bitmap of 4 bytes a pixel for each pane the command fills, one column of
// staging per such pane, and, while the command runs, the command's own scratch (region growing
// a byte a pixel and its queue). The picture's pixel buffer is shared, not copied.
#pragma once

#include "doc/image_document.h"
#include "platform/memory_budget.h"

#include <QPoint>
#include <QRect>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// Where a replay stands: the last write shown, and what it came from.
struct CReplayPosition {
    qint64 nShown = 0;       // writes shown so far
    int nStep = -1;          // index of the step that made the last one; -1 before the first
    int nPane = -1;          // the last write, in pane coordinates; pane -1 before the first
    int x = 0, y = 0;
    COLORREF color = 0;
    bool bFront = false;     // region growing has taken ptFront from its queue and writes its
    QPoint ptFront;          // neighbours
};

enum class EReplayStart : unsigned char {
    Started,
    NothingToReplay,  // no command, one that changed the picture itself, or its panes are gone
    NoMemory,         // the scratch panes (or the command's own scratch) could not be had
    NoThread,         // the system would not start the replay's thread
};

class CCommandReplay
{
public:
    CCommandReplay();
    ~CCommandReplay();
    CCommandReplay(const CCommandReplay&) = delete;
    CCommandReplay& operator=(const CCommandReplay&) = delete;

    // The command whose result doc's panes show, when a replay of it can be offered: the last
    // command run, provided every pane it fills still holds what it wrote (no load or New since)
    // and it left the picture itself alone. Null otherwise.
    static const CCommandDesc* ReplayableCommand(const CTavroDoc& doc);

    // Gets ready to replay doc's last command: the panes it fills are blank (cBlank) and no
    // write is shown. doc must keep its pixel buffer unchanged until Stop (stop the replay
    // before any command or load). Anything else than Started leaves no replay.
    EReplayStart Start(const CTavroDoc& doc, COLORREF cBlank);
    // Ends the replay at once and lets go of the scratch panes and the thread.
    void Stop();
    bool IsActive() const { return m_pScratch != nullptr; }

    // Lets the command make up to nWrites more writes; returns how many it made (fewer at the
    // end of the command).
    qint64 Advance(qint64 nWrites);
    // Lets the command go on to the first write of its next group: the next column for most
    // commands, the next pixel taken from the queue while region growing grows, the next line
    // of the fan. Returns how many writes that took.
    qint64 AdvanceGroup();
    // Every write of the command has been shown: the scratch panes hold its result.
    bool IsAtEnd() const { return IsActive() && m_pos.nShown >= m_nTotal; }

    // The number of writes the command makes, counted when the replay started.
    qint64 TotalWrites() const { return m_nTotal; }
    const CReplayPosition& Position() const { return m_pos; }
    // The scratch panes: the picture's size, a bitmap for each pane the command fills.
    const CTavroDoc& Scratch() const { return *m_pScratch; }
    const CCommandDesc* Command() const { return m_pCmd; }
    const CParamValues& Values() const { return m_values; }
    bool AnimatesPane(int nPane) const { return m_pCmd && nPane >= 1 && nPane <= 3 && m_pCmd->FillsPane(nPane); }

    // What the last write's value came from, on pane 0 (pane coordinates, clipped to the
    // picture): the template or median window, the single pixel of a point operation, the
    // queue's front while a region grows. Empty before the first write and where the value
    // comes from the whole picture (a histogram chart).
    QRect SourceWindow() const;
    // While the fan of the line search is drawn: true, and ptEnd is the end of the line being
    // drawn, which starts at the top-left corner.
    bool FanLine(QPoint& ptEnd) const;

    // The memory a replay may count on, in bytes (by default what the system can give now);
    // lowered by tests.
    void SetAvailableMemory(qint64 nBytes) { m_budget.nAvailableBytes = nBytes; }
    // What a replay of cmd costs a pixel while it runs: the scratch panes and the command's
    // own scratch.
    static int ReplayBytesPerPixel(const CCommandDesc& cmd);

private:
    class COutput;
    struct CAbandoned {};
    enum class EMode : unsigned char { Count, Writes, Group };

    void ThreadMain();
    void RunSteps();
    void OnWrite(int nPane, int x, int y, COLORREF c);
    void OnQueueFront(int x, int y);
    // Waits, on the command's thread, until the caller lets it go on; throws CAbandoned when
    // the replay is stopped instead.
    void Park();
    void WaitForTurn(std::unique_lock<std::mutex>& lock);
    qint64 Resume(EMode mode, qint64 nWrites);

    std::unique_ptr<COutput> m_pOutput;
    std::unique_ptr<CTavroDoc> m_pScratch;
    const CCommandDesc* m_pCmd = nullptr;
    CParamValues m_values;
    qint64 m_nTotal = 0;
    CMemoryBudget m_budget;

    // Written by the command's thread while it runs, read by the caller while it waits.
    CReplayPosition m_pos;
    EMode m_eMode = EMode::Count;
    qint64 m_nStopAt = 0;
    qint64 m_nGroup = 0, m_nGroupAtResume = 0;
    qint64 m_nFronts = 0, m_nFrontOfGroup = -1;
    int m_nFanLine = -1;
    bool m_bOnLine = false;  // the last write was made along a line (FanLine)
    QPoint m_ptLineEnd;
    int m_nStep = -1;
    double m_adStepArg[kMaxArgs] = {};  // the running step's arguments
    bool m_bFrontPending = false;
    QPoint m_ptFrontPending;

    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_bRunning = false;   // the command's thread has the scratch; the caller waits
    bool m_bDone = false;      // the command has returned (or failed, or was abandoned)
    bool m_bAbandon = false;
    std::thread m_thread;
};
