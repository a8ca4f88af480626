// Bands of columns: an operation that can run over a range of columns writes there exactly
// what its whole run writes, and nothing elsewhere, for every range; the cut into bands covers
// every column once; and the driver runs every band of every step once, whatever the width and
// the number of threads, passing a band's failure on only after the others have ended.
#include "ops/column_bands.h"
#include "tests/support/test_doc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {
constexpr COLORREF kUntouched = RGB(1, 2, 3);

COLORREF Pattern(int x, int y)
{
    const int v = (x * 41 + y * 13 + (x * y) % 29) % 256;
    return (x / 5 + y / 4) % 2 ? RGB(v, 255 - v, v / 2) : RGB(v / 3 + 100, v, 200 - v / 2);
}

// An output nobody watches, onto a document's panes.
class CPlainOutput final : public CPaneOutput
{
public:
    explicit CPlainOutput(CTavroDoc& doc)
    {
        CPaneBitmap* apBitmap[4] = {};
        for (int nPane = 1; nPane <= 3; ++nPane)
            apBitmap[nPane] = doc.GetPaneBitmap(nPane);
        BindPanes(apBitmap, doc.PaneWidth(), doc.PaneHeight());
    }

private:
    void Echo(int, int, int, COLORREF) override {}
};

// Column x of pane nPane, every colour in full.
std::vector<COLORREF> PaneColumn(const CTavroDoc& doc, int nPane, int x)
{
    const CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
    return std::vector<COLORREF>(pBmp->Column(x), pBmp->Column(x) + pBmp->Height());
}

void OpenFilled(CTavroDoc& doc, int nWidth, int nHeight)
{
    OpenPicture(doc, nWidth, nHeight, Pattern);
    for (int nPane = 1; nPane <= 3; ++nPane)
        FillPane(doc, nPane, kUntouched);
}

bool RunsInBands(const COperationDesc* pOp)
{
    return pOp && (pOp->fnRunColumns || pOp->fnRunCountedColumns);
}

// The operation over columns x0 .. x1-1, as a band of the document's run gives it: one that
// counts a pane first gets the counts of the whole pane.
void RunRange(const COperationDesc& op, const CSourceView& src, CPaneOutput& out, const double* a, int x0, int x1)
{
    if (op.fnRunColumns)
        op.fnRunColumns(src, out, a, x0, x1);
    else
        op.fnRunCountedColumns(src, out, a, CountPaneLevels(src, op.fnCountedPane(a), 0, src.Width()), x0, x1);
}

// The values a command is tried with: its defaults, and every parameter at its least or
// greatest value (the widest windows, the extreme thresholds).
enum class EValues { Default, Lowest, Highest };

CParamValues ValuesOf(const CCommandDesc& cmd, EValues kind)
{
    CParamValues values = DefaultValues(cmd);
    for (int i = 0; i < cmd.ParamCount(); ++i) {
        if (kind == EValues::Lowest)
            values[i] = cmd.aParam[i].dMin;
        else if (kind == EValues::Highest)
            values[i] = cmd.aParam[i].dMax;
    }
    return values;
}

std::vector<const CCommandDesc*> CommandsWithBandedSteps()
{
    std::vector<const CCommandDesc*> commands;
    for (const CCommandDesc* pCmd : CommandsWithSteps())
        for (const CStepDesc& step : pCmd->Steps())
            if (RunsInBands(FindOperation(step.worker))) {
                commands.push_back(pCmd);
                break;
            }
    return commands;
}

const std::pair<int, int> kSizes[] = {{1, 1}, {2, 3}, {3, 3}, {7, 5}, {23, 140}, {41, 9}};

// The ranges tried on a picture nWidth columns wide: the whole, each end, one column in the
// middle, all but the ends, the middle third.
std::vector<CColumnBand> RangesOf(int nWidth)
{
    std::vector<CColumnBand> ranges{{0, nWidth}, {0, 1}, {nWidth - 1, nWidth}, {nWidth / 2, nWidth / 2 + 1}};
    if (nWidth > 2)
        ranges.push_back({1, nWidth - 1});
    if (nWidth > 5)
        ranges.push_back({nWidth / 3, 2 * nWidth / 3 + 1});
    return ranges;
}

using BandedCase = std::tuple<const CCommandDesc*, EValues>;
class BandedOperations : public testing::TestWithParam<BandedCase> {};

// Each banded step on its own, from panes that hold a colour no operation writes: a range run
// leaves every column outside the range as it was and gives each inside what the whole run does.
TEST_P(BandedOperations, ARangeWritesWhatTheWholeRunWritesThereAndNothingElse)
{
    const auto& [pCmd, kind] = GetParam();
    const CParamValues values = ValuesOf(*pCmd, kind);
    for (const auto& [nWidth, nHeight] : kSizes) {
        for (const CStepDesc& step : pCmd->Steps()) {
            const COperationDesc* pOp = FindOperation(step.worker);
            if (!RunsInBands(pOp))
                continue;
            double a[kMaxArgs] = {};
            StepArguments(step, values, a);
            CTavroDoc whole;
            OpenFilled(whole, nWidth, nHeight);
            CPlainOutput wholeOut(whole);
            pOp->fnRun(whole.Source(), wholeOut, a);
            for (const CColumnBand& range : RangesOf(nWidth)) {
                SCOPED_TRACE(std::to_string(nWidth) + "x" + std::to_string(nHeight) + " " + pOp->pszName + " columns " +
                             std::to_string(range.x0) + ".." + std::to_string(range.x1 - 1));
                CTavroDoc banded;
                OpenFilled(banded, nWidth, nHeight);
                CPlainOutput out(banded);
                RunRange(*pOp, banded.Source(), out, a, range.x0, range.x1);
                for (int nPane = 1; nPane <= 3; ++nPane)
                    for (int x = 0; x < nWidth; ++x) {
                        const bool bInside = x >= range.x0 && x < range.x1;
                        const std::vector<COLORREF> expected =
                            bInside ? PaneColumn(whole, nPane, x) : std::vector<COLORREF>(std::size_t(nHeight), kUntouched);
                        ASSERT_EQ(PaneColumn(banded, nPane, x), expected) << "pane " << nPane << " column " << x;
                    }
            }
        }
    }
}

// The whole command, each banded step one column at a time from the right, the others whole:
// the panes come out as the command's own run leaves them.
TEST_P(BandedOperations, TheCommandRunColumnByColumnGivesTheSamePanes)
{
    const auto& [pCmd, kind] = GetParam();
    const CParamValues values = ValuesOf(*pCmd, kind);
    for (const auto& [nWidth, nHeight] : kSizes) {
        SCOPED_TRACE(std::to_string(nWidth) + "x" + std::to_string(nHeight));
        CTavroDoc whole, banded;
        OpenFilled(whole, nWidth, nHeight);
        OpenFilled(banded, nWidth, nHeight);
        for (const CStepDesc& step : pCmd->Steps()) {
            const COperationDesc* pOp = FindOperation(step.worker);
            ASSERT_NE(pOp, nullptr);
            double a[kMaxArgs] = {};
            StepArguments(step, values, a);
            CPlainOutput wholeOut(whole);
            pOp->fnRun(whole.Source(), wholeOut, a);
            if (RunsInBands(pOp)) {
                for (int x = nWidth - 1; x >= 0; --x) {
                    CPlainOutput out(banded);
                    RunRange(*pOp, banded.Source(), out, a, x, x + 1);
                }
            } else {
                CPlainOutput out(banded);
                pOp->fnRun(banded.Source(), out, a);
            }
        }
        for (int nPane = 1; nPane <= 3; ++nPane)
            for (int x = 0; x < nWidth; ++x)
                ASSERT_EQ(PaneColumn(banded, nPane, x), PaneColumn(whole, nPane, x)) << "pane " << nPane << " column " << x;
    }
}

std::string BandedCaseName(const testing::TestParamInfo<BandedCase>& info)
{
    static const char* const apszKind[] = {"defaults", "lowest", "highest"};
    return std::string(std::get<0>(info.param)->pszIdName) + "_" + apszKind[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Commands, BandedOperations,
                         testing::Combine(testing::ValuesIn(CommandsWithBandedSteps()),
                                          testing::Values(EValues::Default, EValues::Lowest, EValues::Highest)),
                         BandedCaseName);

// The counts a counted step's bands make of their columns add up to the whole pane's: the
// picture, a pane's bitmap, and a pane without one, which reads level 0 throughout.
TEST(CountPaneLevels, TheBandsCountsAddUpToTheWholePanes)
{
    CTavroDoc doc;
    OpenPicture(doc, 41, 9, Pattern);
    FillPane(doc, 1, RGB(7, 0, 0));
    doc.GetPaneBitmap(1)->SetPixel(40, 8, RGB(200, 1, 1));
    CPaneBitmap* apBitmap[4] = {nullptr, doc.GetPaneBitmap(1), nullptr, nullptr};
    const CSourceView src(doc.SourceColumn(0), 41, 9, apBitmap);
    const struct {
        int nPane;
        std::int64_t nOfLevel0, nOfLevel7, nOfLevel200;
    } kCases[] = {{1, 0, 41 * 9 - 1, 1}, {2, 41 * 9, 0, 0}};
    for (const auto& c : kCases) {
        const CLevelCounts64 whole = CountPaneLevels(src, c.nPane, 0, 41);
        EXPECT_EQ(whole[0], c.nOfLevel0) << c.nPane;
        EXPECT_EQ(whole[7], c.nOfLevel7) << c.nPane;
        EXPECT_EQ(whole[200], c.nOfLevel200) << c.nPane;
    }
    CLevelCounts64 picture{};
    for (int x = 0; x < 41; ++x)
        for (int y = 0; y < 9; ++y)
            ++picture[GetRValue(Pattern(x, y))];
    EXPECT_EQ(CountPaneLevels(src, 0, 0, 41), picture);
    for (int nPane = 0; nPane < 3; ++nPane) {
        for (int nBands : {2, 3, 7, 41}) {
            CLevelCounts64 sum{};
            for (int i = 0; i < nBands; ++i) {
                const CLevelCounts64 part = CountPaneLevels(src, nPane, i * 41 / nBands, (i + 1) * 41 / nBands);
                for (int L = 0; L < 256; ++L)
                    sum[L] += part[L];
            }
            EXPECT_EQ(sum, CountPaneLevels(src, nPane, 0, 41)) << "pane " << nPane << ", " << nBands << " bands";
        }
    }
}

// --- The document's runs without a window ----------------------------------------------------

// A document made while SetStepThreads(n) holds; those made after get one thread again.
std::unique_ptr<CTavroDoc> DocWithThreads(int nThreads)
{
    CTavroDoc::SetStepThreads(nThreads);
    auto pDoc = std::make_unique<CTavroDoc>();
    CTavroDoc::SetStepThreads(1);
    return pDoc;
}

class ThreadedDocument : public testing::TestWithParam<const CCommandDesc*> {};

// 300 x 700 is cut into several bands for three threads. Every command, after another one has
// filled the result panes, leaves the document (panes, captions, picture) as one thread does.
TEST_P(ThreadedDocument, ThreeThreadsLeaveTheDocumentAsOneThreadDoes)
{
    const CCommandDesc& cmd = *GetParam();
    ASSERT_GT(ColumnBands(300, 700, 3).size(), std::size_t(1));
    const std::unique_ptr<CTavroDoc> pOne = DocWithThreads(1), pThree = DocWithThreads(3);
    const CCommandDesc& before = *FindCommandDesc(ID_SMOOTH_WEIGHTED);
    for (CTavroDoc* pDoc : {pOne.get(), pThree.get()}) {
        OpenPicture(*pDoc, 300, 700, Pattern);
        pDoc->RunCommand(before, DefaultValues(before));
        pDoc->RunCommand(cmd, DefaultValues(cmd));
    }
    EXPECT_TRUE(CDocSnapshot(*pThree) == CDocSnapshot(*pOne));
}

INSTANTIATE_TEST_SUITE_P(Commands, ThreadedDocument, testing::ValuesIn(CommandsWithSteps()), CommandIdName);

// --- The cut into bands ----------------------------------------------------------------------

struct CCutCase {
    int nWidth, nHeight, nThreads;
};

class ColumnCut : public testing::TestWithParam<CCutCase> {};

TEST_P(ColumnCut, CoversEveryColumnOnceInOrderWithEvenWidths)
{
    const CCutCase c = GetParam();
    const std::vector<CColumnBand> bands = ColumnBands(c.nWidth, c.nHeight, c.nThreads);
    ASSERT_FALSE(bands.empty());
    int x = 0, nNarrowest = c.nWidth, nWidest = 0;
    for (const CColumnBand& band : bands) {
        EXPECT_EQ(band.x0, x);
        ASSERT_GT(band.x1, band.x0);
        nNarrowest = std::min(nNarrowest, band.x1 - band.x0);
        nWidest = std::max(nWidest, band.x1 - band.x0);
        x = band.x1;
    }
    EXPECT_EQ(x, c.nWidth);
    EXPECT_LE(nWidest - nNarrowest, 1);
    // A band is worth its start: none is left smaller than the least work a band is given.
    if (bands.size() > 1) {
        EXPECT_GE(static_cast<long long>(nNarrowest) * c.nHeight, kMinBandPixels);
    }
}

std::string CutCaseName(const testing::TestParamInfo<CCutCase>& info)
{
    return std::to_string(info.param.nWidth) + "x" + std::to_string(info.param.nHeight) + "_threads" +
           std::to_string(info.param.nThreads);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ColumnCut,
                         testing::Values(CCutCase{1, 1, 2}, CCutCase{1, 1000000, 4}, CCutCase{7, 5, 3},
                                         CCutCase{4001, 300, 2}, CCutCase{4001, 300, 3}, CCutCase{4001, 300, 15},
                                         CCutCase{4000, 3000, 15}, CCutCase{8000, 6000, 64},
                                         CCutCase{100000, 1, 8}, CCutCase{300, 300, 1}),
                         CutCaseName);

// A picture with work for two bands a thread is cut into more bands than threads, so that
// threads slowed by the machine's other work hold the rest up little.
class LargeColumnCut : public testing::TestWithParam<CCutCase> {};

TEST_P(LargeColumnCut, GivesMoreBandsThanThreads)
{
    const CCutCase c = GetParam();
    EXPECT_GT(ColumnBands(c.nWidth, c.nHeight, c.nThreads).size(), std::size_t(c.nThreads));
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargeColumnCut,
                         testing::Values(CCutCase{4001, 300, 2}, CCutCase{4001, 300, 3}, CCutCase{4000, 3000, 15},
                                         CCutCase{8000, 6000, 64}),
                         CutCaseName);

// --- The driver, on a made-up operation -------------------------------------------------------

// What the made-up operation saw: how often each column was run, and whether a whole run came.
struct CFakeRecord {
    std::vector<std::atomic<int>> anRuns;
    std::atomic<int> nWholeRuns{0};
    int nThrowAt = -1;  // a band holding this column throws, after writing its columns
};
CFakeRecord* g_pRecord = nullptr;

// Writes every column of its range in pane a[0] (1 when not given) with the column's own
// number, and counts it.
void FakeColumns(const CSourceView& src, CPaneOutput& out, const double* a, int x0, int x1)
{
    const int nPane = a[0] > 0 ? int(a[0]) : 1;
    for (int x = x0; x < x1; ++x) {
        COLORREF* p = out.PaneColumn(nPane, x);
        for (int y = 0; y < src.Height(); ++y)
            p[y] = COLORREF(x);
        out.EchoColumn(nPane, x, 0, src.Height());
        ++g_pRecord->anRuns[std::size_t(x)];
    }
    if (g_pRecord->nThrowAt >= x0 && g_pRecord->nThrowAt < x1)
        throw std::bad_alloc();
}

void FakeWhole(const CSourceView& src, CPaneOutput& out, const double* a)
{
    ++g_pRecord->nWholeRuns;
    FakeColumns(src, out, a, 0, src.Width());
}

const COperationDesc kFakeBanded{EWorker::None, "FakeBanded", {}, FakeWhole, nullptr, 0, nullptr,
                                 nullptr, nullptr, FakeColumns};
const COperationDesc kFakeWhole{EWorker::None, "FakeWhole", {}, FakeWhole};

struct CDriverCase {
    int nWidth, nHeight, nThreads;
};

class BandDriver : public testing::TestWithParam<CDriverCase>
{
protected:
    void SetUp() override
    {
        const CDriverCase c = GetParam();
        OpenFilled(m_doc, c.nWidth, c.nHeight);
        m_record.anRuns = std::vector<std::atomic<int>>(std::size_t(c.nWidth));
        g_pRecord = &m_record;
    }
    void TearDown() override { g_pRecord = nullptr; }

    void Run(const COperationDesc& op)
    {
        const CDriverCase c = GetParam();
        CPaneBitmap* apBitmap[4] = {nullptr, m_doc.GetPaneBitmap(1), m_doc.GetPaneBitmap(2), m_doc.GetPaneBitmap(3)};
        CBandedStep step;
        step.pOp = &op;
        RunStepsInBands({step}, m_doc.Source(), apBitmap, c.nWidth, c.nHeight, c.nThreads);
    }
    void ExpectEveryColumnWrittenOnce()
    {
        for (int x = 0; x < GetParam().nWidth; ++x) {
            ASSERT_EQ(m_record.anRuns[std::size_t(x)], 1) << "column " << x;
            ASSERT_EQ(PaneColumn(m_doc, 1, x), std::vector<COLORREF>(std::size_t(GetParam().nHeight), COLORREF(x)))
                << "column " << x;
        }
    }

    CTavroDoc m_doc;
    CFakeRecord m_record;
};

TEST_P(BandDriver, RunsEveryColumnOfABandedStepOnceAndNeverWhole)
{
    Run(kFakeBanded);
    EXPECT_EQ(m_record.nWholeRuns, 0);
    ExpectEveryColumnWrittenOnce();
}

TEST_P(BandDriver, RunsAStepWithoutARangeFunctionWholeOnce)
{
    Run(kFakeWhole);
    EXPECT_EQ(m_record.nWholeRuns, 1);
    ExpectEveryColumnWrittenOnce();
}

// The band that runs short of memory says so once every other band has written its columns.
TEST_P(BandDriver, PassesOnABandsFailureAfterTheOthersEnded)
{
    m_record.nThrowAt = GetParam().nWidth / 2;
    EXPECT_THROW(Run(kFakeBanded), std::bad_alloc);
    ExpectEveryColumnWrittenOnce();
}

INSTANTIATE_TEST_SUITE_P(Sizes, BandDriver,
                         testing::Values(CDriverCase{1, 1, 2}, CDriverCase{1, 70000, 3}, CDriverCase{7, 5, 3},
                                         CDriverCase{7, 20000, 3}, CDriverCase{4001, 300, 2}, CDriverCase{4001, 300, 3},
                                         CDriverCase{4001, 300, 15}, CDriverCase{1000, 1000, 64}),
                         [](const testing::TestParamInfo<CDriverCase>& info) {
                             return std::to_string(info.param.nWidth) + "x" + std::to_string(info.param.nHeight) +
                                    "_threads" + std::to_string(info.param.nThreads);
                         });

// Steps run at once share the threads: both are run in full, each into its own pane's columns.
TEST(BandDriverSteps, RunsEveryStepGivenOnce)
{
    CTavroDoc doc;
    OpenFilled(doc, 4001, 300);
    CFakeRecord record;
    record.anRuns = std::vector<std::atomic<int>>(4001);
    g_pRecord = &record;
    CPaneBitmap* apBitmap[4] = {nullptr, doc.GetPaneBitmap(1), doc.GetPaneBitmap(2), doc.GetPaneBitmap(3)};
    CBandedStep banded, whole;
    banded.pOp = &kFakeBanded;
    banded.a[0] = 1;
    whole.pOp = &kFakeWhole;
    whole.a[0] = 2;
    RunStepsInBands({banded, whole}, doc.Source(), apBitmap, 4001, 300, 4);
    g_pRecord = nullptr;
    EXPECT_EQ(record.nWholeRuns, 1);
    for (int x = 0; x < 4001; ++x) {
        ASSERT_EQ(record.anRuns[std::size_t(x)], 2) << "column " << x;
        for (int nPane = 1; nPane <= 2; ++nPane)
            ASSERT_EQ(PaneColumn(doc, nPane, x), std::vector<COLORREF>(300, COLORREF(x))) << "pane " << nPane << " column " << x;
    }
}

// --- The threads the jobs run on ----------------------------------------------------------------

// Alone, a call runs its jobs on as many threads as it is allowed: the first three jobs each
// wait until all three are running at once, which only three threads can make happen.
TEST(JobThreads, ACallAloneGetsTheThreadsItIsAllowed)
{
    std::mutex mutex;
    std::condition_variable cv;
    int nArrived = 0;
    bool bAllAtOnce = true;
    RunJobsAtOnce(3, 3, [&](int) {
        std::unique_lock lock(mutex);
        ++nArrived;
        cv.notify_all();
        if (!cv.wait_for(lock, std::chrono::seconds(20), [&] { return nArrived == 3; }))
            bAllAtOnce = false;
    });
    EXPECT_TRUE(bAllAtOnce);
}

// Documents run side by side (a report's commands, a batch's pictures) each on three threads
// share the two threads beyond their own between them: at no time do more jobs run than the
// callers and those two.
TEST(JobThreads, CallsAtOnceShareTheThreadsBeyondTheirOwn)
{
    constexpr int kCallers = 4, kJobs = 48, kThreads = 3;
    std::atomic<int> nActive{0}, nMostActive{0}, nRun{0};
    std::atomic<int> nReady{0};
    std::vector<std::thread> callers;
    for (int c = 0; c < kCallers; ++c)
        callers.emplace_back([&] {
            ++nReady;
            while (nReady < kCallers)
                std::this_thread::yield();
            RunJobsAtOnce(kJobs, kThreads, [&](int) {
                const int n = ++nActive;
                int nMost = nMostActive;
                while (n > nMost && !nMostActive.compare_exchange_weak(nMost, n)) {
                }
                std::this_thread::sleep_for(std::chrono::microseconds(300));
                --nActive;
                ++nRun;
            });
        });
    for (std::thread& caller : callers)
        caller.join();
    EXPECT_EQ(nRun, kCallers * kJobs);
    EXPECT_LE(nMostActive, kCallers + kThreads - 1);
}
} // namespace
