#include "output/lab_report.h"

#include "doc/image_document.h"
#include "doc/memory_message.h"
#include "output/image_export.h"
#include "output/report_html.h"
#include "output/report_pdf.h"
#include "output/report_section.h"
#include "lang/language.h"
#include "platform/job_pool.h"
#include "platform/message_box.h"
#include "platform/memory_budget.h"
#include "platform/safe_output_file.h"
#include "platform/write_failure.h"
#include "res/menu_table.h"
#include "view/grid_renderer.h"
#include "view/zoomed_view.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

#include <algorithm>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

std::optional<EReportFormat> ReportFormatOf(const QString& strPath)
{
    const QString strSuffix = QFileInfo(strPath).suffix().toLower();
    if (strSuffix == QLatin1String("html") || strSuffix == QLatin1String("htm"))
        return EReportFormat::Html;
    if (strSuffix == QLatin1String("pdf"))
        return EReportFormat::Pdf;
    return std::nullopt;
}

QList<CCommandCall> ReportCommands(const QList<CCommandCall>& asked)
{
    if (!asked.isEmpty())
        return asked;
    QList<CCommandCall> calls;
    for (const CMenuEntry& entry : MainMenu())
        if (entry.kind == EMenuEntryKind::Item)
            if (const CCommandDesc* pCmd = FindCommandDesc(entry.nID))
                calls.append({entry.nID, DefaultValues(*pCmd)});
    return calls;
}

namespace {
// The zoom of a reduced grid: the largest that fits the width.
CViewTransform ReducedGridTransform(const QSize& sizeGrid)
{
    return CViewTransform(CZoom::Fit(sizeGrid, QSize(kReportMaxGridWidth, std::numeric_limits<int>::max() / 2)),
                          QPoint());
}

bool IsGridReduced(const QSize& sizeGrid, bool bFullSize)
{
    return !bFullSize && sizeGrid.width() > kReportMaxGridWidth;
}
} // namespace

QImage ReportGrid(const CTavroDoc& doc, bool bFullSize)
{
    const QSize sizeGrid(2 * doc.PaneWidth(), 2 * doc.PaneHeight());
    if (!IsGridReduced(sizeGrid, bFullSize))
        return RenderGrid(doc);
    // As the view shows it at the largest zoom that fits the width: panes area-averaged,
    // captions at their own size.
    const CViewTransform xf = ReducedGridTransform(sizeGrid);
    return RenderView(doc, xf, xf.ContentSize(sizeGrid));
}

QSize ReportGridSize(int nPaneWidth, int nPaneHeight, bool bFullSize)
{
    const QSize sizeGrid(2 * nPaneWidth, 2 * nPaneHeight);
    return IsGridReduced(sizeGrid, bFullSize) ? ReducedGridTransform(sizeGrid).ContentSize(sizeGrid) : sizeGrid;
}

namespace {
QByteArray EncodePng(const QImage& img)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(img))
        return QByteArray();
    return png;
}

// The document's own words when memory runs out, for a grid that could not be drawn.

// One command's section, made on a worker thread and drawn in order by the writer's.
struct CSectionSlot {
    bool bDone = false;
    bool bLoaded = false;
    bool bDrawn = false;  // the grid could be drawn (and encoded)
    CReportSection section;
    QStringList messages;  // what the documents said while it was made
    qint64 nHeldBytes = 0;  // its grid's share of the memory, given back once it is written
};

// The commands take their shares of the address space and of the memory in the order of their
// sections. A section keeps its grid's share until the writer, which takes them in that order,
// has drawn it; so a command waiting for memory only ever waits for those before it, which the
// writer can always reach.
class CAdmission
{
public:
    CAdmission(CSharedMemoryBudget& address, CSharedMemoryBudget& resident) : m_address(address), m_resident(resident) {}

    // Waits for item i's turn (the items come to it in order), then for its shares.
    void Admit(int i, qint64 nAddressBytes, qint64 nResidentBytes)
    {
        std::unique_lock lock(m_mutex);
        m_cvTurn.wait(lock, [&] { return m_nNext == i; });
        lock.unlock();
        m_address.Acquire(nAddressBytes);
        m_resident.Acquire(nResidentBytes);
        lock.lock();
        ++m_nNext;
        lock.unlock();
        m_cvTurn.notify_all();
    }
    CSharedMemoryBudget& Address() { return m_address; }
    CSharedMemoryBudget& Resident() { return m_resident; }

private:
    CSharedMemoryBudget& m_address;
    CSharedMemoryBudget& m_resident;
    std::mutex m_mutex;
    std::condition_variable m_cvTurn;
    int m_nNext = 0;
};

// A command's shares while its section is made: the address space until it is done, and of
// the memory, its picture's until the grid is drawn from it (so that the next command may start
// while this one's grid is encoded) and its grid's until the writer lets the section go
// (KeepGrid). Without an admission (a command made again alone) it takes none.
class CSectionShare
{
public:
    CSectionShare(CAdmission* pAdmission, int i, qint64 nAddressBytes, qint64 nPictureBytes, qint64 nGridBytes)
        : m_pAdmission(pAdmission), m_nAddress(nAddressBytes), m_nPicture(nPictureBytes), m_nGrid(nGridBytes)
    {
        if (m_pAdmission)
            m_pAdmission->Admit(i, m_nAddress, m_nPicture + m_nGrid);
    }
    ~CSectionShare()
    {
        if (!m_pAdmission)
            return;
        m_pAdmission->Address().Release(m_nAddress);
        m_pAdmission->Resident().Release(m_nPicture + m_nGrid);
    }
    CSectionShare(const CSectionShare&) = delete;
    CSectionShare& operator=(const CSectionShare&) = delete;

    void PictureFreed()
    {
        if (m_pAdmission)
            m_pAdmission->Resident().Release(m_nPicture);
        m_nPicture = 0;
    }
    // The grid's share, now the caller's to give back.
    qint64 KeepGrid() { return m_pAdmission ? std::exchange(m_nGrid, 0) : 0; }

private:
    CAdmission* const m_pAdmission;
    const qint64 m_nAddress;
    qint64 m_nPicture;
    qint64 m_nGrid;
};

// slot as a section that could not be drawn, with the messages held while it was made.
CSectionSlot FailedSlot(CSectionSlot& slot, const CHeldMessages& held)
{
    slot.bDrawn = false;
    slot.section = CReportSection();
    slot.messages = held.m_astrMessages;
    return std::move(slot);
}

// Runs calls[i] on the picture freshly opened, made into the picture the chain before it left
// (the entries up to its last @N), and makes its section. A section not drawn could not be
// made: the picture no longer loads, or memory ran out.
CSectionSlot MakeSlot(const CReportRequest& request, const QList<CCommandCall>& calls,
                      const QList<CCommandCall>& before, int i, bool bPng, CSectionShare& share)
{
    CSectionSlot slot;
    CHeldMessages held;
    try {
        CTavroDoc doc;
        if (doc.OnOpenDocument(request.strPicture)) {
            slot.bLoaded = true;
            // A command that ran short of memory has told the held messages so, and its
            // section is not drawn.
            for (const CCommandCall& call : before)
                if (!doc.RunCall(call))
                    return FailedSlot(slot, held);
            if (!doc.RunCommand(*FindCommandDesc(calls[i].nID), calls[i].values))
                return FailedSlot(slot, held);
            slot.section = MakeReportSection(doc, calls[i], i, request.nExercises, request.nSeed);
            QImage grid = ReportGrid(doc, request.bFullSize);
            // Captions drawn as boxes for want of memory for the font are no section either.
            if (!CaptionFontDrawsHere())
                grid = QImage();
            doc.DeleteContents();
            doc.ReleaseSourcePixels();
            share.PictureFreed();
            slot.section.gridSize = grid.size();
            if (bPng) {
                slot.section.gridPng = grid.isNull() ? QByteArray() : EncodePng(grid);
                slot.bDrawn = !slot.section.gridPng.isEmpty();
            } else {
                slot.bDrawn = !grid.isNull();
                slot.section.grid = std::move(grid);
            }
            if (!slot.bDrawn)
                held.m_astrMessages.append(UiText(kMsgNoMemory));
        }
    } catch (const std::bad_alloc&) {
        held.m_astrMessages.append(UiText(kMsgNoMemory));
        return FailedSlot(slot, held);
    }
    slot.messages = held.m_astrMessages;
    return slot;
}

// The grid's picture as drawn, in bytes.
qint64 GridBytes(const CReportTitle& title, bool bFullSize)
{
    const QSize size = ReportGridSize(title.nWidth, title.nHeight, bFullSize);
    return 4 * qint64(size.width()) * size.height();
}

// What a command of the report holds while it runs, in address space: the loaded picture (its
// pixel buffer and four panes, mapped whole whether they are written or not), the scratch of
// the hungriest command (the two transforms of the frequency filters), and the grid with what
// its encoding makes of it (the PNG, its base64 and the part of the page, each at most about
// the grid's size).
qint64 SectionAddressBytes(const CReportTitle& title, bool bFullSize)
{
    constexpr int kScratchBytesPerPixel = 16;
    constexpr int kGridCopies = 4;
    const qint64 nPixels = qint64(title.nWidth) * title.nHeight;
    return (kLoadedBytesPerPixel + kScratchBytesPerPixel) * nPixels + kGridCopies * GridBytes(title, bFullSize);
}

// What a section holds in memory once its picture is let go, until the writer has drawn it:
// the grid and its PNG (which the panes' flat areas and shared edges make smaller than the
// grid), then what the writer makes of them (the PNG's base64 and the part of the page around
// it, or the PDF's converted and deflated copies of the grid).
qint64 SectionGridResidentBytes(const CReportTitle& title, bool bFullSize)
{
    constexpr int kGridCopies = 2;
    return kGridCopies * GridBytes(title, bFullSize);
}

// Bytes a pixel a worker keeps beside the panes while it runs, at most.
int WorkerScratchBytes(EWorker worker)
{
    switch (worker) {
    case EWorker::FourierSpectrum:
    case EWorker::FrequencyFilters:
        return 16;  // two transforms of the picture, 8 bytes a pixel each
    case EWorker::RegionGrow:
        return 5;   // the marks and the queue of pixels still to visit
    case EWorker::HoughLines:
        return 4;   // the edges the accumulator is voted from
    case EWorker::Morphology:
        return 3;   // planes of levels: the picture's, one across, one down
    case EWorker::FindCornerLines:
        return 2;   // its map and the dark pixels
    default:
        return 1;   // a column or a ring of a few columns
    }
}

// The loaded picture as a command really writes it: the pixel buffer and pane 0, and each
// pane its steps fill (the others are mapped but never touched); and the scratch of its steps,
// of all of them together where they may run at once.
int CommandBytesPerPixel(const CCommandCall& call)
{
    const CCommandDesc* pCmd = FindCommandDesc(call.nID);
    if (!pCmd)
        return kLoadedBytesPerPixel;
    int nBytes = 2 * int(sizeof(COLORREF));
    for (int nPane = 1; nPane < 4; ++nPane)
        if (pCmd->StepFilling(nPane))
            nBytes += int(sizeof(COLORREF));
    const bool bStepsAtOnce = CTavroDoc::StepThreads() > 1;
    int nScratch = 0;
    for (const CStepDesc& step : pCmd->aStep)
        nScratch = bStepsAtOnce ? nScratch + WorkerScratchBytes(step.worker)
                                : std::max(nScratch, WorkerScratchBytes(step.worker));
    return nBytes + nScratch;
}

// What a command of the report holds in memory, in bytes, beside its grid: its picture and
// scratch (see CommandBytesPerPixel). A picture made from a pane first holds the one before
// it, all four panes written, while the new one is loaded beside it.
qint64 PictureResidentBytes(const CReportTitle& title, const CCommandCall& call, const QList<CCommandCall>& before)
{
    int nBytesPerPixel = CommandBytesPerPixel(call);
    for (const CCommandCall& earlier : before)
        nBytesPerPixel = std::max(nBytesPerPixel, CTavroDoc::IsPaneAsPictureCall(earlier)
                                                      ? kLoadedBytesPerPixel + 2 * int(sizeof(COLORREF))
                                                      : CommandBytesPerPixel(earlier));
    return nBytesPerPixel * qint64(title.nWidth) * title.nHeight;
}

// The most the report holds in memory at its fullest, on any machine: what the process held
// before, its commands side by side (a 12 MP picture: five or six at a time), the section the
// writer draws and what the writer and the sections waiting for it hold beside them (its
// fonts, the text gathered for the answers, a reduced grid or two). More at once would gain
// little time: the commands' time goes mostly into their fresh pages.
constexpr qint64 kReportPeakBytes = qint64(1500) * 1000 * 1000;
constexpr qint64 kWriterReserveBytes = qint64(64) << 20;
} // namespace

EReportOutcome WriteLabReport(const CReportRequest& request, QString& strError)
{
    const std::optional<EReportFormat> format = ReportFormatOf(request.strOutput);
    if (!format) {
        strError = QStringLiteral("the report must end in .html or .pdf");
        return EReportOutcome::NotWritten;
    }
    if (IsSameFile(request.strPicture, request.strOutput)) {
        strError = QStringLiteral("the report would overwrite the picture opened");
        return EReportOutcome::NotWritten;
    }

    // The font of the grids' captions, while memory is plentiful; the sections check it.
    LoadCaptionFont();
    const QFileInfo info(request.strPicture);
    CReportTitle title;
    title.strFileName = info.fileName();
    title.nFileBytes = info.size();
    title.when = QDateTime::currentDateTime();
    title.student = request.student;
    // Each command has its section; an @N among them only changes the picture of those after it.
    const QList<CCommandCall> chain = ReportCommands(request.commands);
    QList<QList<CCommandCall>> before;
    qsizetype nPictureEnd = 0;
    for (qsizetype k = 0; k < chain.size(); ++k) {
        if (CTavroDoc::IsPaneAsPictureCall(chain[k])) {
            nPictureEnd = k + 1;
            continue;
        }
        title.calls.append(chain[k]);
        before.append(chain.mid(0, nPictureEnd));
    }
    title.bExercises = request.nExercises > 0;
    {
        // Opened once first: a picture that does not load gets its message and no report.
        CTavroDoc doc;
        if (!doc.OnOpenDocument(request.strPicture))
            return EReportOutcome::NotLoaded;
        title.nWidth = doc.PaneWidth();
        title.nHeight = doc.PaneHeight();
    }

    // Written as the exports are: under the name given only once complete, and never into
    // anything but a regular file.
    CSafeOutputFile file(request.strOutput);
    if (!file.open(QIODevice::WriteOnly)) {
        strError = file.errorString();
        return EReportOutcome::NotWritten;
    }
    std::unique_ptr<CReportWriter> pWriter =
        *format == EReportFormat::Pdf ? MakePdfReportWriter(file) : MakeHtmlReportWriter(file);
    const bool bPng = pWriter->WantsPng();
    const QList<CCommandCall>& calls = title.calls;

    // The commands run side by side, each on its own copy of the picture; their sections are
    // drawn in order as they come, so that few of them are held at a time.
    std::vector<CSectionSlot> aSlots(std::size_t(calls.size()));
    std::mutex mutex;
    std::condition_variable cvDone;
    bool bWritten = true, bDrawn = true;
    // Of the memory, the report's own limit: each command takes a share of what it writes, and
    // the writer a share of what it makes of each section.
    CSharedMemoryBudget resident(std::max<qint64>(0, kReportPeakBytes - ProcessResidentMemory() - kWriterReserveBytes));
    std::thread writer([&] {
        bWritten = pWriter->Begin(title);
        for (CSectionSlot& slot : aSlots) {
            std::unique_lock lock(mutex);
            cvDone.wait(lock, [&] { return slot.bDone; });
            const CSectionSlot done = std::exchange(slot, CSectionSlot{true, slot.bLoaded, slot.bDrawn, {}, slot.messages});
            lock.unlock();
            bDrawn = bDrawn && done.bDrawn;
            bWritten = bWritten && bDrawn && pWriter->Section(done.section);
            resident.Release(done.nHeldBytes);
        }
        // Finished and let go on this thread whatever happened: the PDF's fonts belong to the
        // thread that drew with them.
        const bool bFinished = pWriter->Finish();
        bWritten = bWritten && bFinished;
        pWriter.reset();
    });
    const auto fnPut = [&](int i, CSectionSlot slot) {
        slot.bDone = true;
        {
            std::lock_guard lock(mutex);
            aSlots[std::size_t(i)] = std::move(slot);
        }
        cvDone.notify_all();
    };
    // A section that could not be made beside the others (their estimate fell short of what
    // the memory holds) is made again alone once they are done; only what its last try reports
    // is shown.
    const CMessageGathering gathering;
    const int nThreads = JobThreads(request.nJobs, int(calls.size()));
    std::vector<char> abRetry(std::size_t(calls.size()), 0);  // one byte each: set from the workers
    // Of the address space, what a command maps, against what the system can give.
    CSharedMemoryBudget budget(SystemAvailableMemory());
    const qint64 nSectionBytes = SectionAddressBytes(title, request.bFullSize);
    const qint64 nGridBytes = SectionGridResidentBytes(title, request.bFullSize);
    CAdmission admission(budget, resident);
    const auto fnMakeSlot = [&](int i, CAdmission* pAdmission) {
        CSectionShare share(pAdmission, i, nSectionBytes, PictureResidentBytes(title, calls[i], before[i]), nGridBytes);
        CSectionSlot slot = MakeSlot(request, calls, before[i], i, bPng, share);
        if (slot.bDrawn)
            slot.nHeldBytes = share.KeepGrid();
        return slot;
    };
    // The shares are taken by the admission, in order; the pool sets the workers' stacks aside.
    RunJobs(int(calls.size()), nThreads, budget, [](int) { return qint64(0); }, [&](int i) {
        CSectionSlot slot = fnMakeSlot(i, &admission);
        if (!slot.bDrawn && nThreads > 1)
            abRetry[std::size_t(i)] = 1;
        else
            fnPut(i, std::move(slot));
    });
    for (std::size_t i = 0; i < abRetry.size(); ++i)
        if (abRetry[i])
            fnPut(int(i), fnMakeSlot(int(i), nullptr));
    writer.join();

    for (const CSectionSlot& slot : aSlots) {
        if (slot.bDrawn)
            continue;
        for (const QString& strMessage : slot.messages)
            TavroMessageBox(strMessage);
        if (!slot.bLoaded)
            return EReportOutcome::NotLoaded;  // the picture changed under the report; the document has said why
    }
    if (!bWritten || !file.flush() || !file.commit()) {
        strError = bDrawn ? file.WriteFailure() : WriteFailureText(EWriteFailure::Drawing);
        return EReportOutcome::NotWritten;
    }
    return EReportOutcome::Written;
}
