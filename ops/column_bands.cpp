#include "ops/column_bands.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>

namespace {
// Bands a thread is given at most: more than one, so that the threads that finish first take
// over the work of one the machine slows down.
constexpr int kBandsPerThread = 4;

// Threads that RunJobsAtOnce calls have started beside their callers and not yet joined, over
// the whole program: several documents running at once (a report's commands, a batch's
// pictures) share the threads they were allowed, instead of each starting as many again.
std::atomic<int> g_nHelpersRunning{0};

// Takes up to nWanted helpers that fit beside those running within nThreads - 1; returns how
// many it took (0 when they are all in use: the caller then works alone).
int TakeHelpers(int nWanted, int nThreads)
{
    int nRunning = g_nHelpersRunning.load();
    int nTaken = 0;
    do
        nTaken = std::clamp(nThreads - 1 - nRunning, 0, nWanted);
    while (nTaken > 0 && !g_nHelpersRunning.compare_exchange_weak(nRunning, nRunning + nTaken));
    return nTaken;
}

// An output for one job beside others: the same panes, nobody watching, the picture read-only.
class CJobOutput final : public CPaneOutput
{
public:
    CJobOutput(CPaneBitmap* const* apBitmap, int nWidth, int nHeight) { BindPanes(apBitmap, nWidth, nHeight); }

private:
    void Echo(int, int, int, COLORREF) override {}
};
} // namespace

std::vector<CColumnBand> ColumnBands(int nWidth, int nHeight, int nThreads)
{
    std::vector<CColumnBand> bands;
    if (nWidth <= 0)
        return bands;
    // The fewest columns that hold kMinBandPixels: the narrowest band there may be.
    const long long nMinColumns = (kMinBandPixels + std::max(1, nHeight) - 1) / std::max(1, nHeight);
    const long long nBands = std::clamp(std::min(nWidth / nMinColumns,
                                                 static_cast<long long>(std::max(1, nThreads)) * kBandsPerThread),
                                        1LL, static_cast<long long>(nWidth));
    bands.reserve(static_cast<std::size_t>(nBands));
    for (long long i = 0; i < nBands; ++i)
        bands.push_back({static_cast<int>(i * nWidth / nBands), static_cast<int>((i + 1) * nWidth / nBands)});
    return bands;
}

void RunJobsAtOnce(int nJobs, int nThreads, const std::function<void(int)>& fnJob)
{
    if (nJobs <= 0)
        return;
    std::vector<std::exception_ptr> aFailed(static_cast<std::size_t>(nJobs));
    std::atomic<int> nNext{0};
    const auto work = [&] {
        for (int i = nNext++; i < nJobs; i = nNext++) {
            try {
                fnJob(i);
            } catch (...) {
                aFailed[std::size_t(i)] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> threads;
    // Room for every helper before one is taken or started: memory short here is thrown with
    // no thread running on this frame and none held back from the others.
    threads.reserve(std::size_t(std::max(0, std::min(nThreads, nJobs) - 1)));
    const int nHelpers = TakeHelpers(std::min(nThreads, nJobs) - 1, nThreads);
    for (int k = 0; k < nHelpers; ++k) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no further thread to be had: those there are take the rest
        }
    }
    work();
    for (std::thread& thread : threads)
        thread.join();
    g_nHelpersRunning -= nHelpers;
    for (const std::exception_ptr& p : aFailed)
        if (p)
            std::rethrow_exception(p);
}

void RunStepsInBands(const std::vector<CBandedStep>& steps, const CSourceView& src, CPaneBitmap* const* apBitmap,
                     int nWidth, int nHeight, int nThreads)
{
    const std::vector<CColumnBand> bands = ColumnBands(src.Width(), src.Height(), nThreads);
    // A step that counts a pane's levels first: its bands count their columns, and the counts
    // of every band added up serve all of its bands.
    const auto countsFirst = [&](const CBandedStep& step) { return step.pOp->fnRunCountedColumns && !bands.empty(); };
    struct CCountJob {
        std::size_t nStep;
        CColumnBand band;
    };
    std::vector<CCountJob> countJobs;
    for (std::size_t s = 0; s < steps.size(); ++s)
        if (steps[s].pOp && countsFirst(steps[s]))
            for (const CColumnBand& band : bands)
                countJobs.push_back({s, band});
    std::vector<CLevelCounts64> aBandCounts(countJobs.size());
    RunJobsAtOnce(int(countJobs.size()), nThreads, [&](int i) {
        const CCountJob& job = countJobs[std::size_t(i)];
        const CBandedStep& step = steps[job.nStep];
        aBandCounts[std::size_t(i)] = CountPaneLevels(src, step.pOp->fnCountedPane(step.a), job.band.x0, job.band.x1);
    });
    std::vector<CLevelCounts64> aStepCounts(steps.size(), CLevelCounts64{});
    for (std::size_t i = 0; i < countJobs.size(); ++i)
        for (int L = 0; L < 256; ++L)
            aStepCounts[countJobs[i].nStep][L] += aBandCounts[i][L];

    struct CJob {
        std::size_t nStep;
        CColumnBand band;  // empty: the whole step
    };
    std::vector<CJob> jobs;
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const CBandedStep& step = steps[s];
        if (!step.pOp)
            continue;
        if ((step.pOp->fnRunColumns || countsFirst(step)) && !bands.empty())
            for (const CColumnBand& band : bands)
                jobs.push_back({s, band});
        else
            jobs.push_back({s, {}});
    }
    RunJobsAtOnce(int(jobs.size()), nThreads, [&](int i) {
        const CJob& job = jobs[std::size_t(i)];
        const CBandedStep& step = steps[job.nStep];
        CJobOutput out(apBitmap, nWidth, nHeight);
        if (job.band.x1 <= job.band.x0)
            step.pOp->fnRun(src, out, step.a);
        else if (countsFirst(step))
            step.pOp->fnRunCountedColumns(src, out, step.a, aStepCounts[job.nStep], job.band.x0, job.band.x1);
        else
            step.pOp->fnRunColumns(src, out, step.a, job.band.x0, job.band.x1);
    });
}
