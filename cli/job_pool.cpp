/*
 * Worker threads draw item numbers from one shared counter, and each waits for its item's share of
 * memory before running it, so large jobs hold others back instead of overrunning the total.
 */
#include "cli/job_pool.h"

#include <QtGlobal>

#include <atomic>
#include <thread>
#include <vector>

void CSharedMemoryBudget::Acquire(qint64 nBytes)
{
    std::unique_lock lock(m_mutex);
    m_cvFreed.wait(lock, [&] { return FitsLocked(nBytes); });
    m_nUsed += nBytes;
}

void CSharedMemoryBudget::Release(qint64 nBytes)
{
    {
        std::lock_guard lock(m_mutex);
        m_nUsed -= nBytes;
    }
    // Wakes every waiter because their shares differ: a single one woken might still not fit while
    // another would.
    m_cvFreed.notify_all();
}

bool CSharedMemoryBudget::WouldFit(qint64 nBytes) const
{
    std::lock_guard lock(m_mutex);
    return FitsLocked(nBytes);
}

int JobThreads(int nAsked, int nItems)
{
    const int nCores = int(std::max(1u, std::thread::hardware_concurrency()));
    // 8 asked for 3 items gives 3; no items still gives 1, since qBound needs an upper bound no
    // lower than its lower one.
    return qBound(1, nAsked > 0 ? nAsked : nCores, std::max(1, nItems));
}

void RunJobs(int nItems, int nThreads, CSharedMemoryBudget& budget, const std::function<qint64(int)>& fnShare,
             const std::function<void(int)>& fnJob)
{
    std::atomic<int> nNext{0};
    auto work = [&] {
        for (int i = nNext++; i < nItems; i = nNext++) {
            const qint64 nAsked = fnShare(i);
            const qint64 nShare = nAsked >= 0 ? nAsked : budget.Total();
            budget.Acquire(nShare);
            fnJob(i);
            budget.Release(nShare);
        }
    };
    std::vector<std::thread> threads;
    for (int n = 1; n < nThreads; ++n)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
}
