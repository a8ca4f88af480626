#include "bench/memory_floor.h"

#include "bench/bench_picture.h"

#include "doc/image_document.h"
#include "platform/message_box.h"

#include <QGuiApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

namespace {
// Commands that cannot write a pixel before they have seen the whole picture, so that they read
// it twice at least: the stretches and the equalisation map each level through the histogram,
// Otsu's split needs the threshold the histogram gives, and the Hough transform draws its lines
// over the grey picture once every edge pixel has voted.
constexpr UINT kTwoPassCommands[] = {ID_HIST_AUTOSTRETCH, ID_HIST_AUTOSTRETCH_CUT, ID_HIST_EQUALIZE, ID_SEG_OTSU,
                                     ID_SEG_HOUGH};

int FilledPaneCount(const CCommandDesc& cmd)
{
    int n = 0;
    for (int p = 0; p < 4; ++p)
        n += cmd.FillsPane(p) ? 1 : 0;
    return n;
}

double Milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> a)
{
    if (a.empty())
        return 0;
    std::sort(a.begin(), a.end());
    const std::size_t n = a.size();
    return n % 2 ? a[n / 2] : (a[n / 2 - 1] + a[n / 2]) / 2;
}

// Threads that copy one block into another together, kept waiting between two copies so that
// a copy's time holds no thread's start. A copy is cut into pieces the threads take in turn, so
// that a thread the shared machine runs late leaves its pieces to the others instead of holding
// up the end: the floor is what the cores to be had at that moment can copy.
class CCopyCrew
{
public:
    explicit CCopyCrew(int nThreads)
    {
        for (int i = 1; i < nThreads; ++i)
            m_threads.emplace_back([this] {
                unsigned nSeen = 0;
                for (;;) {
                    m_nRound.wait(nSeen);
                    nSeen = m_nRound.load();
                    if (m_bQuit)
                        return;
                    std::shared_ptr<CJob> pJob;
                    {
                        const std::lock_guard<std::mutex> lock(m_mutex);
                        pJob = m_pJob;
                    }
                    if (pJob)
                        CopyPieces(*pJob);
                }
            });
    }
    ~CCopyCrew()
    {
        m_bQuit = true;
        ++m_nRound;
        m_nRound.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }
    CCopyCrew(const CCopyCrew&) = delete;
    CCopyCrew& operator=(const CCopyCrew&) = delete;

    // Milliseconds from the signal to start until the last piece is copied.
    double Copy(unsigned char* pDst, const unsigned char* pSrc, std::size_t nBytes)
    {
        auto pJob = std::make_shared<CJob>();
        pJob->pDst = pDst;
        pJob->pSrc = pSrc;
        pJob->nBytes = nBytes;
        pJob->nPieces = (nBytes + kPiece - 1) / kPiece;
        const auto t0 = std::chrono::steady_clock::now();
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_pJob = pJob;
        }
        ++m_nRound;
        m_nRound.notify_all();
        CopyPieces(*pJob);
        while (pJob->nDone.load(std::memory_order_acquire) < pJob->nPieces)
            std::this_thread::yield();
        return Milliseconds(std::chrono::steady_clock::now() - t0);
    }

private:
    // Whole cache lines, so that no two threads write the same line; small enough that the
    // pieces of one pane go round all the threads many times.
    static constexpr std::size_t kPiece = std::size_t(256) << 10;

    struct CJob {
        unsigned char* pDst = nullptr;
        const unsigned char* pSrc = nullptr;
        std::size_t nBytes = 0;
        std::size_t nPieces = 0;
        std::atomic<std::size_t> nNext{0}, nDone{0};
    };

    static void CopyPieces(CJob& job)
    {
        for (std::size_t i; (i = job.nNext.fetch_add(1)) < job.nPieces;) {
            const std::size_t nBegin = i * kPiece;
            std::memcpy(job.pDst + nBegin, job.pSrc + nBegin, std::min(kPiece, job.nBytes - nBegin));
            job.nDone.fetch_add(1, std::memory_order_release);
        }
    }

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::shared_ptr<CJob> m_pJob;  // the copy under way, or the last one
    std::atomic<unsigned> m_nRound{0};
    std::atomic<bool> m_bQuit{false};
};

// A block of bytes every page of which has been touched, so that a copy into it or out of it
// pays for no page the system hands out.
std::unique_ptr<unsigned char[]> TouchedBlock(std::size_t nBytes, unsigned char cFill)
{
    auto p = std::make_unique_for_overwrite<unsigned char[]>(std::max<std::size_t>(nBytes, 1));
    std::memset(p.get(), cFill, nBytes);
    return p;
}

bool HoldsTwoColours(const CPaneBitmap* pBitmap)
{
    if (!pBitmap || !pBitmap->HasBits())
        return false;
    const COLORREF* p = pBitmap->Bits();
    const std::size_t n = std::size_t(pBitmap->Width()) * std::size_t(pBitmap->Height());
    return n > 0 && std::find_if(p, p + n, [c = p[0]](COLORREF d) { return d != c; }) != p + n;
}

bool FilledPanesHoldResults(const CTavroDoc& doc, const CCommandDesc& cmd)
{
    for (int p = 0; p < 4; ++p)
        if (cmd.FillsPane(p) && !HoldsTwoColours(doc.GetPaneBitmap(p)))
            return false;
    return true;
}

double TimedRun(CTavroDoc& doc, const CCommandDesc& cmd, const CParamValues& values)
{
    const auto t0 = std::chrono::steady_clock::now();
    doc.RunCommand(cmd, values);
    return Milliseconds(std::chrono::steady_clock::now() - t0);
}

std::string LoadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string str;
    return in >> str ? str : std::string("?");
}

bool TakeValue(const char* pszArg, const char* pszFlag, std::string& strValue)
{
    const std::size_t nLen = std::strlen(pszFlag);
    if (std::strncmp(pszArg, pszFlag, nLen) != 0 || pszArg[nLen] != '=')
        return false;
    strValue = pszArg + nLen + 1;
    return true;
}
} // namespace

bool FloorCopiesEveryByte(int nThreads)
{
    // Not a whole number of pieces, nor of cache lines: the last piece is a short one.
    constexpr std::size_t kBytes = (std::size_t(5) << 20) + 4093;
    auto pFrom = std::make_unique<unsigned char[]>(kBytes);
    auto pTo = std::make_unique<unsigned char[]>(kBytes);
    for (std::size_t i = 0; i < kBytes; ++i)
        pFrom[i] = static_cast<unsigned char>((i * 2654435761u) >> 13);
    CCopyCrew crew(nThreads);
    for (int nRound = 0; nRound < 3; ++nRound) {
        std::memset(pTo.get(), 0, kBytes);
        crew.Copy(pTo.get(), pFrom.get(), kBytes);
        if (std::memcmp(pTo.get(), pFrom.get(), kBytes) != 0)
            return false;
    }
    return true;
}

int SourcePasses(const CCommandDesc& cmd)
{
    return std::find(std::begin(kTwoPassCommands), std::end(kTwoPassCommands), cmd.nID) != std::end(kTwoPassCommands)
               ? 2
               : 1;
}

std::vector<CFloorRow> MeasureFloor(const QImage& picture, const CFloorOptions& options)
{
    const double dPane = 4.0 * double(picture.width()) * double(picture.height());
    std::size_t nMostCopied = 0;
    for (const CCommandDesc& cmd : CommandTable())
        nMostCopied = std::max(nMostCopied, std::size_t(dPane * (SourcePasses(cmd) + FilledPaneCount(cmd)) / 2));
    const auto pFrom = TouchedBlock(nMostCopied, 1);
    const auto pTo = TouchedBlock(nMostCopied, 2);
    CCopyCrew crew(options.nThreads);

    // Read once when a document is made: every document below runs on this many threads.
    CTavroDoc::SetStepThreads(options.nThreads);
    std::vector<CFloorRow> rows;
    for (const CCommandDesc& cmd : CommandTable()) {
        if (cmd.StepCount() == 0)
            continue;
        CFloorRow row;
        row.pCmd = &cmd;
        row.nPasses = SourcePasses(cmd);
        row.nPanes = FilledPaneCount(cmd);
        row.dBytes = dPane * (row.nPasses + row.nPanes);
        const std::size_t nCopied = std::size_t(row.dBytes / 2);

        CTavroDoc doc;
        if (!doc.OnOpenImage(picture)) {
            rows.push_back(row);  // no time: the check says so
            continue;
        }
        // Once untimed: what is paid once (the pages of fresh panes, scratch blocks, a plan) is
        // the whole-process tables' to show, not the floor's.
        const CParamValues values = DefaultValues(cmd);
        doc.RunCommand(cmd, values);
        row.bFilled = FilledPanesHoldResults(doc, cmd);
        std::vector<double> aMs, aFloorMs, aRatio;
        for (int nTurn = 0; nTurn < options.nTurns; ++nTurn) {
            // In turns, which goes first: what else the machine does then falls on both sides.
            double dMs = 0, dFloorMs = 0;
            if (nTurn % 2 == 0) {
                dMs = TimedRun(doc, cmd, values);
                dFloorMs = crew.Copy(pTo.get(), pFrom.get(), nCopied);
            } else {
                dFloorMs = crew.Copy(pTo.get(), pFrom.get(), nCopied);
                dMs = TimedRun(doc, cmd, values);
            }
            aMs.push_back(dMs);
            aFloorMs.push_back(dFloorMs);
            aRatio.push_back(dMs / dFloorMs);
        }
        row.dMs = Median(aMs);
        row.dFloorMs = Median(aFloorMs);
        row.dRatio = Median(aRatio);
        rows.push_back(row);
    }
    return rows;
}

void PrintFloorTable(std::FILE* pFile, const std::vector<CFloorRow>& rows, const QImage& picture,
                     const CFloorOptions& options, const std::string& strConditions)
{
    std::fprintf(pFile, "Every command against a copy of the bytes it must read and write: %d x %d, %d threads, "
                        "median of %d turns in alternating order; %s\n\n",
                 picture.width(), picture.height(), options.nThreads, options.nTurns, strConditions.c_str());
    std::fprintf(pFile, "| command | passes | panes | MB moved | ms | floor ms | ratio |\n");
    std::fprintf(pFile, "|---|---:|---:|---:|---:|---:|---:|\n");
    for (const CFloorRow& row : rows)
        std::fprintf(pFile, "| %s | %d | %d | %.1f | %.2f | %.2f | %.2f |\n", row.pCmd->pszIdName, row.nPasses,
                     row.nPanes, row.dBytes / 1e6, row.dMs, row.dFloorMs, row.dRatio);
    for (const CCommandDesc& cmd : CommandTable())
        if (cmd.StepCount() == 0)
            std::fprintf(pFile, "\n%s runs nothing: not timed.\n", cmd.pszIdName);
}

std::string FloorRowFaults(const std::vector<CFloorRow>& rows)
{
    std::string strFaults;
    const auto fault = [&strFaults](const char* pszName, const char* pszWhat) {
        strFaults += std::string(pszName) + ": " + pszWhat + "\n";
    };
    for (const CCommandDesc& cmd : CommandTable()) {
        const auto n = std::count_if(rows.begin(), rows.end(), [&cmd](const CFloorRow& row) { return row.pCmd == &cmd; });
        if (cmd.StepCount() > 0 && n != 1)
            fault(cmd.pszIdName, n == 0 ? "no row" : "more than one row");
        if (cmd.StepCount() == 0 && n != 0)
            fault(cmd.pszIdName, "a row for a command that runs nothing");
    }
    const auto positive = [](double d) { return std::isfinite(d) && d > 0; };
    for (const CFloorRow& row : rows) {
        if (!row.pCmd) {
            fault("(none)", "a row without a command");
            continue;
        }
        const char* pszName = row.pCmd->pszIdName;
        if (row.nPasses < 1 || row.nPanes < 1 || !positive(row.dBytes))
            fault(pszName, "no bytes to move");
        if (!positive(row.dFloorMs))
            fault(pszName, "no floor");
        if (!positive(row.dMs))
            fault(pszName, "no time of its own");
        if (!positive(row.dRatio))
            fault(pszName, "no finite ratio");
        if (!row.bFilled)
            fault(pszName, "a pane it fills is blank: the run measured nothing");
    }
    return strFaults;
}

int RunFloorTable(int argc, char* argv[])
{
    int nWidth = 4000, nHeight = 3000;
    CFloorOptions options;
    options.nThreads = int(std::max(1u, std::thread::hardware_concurrency()));
    bool bCheck = false;
    for (int i = 1; i < argc; ++i) {
        std::string strValue;
        bool bGood = true;
        if (std::strcmp(argv[i], "--check") == 0)
            bCheck = true;
        else if (TakeValue(argv[i], "--sizes", strValue))
            bGood = std::sscanf(strValue.c_str(), "%dx%d", &nWidth, &nHeight) == 2 && nWidth > 0 && nHeight > 0;
        else if (TakeValue(argv[i], "--threads", strValue))
            bGood = std::sscanf(strValue.c_str(), "%d", &options.nThreads) == 1 && options.nThreads > 0;
        else if (TakeValue(argv[i], "--turns", strValue))
            bGood = std::sscanf(strValue.c_str(), "%d", &options.nTurns) == 1 && options.nTurns > 0;
        else
            bGood = false;
        if (!bGood) {
            std::fprintf(stderr, "tavro_bench --floor: bad argument '%s' (want --sizes=WxH, --threads=N, --turns=K, "
                                 "--check)\n",
                         argv[i]);
            return 2;
        }
    }

    qputenv("QT_QPA_PLATFORM", "offscreen");
    int nQtArgs = 1;
    QGuiApplication app(nQtArgs, argv);
    SetMessageBoxHandler([](const QString& strText) {
        std::fprintf(stderr, "tavro_bench --floor: %s\n", strText.toUtf8().constData());
    });
    const QImage picture = MakeBenchPicture(nWidth, nHeight);
    const std::string strLoadBefore = LoadAverage();
    const std::vector<CFloorRow> rows = MeasureFloor(picture, options);
    PrintFloorTable(stdout, rows, picture, options,
                    "load average " + strLoadBefore + " before, " + LoadAverage() + " after");
    if (!bCheck)
        return 0;
    std::string strFaults = FloorRowFaults(rows);
    if (!FloorCopiesEveryByte(options.nThreads))
        strFaults += "the floor's copy leaves bytes out\n";
    std::fputs(strFaults.c_str(), stderr);
    return strFaults.empty() ? 0 : 1;
}
