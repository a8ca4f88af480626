#include "doc/command_replay.h"

#include "doc/command_values.h"
#include "ops/operation_table.h"

#include <algorithm>
#include <new>
#include <system_error>

// The replay's output into the scratch panes: every write is reported, and each report is where
// the command's thread may have to wait. Column writes go to a staging column first and reach
// the bitmap pixel by pixel as they are reported (EchoRun), so whoever looks at the scratch panes at a
// report sees exactly the writes up to it, even where an operation fills a whole column first;
// region growing reports each pixel it takes from its queue.
class CCommandReplay::COutput final : public CPaneOutput
{
public:
    explicit COutput(CCommandReplay& owner) : m_owner(owner) {}

    // Binds the scratch document's panes; false when a staging column cannot be had.
    bool Bind(CTavroDoc& scratch, unsigned nPaneMask)
    {
        CPaneBitmap* apBitmap[4] = {};
        for (int nPane = 0; nPane < 4; ++nPane) {
            SetStagingColumn(nPane, nullptr);
            m_apStaging[nPane].reset();
            if (nPane >= 1 && (nPaneMask & (1u << nPane)) != 0) {
                apBitmap[nPane] = scratch.GetPaneBitmap(nPane);
                m_apStaging[nPane].reset(new (std::nothrow) COLORREF[std::size_t(scratch.PaneHeight()) + 1]);
                if (!m_apStaging[nPane])
                    return false;
                SetStagingColumn(nPane, m_apStaging[nPane].get());
            }
        }
        BindPanes(apBitmap, scratch.PaneWidth(), scratch.PaneHeight());
        SetWatched(true, 1);
        SetTellsQueueFront(true);
        return true;
    }

    void NoteQueueFront(int x, int y) override { m_owner.OnQueueFront(x, y); }

private:
    void Echo(int nPane, int x, int y, COLORREF c) override { m_owner.OnWrite(nPane, x, y, c); }
    void EchoRun(int nPane, int x, int y0, int n) override
    {
        const COLORREF* pStaged = PaneColumn(nPane, x);
        COLORREF* pStore = StoreColumn(nPane, x);
        for (int y = y0; y < y0 + n; ++y) {
            pStore[y] = pStaged[y];
            CountDownEcho();
            if (EchoCountdown() <= 0)
                EchoSample(nPane, x, y, pStaged[y]);
        }
    }

    CCommandReplay& m_owner;
    std::unique_ptr<COLORREF[]> m_apStaging[4];
};

CCommandReplay::CCommandReplay() : m_pOutput(std::make_unique<COutput>(*this)) {}

CCommandReplay::~CCommandReplay()
{
    Stop();
}

const CCommandDesc* CCommandReplay::ReplayableCommand(const CTavroDoc& doc)
{
    const CCommandCall& call = doc.LastCommand();
    const CCommandDesc* pCmd = FindCommandDesc(call.nID);
    // The grey conversion changed its own source: running it again would read its result.
    if (!pCmd || pCmd->FillsPane(0) || !doc.HasSourcePixels())
        return nullptr;
    for (int nPane = 1; nPane <= 3; ++nPane) {
        if (!pCmd->FillsPane(nPane))
            continue;
        const CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
        if (!(doc.PaneCommand(nPane) == call) || !pBmp || !pBmp->HasBits())
            return nullptr;
    }
    return pCmd;
}

int CCommandReplay::ReplayBytesPerPixel(const CCommandDesc& cmd)
{
    int nBytes = 0;
    for (int nPane = 1; nPane <= 3; ++nPane)
        if (cmd.FillsPane(nPane))
            nBytes += int(sizeof(COLORREF));
    // The largest scratch of a step a pixel (most operations keep a few columns at most).
    int nOperation = 0;
    for (const CStepDesc& step : cmd.Steps())
        if (const COperationDesc* pOp = FindOperation(step.worker))
            nOperation = std::max(nOperation, pOp->nScratchBytesPerPixel);
    return nBytes + nOperation;
}

EReplayStart CCommandReplay::Start(const CTavroDoc& doc, COLORREF cBlank)
{
    Stop();
    const CCommandDesc* pCmd = ReplayableCommand(doc);
    if (!pCmd)
        return EReplayStart::NothingToReplay;

    // No command reads a pane it does not fill (the charts of a result read the pane filled
    // just before), so the scratch has bitmaps for the filled panes only.
    unsigned nPaneMask = 0;
    for (int nPane = 1; nPane <= 3; ++nPane)
        if (pCmd->FillsPane(nPane))
            nPaneMask |= 1u << nPane;
    if (!FitsMemoryBudget(qint64(doc.PaneWidth()) * qint64(doc.PaneHeight()), m_budget, ReplayBytesPerPixel(*pCmd)))
        return EReplayStart::NoMemory;
    std::unique_ptr<CTavroDoc> pScratch(new (std::nothrow) CTavroDoc);
    if (!pScratch || !pScratch->MakeReplayCopyOf(doc, nPaneMask, cBlank) || !m_pOutput->Bind(*pScratch, nPaneMask))
        return EReplayStart::NoMemory;
    m_pScratch = std::move(pScratch);
    m_pCmd = pCmd;
    m_values = doc.LastCommand().values;

    // One run to count the writes, on the caller's thread: it sets the pace of a replay that
    // lasts a given time, and finds out whether the command's own scratch can be had.
    m_eMode = EMode::Count;
    m_nTotal = 0;
    try {
        RunSteps();
    } catch (const std::bad_alloc&) {
        Stop();
        return EReplayStart::NoMemory;
    }
    // Blank again for the replay itself (the bitmaps are made anew, never two at once).
    if (!m_pScratch->MakeReplayCopyOf(doc, nPaneMask, cBlank) || !m_pOutput->Bind(*m_pScratch, nPaneMask)) {
        Stop();
        return EReplayStart::NoMemory;
    }

    m_pos = CReplayPosition();
    m_nGroup = m_nGroupAtResume = 0;
    m_nFronts = 0;
    m_nFrontOfGroup = -1;
    m_bRunning = m_bDone = m_bAbandon = false;
    m_eMode = EMode::Writes;
    m_nStopAt = 0;
    try {
        m_thread = std::thread(&CCommandReplay::ThreadMain, this);
    } catch (const std::system_error&) {
        Stop();
        return EReplayStart::NoThread;
    }
    return EReplayStart::Started;
}

void CCommandReplay::Stop()
{
    if (m_thread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bAbandon = true;
        }
        m_cv.notify_all();
        m_thread.join();
    }
    m_pScratch.reset();
    m_pCmd = nullptr;
    m_pos = CReplayPosition();
    m_nTotal = 0;
}

void CCommandReplay::ThreadMain()
{
    try {
        {
            // Nothing runs before the first Advance.
            std::unique_lock<std::mutex> lock(m_mutex);
            WaitForTurn(lock);
        }
        RunSteps();
    } catch (const CAbandoned&) {
        // Stopped: the scratch is thrown away.
    } catch (const std::bad_alloc&) {
        // The command's own scratch could be had when counting; if not now, the replay ends here.
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bDone = true;
        m_bRunning = false;
    }
    m_cv.notify_all();
}

void CCommandReplay::RunSteps()
{
    for (int i = 0; i < m_pCmd->StepCount(); ++i) {
        m_nStep = i;
        m_bFrontPending = false;
        m_nFanLine = -1;
        m_bOnLine = false;
        StepArguments(m_pCmd->aStep[i], m_values, m_adStepArg);
        RunOperationStep(m_pCmd->aStep[i], m_values, m_pScratch->Source(), *m_pOutput);
    }
}

void CCommandReplay::Park()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_bRunning = false;
    m_cv.notify_all();
    WaitForTurn(lock);
}

void CCommandReplay::WaitForTurn(std::unique_lock<std::mutex>& lock)
{
    m_cv.wait(lock, [this] { return m_bRunning || m_bAbandon; });
    if (m_bAbandon)
        throw CAbandoned{};
}

qint64 CCommandReplay::Resume(EMode mode, qint64 nWrites)
{
    if (!IsActive() || IsAtEnd() || nWrites <= 0)
        return 0;
    const qint64 nBefore = m_pos.nShown;
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_bDone)
        return 0;
    m_eMode = mode;
    m_nStopAt = nBefore + nWrites;
    m_nGroupAtResume = m_nGroup;
    m_bRunning = true;
    m_cv.notify_all();
    m_cv.wait(lock, [this] { return !m_bRunning || m_bDone; });
    return m_pos.nShown - nBefore;
}

qint64 CCommandReplay::Advance(qint64 nWrites)
{
    return Resume(EMode::Writes, nWrites);
}

qint64 CCommandReplay::AdvanceGroup()
{
    return Resume(EMode::Group, 1);
}

void CCommandReplay::OnQueueFront(int x, int y)
{
    if (m_eMode == EMode::Count)
        return;
    m_bFrontPending = true;
    m_ptFrontPending = QPoint(x, y);
    ++m_nFronts;
}

void CCommandReplay::OnWrite(int nPane, int x, int y, COLORREF c)
{
    if (m_eMode == EMode::Count) {
        ++m_nTotal;
        return;
    }
    const CTavroDoc& doc = *m_pScratch;
    const CStepDesc& step = m_pCmd->aStep[m_nStep];
    const COperationDesc* pOp = FindOperation(step.worker);

    // A group is a column, one pixel taken from the growing region's queue, or one line of a
    // pane drawn along lines; a new step or pane always starts one.
    bool bNewGroup = nPane != m_pos.nPane || m_nStep != m_pos.nStep;
    int nLine = -1;
    QPoint ptFrom, ptTo;
    m_bOnLine = false;
    if (m_bFrontPending) {
        bNewGroup = bNewGroup || m_nFronts != m_nFrontOfGroup;
        m_nFrontOfGroup = m_nFronts;
    } else if (pOp && pOp->fnLine && pOp->fnLine(nPane, x, y, doc.PaneWidth(), doc.PaneHeight(), m_adStepArg, nLine, ptFrom, ptTo)) {
        bNewGroup = bNewGroup || nLine != m_nFanLine;
        m_nFanLine = nLine;
        m_bOnLine = true;
        m_ptLineEnd = ptTo;
    } else {
        bNewGroup = bNewGroup || x != m_pos.x;
    }
    if (bNewGroup)
        ++m_nGroup;

    m_pos.nStep = m_nStep;
    m_pos.nPane = nPane;
    m_pos.x = x;
    m_pos.y = y;
    m_pos.color = c;
    m_pos.bFront = m_bFrontPending;
    m_pos.ptFront = m_ptFrontPending;
    ++m_pos.nShown;

    const bool bStop = m_eMode == EMode::Writes ? m_pos.nShown >= m_nStopAt : m_nGroup != m_nGroupAtResume;
    if (bStop)
        Park();
}

QRect CCommandReplay::SourceWindow() const
{
    if (!IsActive() || m_pos.nStep < 0)
        return QRect();
    const CStepDesc& step = m_pCmd->aStep[m_pos.nStep];
    const COperationDesc* pOp = FindOperation(step.worker);
    if (!pOp || !pOp->fnWindow)
        return QRect();
    QRect rc;
    if (m_pos.bFront) {
        rc = QRect(m_pos.ptFront, QSize(1, 1));
    } else {
        double a[kMaxArgs] = {};
        StepArguments(step, m_values, a);
        rc = pOp->fnWindow(m_pos.x, m_pos.y, a);
    }
    return rc.intersected(QRect(0, 0, m_pScratch->PaneWidth(), m_pScratch->PaneHeight()));
}

bool CCommandReplay::FanLine(QPoint& ptEnd) const
{
    if (!IsActive() || m_pos.nStep < 0 || !m_bOnLine || m_nFanLine < 0)
        return false;
    ptEnd = m_ptLineEnd;
    return true;
}
