// Work spread over several threads in the headless mode: many pictures at once, or the
// commands of one report at once, within one budget of memory that they share.
#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <functional>
#include <mutex>

// The memory the parallel jobs share: a job takes its estimated share before it loads its
// picture and gives it back when its result is out, waiting while the others hold too much.
// A job whose share alone is more than the whole still runs, but only when no other does (its
// loader then says whether the picture fits).
class CSharedMemoryBudget
{
public:
    explicit CSharedMemoryBudget(qint64 nTotalBytes) : m_nTotal(nTotalBytes) {}

    qint64 Total() const { return m_nTotal; }
    void Acquire(qint64 nBytes);
    void Release(qint64 nBytes);
    // False when Acquire(nBytes) would have to wait now.
    bool WouldFit(qint64 nBytes) const;

private:
    bool FitsLocked(qint64 nBytes) const { return m_nUsed == 0 || m_nUsed + nBytes <= m_nTotal; }

    const qint64 m_nTotal;
    qint64 m_nUsed = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_cvFreed;
};

// The number of threads to use for nItems jobs when nAsked were asked for (0: one a core).
int JobThreads(int nAsked, int nItems);

// Runs fnJob(i) for every i in 0 .. nItems - 1 on nThreads threads (this one among them),
// taking the items in order; each job holds fnShare(i) bytes of the budget while it runs
// (a negative share: the whole budget, so that the job runs alone).
void RunJobs(int nItems, int nThreads, CSharedMemoryBudget& budget, const std::function<qint64(int)>& fnShare,
             const std::function<void(int)>& fnJob);
