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

QImage ReportGrid(const CTavroDoc& doc, bool bFullSize)
{
    const QSize sizeGrid(2 * doc.PaneWidth(), 2 * doc.PaneHeight());
    if (bFullSize || sizeGrid.width() <= kReportMaxGridWidth)
        return RenderGrid(doc);
    // As the view shows it at the largest zoom that fits the width: panes area-averaged,
    // captions at their own size.
    const CViewTransform xf(CZoom::Fit(sizeGrid, QSize(kReportMaxGridWidth, std::numeric_limits<int>::max() / 2)),
                            QPoint());
    return RenderView(doc, xf, xf.ContentSize(sizeGrid));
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

// Runs calls[i] on the picture freshly opened, made into the picture the chain before it left
// (the entries up to its last @N), and makes its section. A section not drawn could not be
// made: the picture no longer loads, or memory ran out.
CSectionSlot MakeSlot(const CReportRequest& request, const QList<CCommandCall>& calls,
                      const QList<CCommandCall>& before, int i, bool bPng)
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

// What a command of the report holds while it runs, in address space: the loaded picture (its
// pixel buffer and four panes), the scratch of the hungriest command (region growing's marks
// and levels, the line search's map), and the grid with what its encoding makes of it (the
// PNG, its base64 and the part of the page, each at most about the grid's size).
qint64 SectionBytes(const CReportTitle& title, bool bFullSize)
{
    constexpr int kScratchBytesPerPixel = 8;
    constexpr int kGridCopies = 4;
    const qint64 nPixels = qint64(title.nWidth) * title.nHeight;
    const qint64 nGridBytes = bFullSize || 2 * title.nWidth <= kReportMaxGridWidth
                                  ? 4 * 4 * nPixels
                                  : 4 * qint64(kReportMaxGridWidth) * kReportMaxGridWidth;
    return (kLoadedBytesPerPixel + kScratchBytesPerPixel) * nPixels + kGridCopies * nGridBytes;
}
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
    const int nThreads = JobThreads(0, int(calls.size()));
    std::vector<char> abRetry(std::size_t(calls.size()), 0);  // one byte each: set from the workers
    CSharedMemoryBudget budget(SystemAvailableMemory());
    const qint64 nSectionBytes = SectionBytes(title, request.bFullSize);
    RunJobs(int(calls.size()), nThreads, budget, [&](int) { return nSectionBytes; }, [&](int i) {
        CSectionSlot slot = MakeSlot(request, calls, before[i], i, bPng);
        if (!slot.bDrawn && nThreads > 1)
            abRetry[std::size_t(i)] = 1;
        else
            fnPut(i, std::move(slot));
    });
    for (std::size_t i = 0; i < abRetry.size(); ++i)
        if (abRetry[i])
            fnPut(int(i), MakeSlot(request, calls, before[qsizetype(i)], int(i), bPng));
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
