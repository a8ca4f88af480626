// A command run with chosen values away from the user-interface thread, for a live preview.
//
// The preview works on a private copy of the document's picture and result panes, so the
// window stays responsive and the document is never touched while a run computes. The copy
// too is taken on the preview's own thread; while it is taken the document must stay as it
// is, so whatever changes the document calls FinishCopy first. A new
// request abandons the run in progress (it stops at its next column: the last value wins);
// only a run that finished for the latest request is put in place, all of its panes together
// with the captions naming its values, so no pane ever shows under a caption that names
// another value. A run that finishes after the document changed otherwise (a menu command,
// a new picture) is thrown away.
#pragma once

#include "doc/image_document.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

class CCommandPreview : public QObject
{
    Q_OBJECT

public:
    explicit CCommandPreview(QObject* pParent = nullptr);
    ~CCommandPreview() override;

    // Starts running cmd with values on a copy of doc's picture, taking a fresh copy (on the
    // preview's thread) when doc has changed since the last one. Call on the thread that owns
    // doc. The values must be ones the parameters take; a command that changes the picture
    // itself (the grey conversion) is not previewed.
    void Request(const CTavroDoc& doc, const CCommandDesc& cmd, const CParamValues& values);
    // Before the document changes: waits for a copy of it being taken to be complete, and
    // drops one not yet begun (with the request that needed it).
    void FinishCopy();
    // Puts the finished run of the latest request into doc: its panes, their captions, then
    // the invalidate. False, and nothing changed, when there is none or it is out of date.
    bool Apply(CTavroDoc& doc);
    // Abandons the run in progress and waits until the preview has let go of its copy.
    void Abandon();
    // Abandons as above, then frees the copies of the picture and panes (a closed panel holds
    // no memory); the next request copies the document afresh.
    void Release();
    // Bytes the copies hold now.
    qint64 HeldBytes() const;
    // Waits until the latest request has finished or was abandoned; true when a result is
    // waiting for Apply. For callers without an event loop.
    bool WaitForResult();

signals:
    // A run finished for the latest request (emitted from the preview's own thread).
    void ResultReady();

private:
    struct CJob {
        const CCommandDesc* pCmd = nullptr;
        CParamValues values;
        quint64 nRequest = 0;
    };
    class CAbandonCheck;

    void ThreadMain();
    bool RunJob(const CJob& job);
    // Takes the copy of doc (on the preview's thread, the mutex not held); false without memory.
    bool Sync(const CTavroDoc& doc);
    void WaitIdle(std::unique_lock<std::mutex>& lock);

    CTavroDoc m_work;               // the copy the runs write
    CPaneBitmap m_abmpBase[4];      // panes 1..3 as the document holds them: where each run starts
    // The finished run's panes, copied on the preview's thread: once the run is put in place
    // they are what the document holds, and become the base without a copy on the caller's.
    CPaneBitmap m_abmpNext[4];
    quint64 m_nSyncedSerial = ~quint64(0);
    std::unique_ptr<CAbandonCheck> m_pCheck;

    std::mutex m_mutex;
    std::condition_variable m_cvWork, m_cvIdle;
    std::optional<CJob> m_pending, m_finished;
    bool m_bRunning = false;
    const CTavroDoc* m_pCopyFrom = nullptr;  // a copy to take (or being taken) of this document
    quint64 m_nCopySerial = 0;               // ... as it stood at this serial
    bool m_bCopying = false;
    bool m_bQuit = false;
    std::atomic<quint64> m_nLatest{0};
    std::thread m_thread;
};
