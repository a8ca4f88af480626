#include "output/lab_report.h"

#include "doc/image_document.h"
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
constexpr const char* kMsgNoMemory = QT_TRANSLATE_NOOP("Tavro", "内存分配失败！");

// One command's section, made on a worker thread and drawn in order by the writer's.
struct CSectionSlot {
    bool bDone = false;
    bool bLoaded = false;
    bool bDrawn = false;  // the grid could be drawn (and encoded)
    CReportSection section;
    QStringList messages;  // what the documents said while it was made
};

// A command's share of the report's memory while its section is made, given back in two
// parts: what the picture and its panes took once the grid is drawn from them, so that the next
// command may start while this one's grid is encoded, and the grid's at the end.
class CSectionShare
{
public:
    CSectionShare(CSharedMemoryBudget& budget, qint64 nPictureBytes, qint64 nGridBytes)
        : m_budget(budget), m_nPicture(nPictureBytes), m_nGrid(nGridBytes)
    {
        m_budget.Acquire(m_nPicture + m_nGrid);
    }
    ~CSectionShare() { m_budget.Release(m_nGrid + m_nPicture); }
    CSectionShare(const CSectionShare&) = delete;
    CSectionShare& operator=(const CSectionShare&) = delete;

    void PictureFreed()
    {
        m_budget.Release(m_nPicture);
        m_nPicture = 0;
    }

private:
    CSharedMemoryBudget& m_budget;
    qint64 m_nPicture;
    const qint64 m_nGrid;
};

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
            for (const CCommandCall& call : before)
                doc.RunCall(call);
            doc.RunCommand(*FindCommandDesc(calls[i].nID), calls[i].values);
            slot.section = MakeReportSection(doc, calls[i], i, request.nExercises, request.nSeed);
            QImage grid = ReportGrid(doc, request.bFullSize);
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
        slot.bDrawn = false;
        slot.section = CReportSection();
        held.m_astrMessages.append(UiText(kMsgNoMemory));
    }
    slot.messages = held.m_astrMessages;
    return slot;
}

// The grid and what its encoding makes of it, in bytes: the picture drawn, the PNG, its base64
// and the part of the page, each at most about the grid's size.
qint64 GridBytes(const CReportTitle& title, bool bFullSize)
{
    constexpr int kGridCopies = 4;
    const QSize size = ReportGridSize(title.nWidth, title.nHeight, bFullSize);
    return kGridCopies * 4 * qint64(size.width()) * size.height();
}

// What a command of the report holds while it runs, in address space: the loaded picture (its
// pixel buffer and four panes, mapped whole whether they are written or not), the scratch of
// the hungriest command (the two transforms of the frequency filters) and the grid.
qint64 SectionAddressBytes(const CReportTitle& title, bool bFullSize)
{
    constexpr int kScratchBytesPerPixel = 16;
    const qint64 nPixels = qint64(title.nWidth) * title.nHeight;
    return (kLoadedBytesPerPixel + kScratchBytesPerPixel) * nPixels + GridBytes(title, bFullSize);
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
// before, its commands side by side (a 12 MP picture: five or six at a time) and what the
// writer and the sections waiting for it may hold beside them. More at once would gain little
// time: the commands' time goes mostly into their fresh pages.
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
    std::thread writer([&] {
        bWritten = pWriter->Begin(title);
        for (CSectionSlot& slot : aSlots) {
            std::unique_lock lock(mutex);
            cvDone.wait(lock, [&] { return slot.bDone; });
            const CSectionSlot done = std::exchange(slot, CSectionSlot{true, slot.bLoaded, slot.bDrawn, {}, slot.messages});
            lock.unlock();
            bDrawn = bDrawn && done.bDrawn;
            bWritten = bWritten && bDrawn && pWriter->Section(done.section);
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
    // Two shares each: of the address space, what a command maps, against what the system can
    // give; of the memory, what it writes, against the report's own limit.
    CSharedMemoryBudget budget(SystemAvailableMemory());
    CSharedMemoryBudget resident(std::max<qint64>(0, kReportPeakBytes - ProcessResidentMemory() - kWriterReserveBytes));
    const qint64 nSectionBytes = SectionAddressBytes(title, request.bFullSize);
    const qint64 nGridBytes = GridBytes(title, request.bFullSize);
    const auto fnMakeSlot = [&](int i) {
        CSectionShare share(resident, PictureResidentBytes(title, calls[i], before[i]), nGridBytes);
        return MakeSlot(request, calls, before[i], i, bPng, share);
    };
    RunJobs(int(calls.size()), nThreads, budget, [&](int) { return nSectionBytes; }, [&](int i) {
        CSectionSlot slot = fnMakeSlot(i);
        if (!slot.bDrawn && nThreads > 1)
            abRetry[std::size_t(i)] = 1;
        else
            fnPut(i, std::move(slot));
    });
    for (std::size_t i = 0; i < abRetry.size(); ++i)
        if (abRetry[i])
            fnPut(int(i), fnMakeSlot(int(i)));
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
