/*
 * Runs commands on a worker thread against a private copy of a document and hands finished panes
 * back to the caller. Request numbers each job and wakes ThreadMain, which first takes any copy
 * ordered, then runs the pending job and signals the result that Apply later puts into the
 * document. The mutex guards the job and copy state but is released during the long work, when
 * m_bCopying and m_bRunning say that the copies are in use. Raising m_nLatest makes the run in
 * progress out of date.
 */
#include "doc/command_preview.h"

#include "doc/command_values.h"
#include "ops/operation_table.h"

#include <new>

namespace {
// Thrown out of the middle of an operation to unwind it, and caught in RunJob.
struct CPreviewAbandoned {};
} // namespace

// The copy's output: it writes the copy's panes, looks in about once a column, and ends the run
// there once a newer request has come.
class CCommandPreview::CAbandonCheck final : public CPaneOutput
{
public:
    CAbandonCheck(const std::atomic<quint64>& nLatest, CTavroDoc& work) : m_nLatest(nLatest)
    {
        CPaneBitmap* apBitmap[4] = {};
        for (int nPane = 1; nPane <= 3; ++nPane)
            apBitmap[nPane] = work.GetPaneBitmap(nPane);
        BindPanes(apBitmap, work.PaneWidth(), work.PaneHeight());
        // One check for each column's height of writes; the lower bound of 1 keeps the interval
        // positive when the picture is empty.
        SetWatched(true, std::max(1, work.SourceHeight()));
    }
    void Start(quint64 nRequest) { m_nRequest = nRequest; }
    void Check() const
    {
        // Relaxed order is enough, since only the number is compared here; the job's data passes
        // between threads under the mutex.
        if (m_nLatest.load(std::memory_order_relaxed) != m_nRequest)
            throw CPreviewAbandoned();
    }

private:
    void Echo(int, int, int, COLORREF) override { Check(); }

    const std::atomic<quint64>& m_nLatest;
    quint64 m_nRequest = 0;
};

// The thread is the last member declared, so all the state ThreadMain uses is constructed before
// it starts.
CCommandPreview::CCommandPreview(QObject* pParent) : QObject(pParent), m_thread([this] { ThreadMain(); }) {}

CCommandPreview::~CCommandPreview()
{
    {
        std::lock_guard lock(m_mutex);
        m_bQuit = true;
        // Makes a run in progress stop at its next check, so that the join need not wait for its
        // end; a copy being taken still completes.
        ++m_nLatest;
    }
    m_cvWork.notify_all();
    m_thread.join();
}

void CCommandPreview::WaitIdle(std::unique_lock<std::mutex>& lock)
{
    // A copy not begun is not waited for: nobody wants it any more.
    if (!m_bCopying)
        m_pCopyFrom = nullptr;
    // The wait releases the mutex, which the worker needs to clear these flags.
    m_cvIdle.wait(lock, [this] { return !m_bRunning && !m_bCopying; });
}

void CCommandPreview::FinishCopy()
{
    std::unique_lock lock(m_mutex);
    if (!m_pCopyFrom)
        return;
    if (!m_bCopying) {
        m_pCopyFrom = nullptr;
        m_pending.reset();
        return;
    }
    // The request stays pending here and runs on the completed copy. If the document has changed
    // by then, Apply turns the result down by its serial.
    m_cvIdle.wait(lock, [this] { return !m_bCopying; });
}

void CCommandPreview::Abandon()
{
    std::unique_lock lock(m_mutex);
    ++m_nLatest;
    m_pending.reset();
    m_finished.reset();
    WaitIdle(lock);
}

void CCommandPreview::Release()
{
    std::unique_lock lock(m_mutex);
    ++m_nLatest;
    m_pending.reset();
    m_finished.reset();
    WaitIdle(lock);
    // The check is bound to the panes of m_work, so it goes before they are replaced.
    m_pCheck.reset();
    m_work.CopyPicture(CTavroDoc());
    for (CPaneBitmap& bmp : m_abmpBase)
        bmp.DeleteObject();
    for (CPaneBitmap& bmp : m_abmpNext)
        bmp.DeleteObject();
    // This value stands for no copy: the next Request orders one, and ThreadMain refuses to run
    // without it.
    m_nSyncedSerial = ~quint64(0);
}

qint64 CCommandPreview::HeldBytes() const
{
    const auto bytes = [](const CPaneBitmap* pBmp) {
        return pBmp && pBmp->HasBits() ? qint64(pBmp->Width()) * pBmp->Height() * qint64(sizeof(COLORREF)) : 0;
    };
    // Widened before multiplying, so large pictures do not overflow int: 4000 x 3000 at 4 bytes a
    // pixel adds 48,000,000 for each plane.
    qint64 nBytes = qint64(m_work.SourceWidth()) * m_work.SourceHeight() * qint64(sizeof(COLORREF));
    for (int nPane = 0; nPane < 4; ++nPane)
        nBytes += bytes(m_work.GetPaneBitmap(nPane)) + bytes(&m_abmpBase[nPane]) + bytes(&m_abmpNext[nPane]);
    return nBytes;
}

bool CCommandPreview::Sync(const CTavroDoc& doc)
{
    // Dropped first, so a copy that fails halfway leaves no check and ThreadMain starts no run on
    // it.
    m_pCheck.reset();
    if (!m_work.CopyPicture(doc))
        return false;
    for (int nPane = 1; nPane <= 3; ++nPane)
        if (!m_abmpBase[nPane].CopyFrom(*m_work.GetPaneBitmap(nPane)))
            return false;
    m_pCheck = std::make_unique<CAbandonCheck>(m_nLatest, m_work);
    return true;
}

void CCommandPreview::Request(const CTavroDoc& doc, const CCommandDesc& cmd, const CParamValues& values)
{
    std::unique_lock lock(m_mutex);
    const quint64 nRequest = ++m_nLatest;
    m_pending.reset();
    m_finished.reset();
    // The copy is taken on the preview's thread before the run (360 ms for a 12-megapixel
    // picture), once for each state of the document.
    if (doc.ContentSerial() != m_nSyncedSerial && !(m_pCopyFrom == &doc && m_nCopySerial == doc.ContentSerial())) {
        // Several requests at one serial share one copy: if the first orders serial 7, the next
        // ones at 7 only replace the pending job.
        m_pCopyFrom = &doc;
        m_nCopySerial = doc.ContentSerial();
    }
    // Only the address of cmd is kept, so it must stay valid until Apply has used the result.
    m_pending = CJob{&cmd, values, nRequest};
    lock.unlock();
    m_cvWork.notify_one();
}

bool CCommandPreview::WaitForResult()
{
    std::unique_lock lock(m_mutex);
    m_cvIdle.wait(lock, [this] { return !m_bRunning && !m_pending && !m_pCopyFrom && !m_bCopying; });
    return m_finished.has_value();
}

void CCommandPreview::ThreadMain()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_cvWork.wait(lock, [this] { return m_bQuit || m_pending || m_pCopyFrom; });
        if (m_bQuit)
            return;
        if (m_pCopyFrom) {
            // The run in progress, if any, has ended: the copy it read can be replaced.
            const CTavroDoc* pFrom = m_pCopyFrom;
            const quint64 nSerial = m_nCopySerial;
            m_bCopying = true;
            lock.unlock();
            const bool bCopied = Sync(*pFrom);
            lock.lock();
            m_bCopying = false;
            // A request may have ordered a different copy while the mutex was free; that order is
            // then kept and served on the next turn of the loop.
            if (m_pCopyFrom == pFrom && m_nCopySerial == nSerial)
                m_pCopyFrom = nullptr;
            m_nSyncedSerial = bCopied ? nSerial : ~quint64(0);
            if (!bCopied)
                m_pending.reset();  // too little memory for a copy: no preview
            m_cvIdle.notify_all();
            continue;
        }
        // A run needs a copy to work on (one could be missing after too little memory).
        if (!m_pCheck || m_nSyncedSerial == ~quint64(0)) {
            m_pending.reset();
            m_cvIdle.notify_all();
            continue;
        }
        const CJob job = *m_pending;
        m_pending.reset();
        m_bRunning = true;
        lock.unlock();
        const bool bDone = RunJob(job);
        lock.lock();
        m_bRunning = false;
        // Compared again under the mutex, because a request can arrive after the run's last check.
        const bool bLatest = bDone && job.nRequest == m_nLatest.load();
        if (bLatest)
            m_finished = job;
        m_cvIdle.notify_all();
        if (bLatest) {
            // Unlocked for the signal, since a slot called directly may call Apply, which locks
            // this same mutex.
            lock.unlock();
            emit ResultReady();
            lock.lock();
        }
    }
}

bool CCommandPreview::RunJob(const CJob& job)
{
    m_pCheck->Start(job.nRequest);
    try {
        // Each run starts from the base panes, not from the previous preview: trying 3 and then 5
        // gives the result of 5 alone. This also clears what an abandoned run left half written.
        for (int nPane = 1; nPane <= 3; ++nPane)
            if (job.pCmd->FillsPane(nPane) && !m_work.GetPaneBitmap(nPane)->CopyFrom(m_abmpBase[nPane]))
                return false;
        for (const CStepDesc& step : job.pCmd->Steps()) {
            m_pCheck->Check();
            RunOperationStep(step, job.values, m_work.Source(), *m_pCheck);
        }
        m_pCheck->Check();
        for (int nPane = 1; nPane <= 3; ++nPane)
            if (job.pCmd->FillsPane(nPane) && !m_abmpNext[nPane].CopyFrom(*m_work.GetPaneBitmap(nPane)))
                return false;
        return true;
    } catch (const CPreviewAbandoned&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool CCommandPreview::Apply(CTavroDoc& doc)
{
    std::unique_lock lock(m_mutex);
    if (!m_finished || m_finished->nRequest != m_nLatest.load() || m_bRunning || m_pending || m_pCopyFrom ||
        m_bCopying)
        return false;
    const CJob job = *m_finished;
    // Taken out before it is tried, so a result is offered to the document at most once, even if
    // refused.
    m_finished.reset();
    if (doc.ContentSerial() != m_nSyncedSerial || !doc.AdoptCommandResult(*job.pCmd, job.values, m_work))
        return false;
    // The result is where the next run starts, as the document now holds it.
    for (int nPane = 1; nPane <= 3; ++nPane)
        if (job.pCmd->FillsPane(nPane))
            m_abmpBase[nPane].Swap(m_abmpNext[nPane]);
    // Records the serial the document has after taking the result, so that the next Request needs
    // no new copy.
    m_nSyncedSerial = doc.ContentSerial();
    return true;
}
