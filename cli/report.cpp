#include "cli/report.h"

#include "cli/console_output.h"
#include "cli/job_pool.h"

#include "doc/image_document.h"
#include "lang/language.h"
#include "output/image_export.h"
#include "platform/memory_budget.h"
#include "platform/safe_output_file.h"
#include "platform/write_failure.h"
#include "res/menu_table.h"
#include "view/grid_renderer.h"
#include "view/zoomed_view.h"

#include <QBuffer>
#include <QCoreApplication>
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

namespace {
// The report's own words; the commands' names and notes come from their tables.
constexpr const char* kTitle = QT_TRANSLATE_NOOP("Tavro", "实验报告：%1");
constexpr const char* kPictureLine = QT_TRANSLATE_NOOP("Tavro", "%1 × %2 像素，%3 字节；%4");
constexpr const char* kContents = QT_TRANSLATE_NOOP("Tavro", "目录");
constexpr const char* kParameters = QT_TRANSLATE_NOOP("Tavro", "参数：");
constexpr const char* kNoParameters = QT_TRANSLATE_NOOP("Tavro", "无");
// The document's own words when memory runs out, for a grid that could not be drawn.
constexpr const char* kMsgNoMemory = QT_TRANSLATE_NOOP("Tavro", "内存分配失败！");

// Where a command stands in the main menu, and the pop-up it is under.
struct CMenuPlace {
    int nIndex = -1;
    const CMenuEntry* pPopup = nullptr;
    const CMenuEntry* pItem = nullptr;
};

CMenuPlace FindMenuPlace(UINT nID)
{
    CMenuPlace place;
    const std::span<const CMenuEntry> menu = MainMenu();
    const CMenuEntry* pPopup = nullptr;
    for (size_t i = 0; i < menu.size(); ++i) {
        if (menu[i].kind == EMenuEntryKind::Popup)
            pPopup = &menu[i];
        else if (menu[i].kind == EMenuEntryKind::Item && menu[i].nID == nID)
            return {int(i), pPopup, &menu[i]};
    }
    return place;
}

QString Escaped(const QString& strText)
{
    return strText.toHtmlEscaped();
}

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

QString SectionAnchor(int nSection)
{
    return QStringLiteral("cmd-%1").arg(nSection + 1);
}

// The page's look on screen and on paper: one command to a page, pictures never wider than
// the page nor cut at its foot.
constexpr const char* kStyle = R"(
body { font-family: "Noto Sans CJK SC", "WenQuanYi Micro Hei", "Microsoft YaHei", sans-serif;
       max-width: 1640px; margin: 0 auto; padding: 1em; color: #222; line-height: 1.5; }
h1 { font-size: 1.6em; margin-bottom: 0.2em; }
.picture { color: #555; margin-top: 0; }
nav ol { padding-left: 1.5em; }
nav > ol > li { margin-top: 0.4em; font-weight: bold; }
nav > ol > li > ol { font-weight: normal; }
section.menu > h2 { border-bottom: 2px solid #c00; padding-bottom: 0.1em; margin-top: 2em; }
section.command { margin: 1.5em 0 2.5em; }
section.command h3 { margin-bottom: 0.2em; }
.params { font-family: monospace; color: #333; }
figure { margin: 0.5em 0; }
figure img { max-width: 100%; height: auto; image-rendering: pixelated; border: 1px solid #ccc; }
@media print {
  @page { margin: 12mm; }
  body { max-width: none; padding: 0; }
  nav { break-after: page; }
  section.menu > h2 { margin-top: 0; }
  section.command { break-before: page; break-inside: avoid; margin: 0; }
  section.menu > section.command:first-of-type { break-before: auto; }
  section.menu { break-before: page; }
  figure img { max-height: 230mm; width: auto; object-fit: contain; }
}
)";
} // namespace

QList<CCommandCall> ReportCommands(const QList<CCommandCall>& asked)
{
    QList<CCommandCall> calls = asked;
    // A list that makes a result the picture is a chain: its order is the user's.
    if (std::any_of(calls.begin(), calls.end(), CTavroDoc::IsPaneAsPictureCall))
        return calls;
    if (calls.isEmpty()) {
        for (const CMenuEntry& entry : MainMenu())
            if (entry.kind == EMenuEntryKind::Item)
                if (const CCommandDesc* pCmd = FindCommandDesc(entry.nID))
                    calls.append({entry.nID, DefaultValues(*pCmd)});
    }
    std::stable_sort(calls.begin(), calls.end(), [](const CCommandCall& a, const CCommandCall& b) {
        return FindMenuPlace(a.nID).nIndex < FindMenuPlace(b.nID).nIndex;
    });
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
QString MenuName(const CMenuEntry* pEntry)
{
    return Escaped(PlainMenuText(UiText(pEntry ? pEntry->pszText : "")));
}

const CMenuEntry* PopupOf(const QList<CCommandCall>& calls, int i)
{
    return i >= 0 && i < calls.size() ? FindMenuPlace(calls[i].nID).pPopup : nullptr;
}

// The calls are grouped by menu: a group starts where the pop-up changes.
bool StartsGroup(const QList<CCommandCall>& calls, int i)
{
    return i == 0 || PopupOf(calls, i) != PopupOf(calls, i - 1);
}

bool EndsGroup(const QList<CCommandCall>& calls, int i)
{
    return i == calls.size() - 1 || PopupOf(calls, i) != PopupOf(calls, i + 1);
}
} // namespace

QByteArray ReportHead(const CReportPicture& picture, const QList<CCommandCall>& calls)
{
    const QString strTitle = Escaped(UiText(kTitle).arg(picture.strFileName));
    QString strHead = QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\" />\n"
                                     "<meta name=\"generator\" content=\"Tavro\" />\n<title>%2</title>\n"
                                     "<style>%3</style>\n</head>\n<body>\n")
                          .arg(CurrentUiLanguage() == EUiLanguage::English ? QLatin1String("en") : QLatin1String("zh-CN"), strTitle, QLatin1String(kStyle));
    strHead += QStringLiteral("<header>\n<h1>%1</h1>\n<p class=\"picture\">%2</p>\n</header>\n")
                   .arg(strTitle, Escaped(UiText(kPictureLine)
                                              .arg(picture.nWidth)
                                              .arg(picture.nHeight)
                                              .arg(picture.nFileBytes)
                                              .arg(picture.when.toString(QStringLiteral("yyyy-MM-dd HH:mm")))));
    strHead += QStringLiteral("<nav>\n<h2>%1</h2>\n<ol>\n").arg(Escaped(UiText(kContents)));
    for (int i = 0; i < calls.size(); ++i) {
        if (StartsGroup(calls, i))
            strHead += QStringLiteral("<li>%1<ol>\n").arg(MenuName(PopupOf(calls, i)));
        strHead += QStringLiteral("<li><a href=\"#%1\">%2</a></li>\n")
                       .arg(SectionAnchor(i), MenuName(FindMenuPlace(calls[i].nID).pItem));
        if (EndsGroup(calls, i))
            strHead += QStringLiteral("</ol></li>\n");
    }
    strHead += QStringLiteral("</ol>\n</nav>\n<main>\n");
    return strHead.toUtf8();
}

QByteArray ReportPart(const QList<CCommandCall>& calls, int i, const QByteArray& png, const QSize& size)
{
    const CCommandCall& call = calls[i];
    const CCommandDesc& cmd = *FindCommandDesc(call.nID);
    const QString strName = MenuName(FindMenuPlace(call.nID).pItem);
    QString strText;
    if (StartsGroup(calls, i))
        strText += QStringLiteral("<section class=\"menu\">\n<h2>%1</h2>\n").arg(MenuName(PopupOf(calls, i)));
    strText += QStringLiteral("<section class=\"command\" id=\"%1\">\n<h3>%2</h3>\n").arg(SectionAnchor(i), strName);
    if (const char* pszNote = cmd.pszNote)
        strText += QStringLiteral("<p class=\"note\">%1</p>\n").arg(Escaped(UiText(pszNote)));
    strText += QStringLiteral("<p class=\"params\">%1 %2</p>\n")
                   .arg(Escaped(UiText(kParameters)), Escaped(cmd.ParamCount() > 0 ? ParamTokens(cmd, call.values) : UiText(kNoParameters)));
    QByteArray part = strText.toUtf8();
    part += "<figure><img src=\"data:image/png;base64,";
    part += png.toBase64();
    part += QStringLiteral("\" width=\"%1\" height=\"%2\" alt=\"%3\" /></figure>\n</section>\n")
                .arg(size.width())
                .arg(size.height())
                .arg(strName)
                .toUtf8();
    if (EndsGroup(calls, i))
        part += "</section>\n";
    return part;
}

QByteArray ReportEnd()
{
    return "</main>\n</body>\n</html>\n";
}

namespace {
// One command's part, made on a worker thread and written out in order by the main one.
struct CPartSlot {
    bool bDone = false;
    bool bLoaded = false;
    QByteArray part;
    QStringList messages;  // what the documents said while it was made
};

// Runs call i on the picture freshly opened, made into the picture the chain before it left
// (the entries up to its last @N), and makes its part of the page. An empty part means it could
// not be made: the picture no longer loads, or memory ran out.
CPartSlot MakePart(const CCommandLine& cl, const QList<CCommandCall>& calls, const QList<CCommandCall>& before, int i)
{
    CPartSlot slot;
    CHeldMessages held;
    try {
        CTavroDoc doc;
        if (doc.OnOpenDocument(cl.strFile)) {
            slot.bLoaded = true;
            for (const CCommandCall& call : before)
                doc.RunCall(call);
            doc.RunCommand(*FindCommandDesc(calls[i].nID), calls[i].values);
            const QImage grid = ReportGrid(doc, cl.bFullSize);
            doc.DeleteContents();
            doc.ReleaseSourcePixels();
            const QByteArray png = grid.isNull() ? QByteArray() : EncodePng(grid);
            if (!png.isEmpty())
                slot.part = ReportPart(calls, i, png, grid.size());
            else
                held.m_astrMessages.append(QCoreApplication::translate("Tavro", kMsgNoMemory));
        }
    } catch (const std::bad_alloc&) {
        slot.part.clear();
        held.m_astrMessages.append(QCoreApplication::translate("Tavro", kMsgNoMemory));
    }
    slot.messages = held.m_astrMessages;
    return slot;
}

// What a command of the report holds while it runs, in address space: the loaded picture (its
// pixel buffer and four panes), the scratch of the hungriest command (region growing's marks
// and levels, the line search's map), and the grid with what its encoding makes of it (the
// PNG, its base64 and the part of the page, each at most about the grid's size).
qint64 PartBytes(const CReportPicture& picture, bool bFullSize)
{
    constexpr int kScratchBytesPerPixel = 8;
    constexpr int kGridCopies = 4;
    const qint64 nPixels = qint64(picture.nWidth) * picture.nHeight;
    const qint64 nGridBytes = bFullSize || 2 * picture.nWidth <= kReportMaxGridWidth
                                  ? 4 * 4 * nPixels
                                  : 4 * qint64(kReportMaxGridWidth) * kReportMaxGridWidth;
    return (kLoadedBytesPerPixel + kScratchBytesPerPixel) * nPixels + kGridCopies * nGridBytes;
}
} // namespace

int RunReport(const CCommandLine& cl)
{
    if (IsSameFile(cl.strFile, cl.strOutput))
        return UsageError(UiText(QT_TRANSLATE_NOOP("Tavro", "报告会覆盖打开的原图")));

    const QFileInfo info(cl.strFile);
    CReportPicture picture;
    picture.strFileName = info.fileName();
    picture.nFileBytes = info.size();
    picture.when = QDateTime::currentDateTime();
    {
        // Opened once first: a picture that does not load gets its message and no report.
        CTavroDoc doc;
        if (!doc.OnOpenDocument(cl.strFile))
            return 1;
        picture.nWidth = doc.PaneWidth();
        picture.nHeight = doc.PaneHeight();
    }

    // Written as the exports are: under the name given only once complete, and never into
    // anything but a regular file.
    CSafeOutputFile file(cl.strOutput);
    if (!file.open(QIODevice::WriteOnly)) {
        PrintLine(stderr, QStringLiteral("tavro: ") + CannotWriteText(cl.strOutput, file.errorString()));
        return 1;
    }
    // Each command has its part; an @N among them only changes the picture of the parts after it.
    const QList<CCommandCall> chain = ReportCommands(cl.commands);
    QList<CCommandCall> calls;
    QList<QList<CCommandCall>> before;
    qsizetype nPictureEnd = 0;
    for (qsizetype k = 0; k < chain.size(); ++k) {
        if (CTavroDoc::IsPaneAsPictureCall(chain[k])) {
            nPictureEnd = k + 1;
            continue;
        }
        calls.append(chain[k]);
        before.append(chain.mid(0, nPictureEnd));
    }
    // What went wrong first, in words that name the cause; empty while all is well.
    QString strFailure;
    if (file.write(ReportHead(picture, calls)) < 0)
        strFailure = file.WriteFailure();

    // The commands run side by side, each on its own copy of the picture; their parts are
    // written in order as they come, so that few of them are held at a time.
    std::vector<CPartSlot> parts(std::size_t(calls.size()));
    std::mutex mutex;
    std::condition_variable cvDone;
    std::thread writer([&] {
        for (CPartSlot& slot : parts) {
            std::unique_lock lock(mutex);
            cvDone.wait(lock, [&] { return slot.bDone; });
            const QByteArray part = std::exchange(slot.part, QByteArray());
            lock.unlock();
            if (!strFailure.isEmpty())
                continue;
            if (part.isEmpty())
                strFailure = WriteFailureText(EWriteFailure::Drawing);
            else if (file.write(part) != part.size())
                strFailure = file.WriteFailure();
        }
    });
    const auto fnPut = [&](int i, CPartSlot slot) {
        slot.bDone = true;
        {
            std::lock_guard lock(mutex);
            parts[i] = std::move(slot);
        }
        cvDone.notify_all();
    };
    // A part that could not be made beside the others (their estimate fell short of what the
    // memory holds) is made again alone once they are done; only what its last try reports is
    // shown.
    const CMessageGathering gathering;
    const int nThreads = JobThreads(0, int(calls.size()));
    std::vector<char> abRetry(std::size_t(calls.size()), 0);  // one byte each: set from the workers
    CSharedMemoryBudget budget(SystemAvailableMemory());
    const qint64 nPartBytes = PartBytes(picture, cl.bFullSize);
    RunJobs(int(calls.size()), nThreads, budget, [&](int) { return nPartBytes; }, [&](int i) {
        CPartSlot slot = MakePart(cl, calls, before[i], i);
        if (slot.part.isEmpty() && nThreads > 1)
            abRetry[std::size_t(i)] = 1;
        else
            fnPut(i, std::move(slot));
    });
    for (std::size_t i = 0; i < abRetry.size(); ++i)
        if (abRetry[i])
            fnPut(int(i), MakePart(cl, calls, before[i], int(i)));
    writer.join();

    for (const CPartSlot& slot : parts) {
        if (slot.part.isEmpty()) {
            for (const QString& strMessage : slot.messages)
                PrintLine(stderr, strMessage);
            if (!slot.bLoaded)
                return 1;  // the picture changed under the report; the document has said why
        }
    }
    if (!strFailure.isEmpty() || file.write(ReportEnd()) < 0 || !file.flush() || !file.commit()) {
        PrintLine(stderr, QStringLiteral("tavro: ") +
                              CannotWriteText(cl.strOutput, strFailure.isEmpty() ? file.WriteFailure() : strFailure));
        return 1;
    }
    return 0;
}
