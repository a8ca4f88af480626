#include "doc/command_replay.h"

#include "doc/command_values.h"
#include "ops/corner_lines.h"

#include <algorithm>
#include <new>
#include <system_error>

// The scratch document's echo target: every write is reported, and each report is where the
// command's thread may have to wait.
class CCommandReplay::CTarget : public CEchoTarget
{
public:
    explicit CTarget(CCommandReplay& owner) : m_owner(owner) {}
    int EchoInterval() const override { return 1; }
    void EchoPixel(int nPane, int xGrid, int yGrid, COLORREF c) override { m_owner.OnWrite(nPane, xGrid, yGrid, c); }
    void EchoQueueFront(int x, int y) override { m_owner.OnQueueFront(x, y); }
    void InvalidateAll() override {}

private:
    CCommandReplay& m_owner;
};

CCommandReplay::CCommandReplay() : m_pTarget(std::make_unique<CTarget>(*this)) {}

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
    // The largest scratch of a step a pixel: region growing's reached marks (its queue holds
    // one region's front and grows with it), the line search's map (the other workers keep a
    // few columns at most).
    int nWorker = 0;
    for (const CStepDesc& step : cmd.Steps())
        if (step.worker == EWorker::RegionGrow || step.worker == EWorker::FindCornerLines)
            nWorker = 1;
    return nBytes + nWorker;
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
    if (!pScratch || !pScratch->MakeReplayCopyOf(doc, nPaneMask, cBlank))
        return EReplayStart::NoMemory;
    pScratch->SetEchoTarget(m_pTarget.get());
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
    if (!m_pScratch->MakeReplayCopyOf(doc, nPaneMask, cBlank)) {
        Stop();
        return EReplayStart::NoMemory;
    }
    m_pScratch->SetEchoTarget(m_pTarget.get());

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
        m_pScratch->RunStep(m_pCmd->aStep[i], m_values);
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

void CCommandReplay::OnWrite(int nPane, int xGrid, int yGrid, COLORREF c)
{
    if (m_eMode == EMode::Count) {
        ++m_nTotal;
        return;
    }
    const CTavroDoc& doc = *m_pScratch;
    const int x = xGrid - doc.PaneOriginX(nPane), y = yGrid - doc.PaneOriginY(nPane);
    const CStepDesc& step = m_pCmd->aStep[m_nStep];

    // A group is a column, one pixel taken from the growing region's queue, or one line of the
    // fan; a new step or pane always starts one.
    bool bNewGroup = nPane != m_pos.nPane || m_nStep != m_pos.nStep;
    if (step.worker == EWorker::RegionGrow && m_bFrontPending) {
        bNewGroup = bNewGroup || m_nFronts != m_nFrontOfGroup;
        m_nFrontOfGroup = m_nFronts;
    } else if (step.worker == EWorker::FindCornerLines && nPane == step.anPane[1]) {
        const int nLine = CornerFanLineOf(x, y, doc.PaneWidth(), doc.PaneHeight());
        bNewGroup = bNewGroup || nLine != m_nFanLine;
        m_nFanLine = nLine;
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
    m_pos.bFront = step.worker == EWorker::RegionGrow && m_bFrontPending;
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
    const int x = m_pos.x, y = m_pos.y;
    QRect rc;
    switch (step.worker) {
    case EWorker::None:
    case EWorker::PlotHistogram:    // a chart column counts the whole picture
    case EWorker::FindCornerLines:  // the chart and the fan sum whole lines (see FanLine)
        return QRect();
    case EWorker::LinearMap:
    case EWorker::AutoStretch:
    case EWorker::ConvertToGray:
    case EWorker::PseudoColor:
    case EWorker::ThresholdSplit:
        rc = QRect(x, y, 1, 1);
        break;
    case EWorker::RegionGrow:
        rc = m_pos.bFront ? QRect(m_pos.ptFront, QSize(1, 1)) : QRect(x, y, 1, 1);
        break;
    case EWorker::MedianFilter: {
        // The result goes to the window's anchor (left + columns / 2, top + rows / 2).
        double a[kMaxArgs] = {};
        StepArguments(step, m_values, a);
        const int nRows = int(a[1]), nCols = int(a[2]);
        rc = QRect(x - nCols / 2, y - nRows / 2, nCols, nRows);
        break;
    }
    case EWorker::DetectRoberts:
    case EWorker::DetectSurfaceFit:
        // 2 x 2 templates anchored at their bottom-right cell.
        rc = QRect(x - 1, y - 1, 2, 2);
        break;
    case EWorker::SharpenLap4:
    case EWorker::SharpenLap8:
    case EWorker::SharpenLap8W:
    case EWorker::SmoothLowPass:
    case EWorker::SmoothNeighbor:
    case EWorker::SmoothWeighted:
    case EWorker::SmoothThreshold:
    case EWorker::DetectHorzEdge:
    case EWorker::DetectVertEdge:
    case EWorker::DetectPrewitt:
    case EWorker::DetectSobel:
        rc = QRect(x - 1, y - 1, 3, 3);
        break;
    }
    return rc.intersected(QRect(0, 0, m_pScratch->PaneWidth(), m_pScratch->PaneHeight()));
}

bool CCommandReplay::FanLine(QPoint& ptEnd) const
{
    if (!IsActive() || m_pos.nStep < 0)
        return false;
    const CStepDesc& step = m_pCmd->aStep[m_pos.nStep];
    if (step.worker != EWorker::FindCornerLines || m_pos.nPane != step.anPane[1] || m_nFanLine < 0)
        return false;
    const int W = m_pScratch->PaneWidth(), H = m_pScratch->PaneHeight();
    ptEnd = m_nFanLine < H ? QPoint(W - 1, m_nFanLine) : QPoint(m_nFanLine - H, H - 1);
    return true;
}
