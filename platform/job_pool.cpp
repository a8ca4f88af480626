#include "platform/job_pool.h"

#include "platform/library_messages.h"


#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>

namespace {
thread_local CHeldMessages* t_pHeld = nullptr;

// One heap for every thread, and blocks from a megabyte up mapped on their own (and given back
// when freed), whatever was freed before: the address space a job takes is then what it holds.
void UseOneHeap()
{
    static std::once_flag s_once;
    std::call_once(s_once, [] {
        mallopt(M_ARENA_MAX, 1);
        mallopt(M_MMAP_THRESHOLD, 1 << 20);
    });
}
} // namespace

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
    m_cvFreed.notify_all();
}

void CSharedMemoryBudget::SetAside(qint64 nBytes)
{
    std::lock_guard lock(m_mutex);
    m_nTotal = std::max<qint64>(0, m_nTotal - nBytes);
}

bool CSharedMemoryBudget::WouldFit(qint64 nBytes) const
{
    std::lock_guard lock(m_mutex);
    return FitsLocked(nBytes);
}

int JobThreads(int nAsked, int nItems)
{
    const int nCores = int(std::max(1u, std::thread::hardware_concurrency()));
    return qBound(1, nAsked > 0 ? nAsked : nCores, std::max(1, nItems));
}

qint64 WorkerThreadBytes()
{
    // A new thread's stack is as large as the limit for the main one; 8 MiB where it is unlimited.
    constexpr qint64 kDefaultStack = qint64(8) << 20, kGuard = 64 << 10;
    rlimit lim{};
    if (getrlimit(RLIMIT_STACK, &lim) != 0 || lim.rlim_cur == RLIM_INFINITY || lim.rlim_cur > (rlim_t(1) << 40))
        return kDefaultStack + kGuard;
    return qint64(lim.rlim_cur) + kGuard;
}

void RunJobs(int nItems, int nThreads, CSharedMemoryBudget& budget, const std::function<qint64(int)>& fnShare,
             const std::function<void(int)>& fnJob)
{
    if (nThreads > 1) {
        UseOneHeap();
        budget.SetAside(qint64(nThreads - 1) * WorkerThreadBytes());
    }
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
    threads.reserve(std::size_t(std::max(0, nThreads - 1)));
    for (int n = 1; n < nThreads; ++n) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no room for another thread: those running share the jobs
        }
    }
    work();
    for (std::thread& thread : threads)
        thread.join();
}

CMessageGathering::CMessageGathering()
{
    // Elsewhere the message goes where it went before: standard error without a window, a
    // message box in it.
    m_previous = SetMessageBoxHandler([this](const QString& strText) {
        if (t_pHeld)
            t_pHeld->m_astrMessages.append(strText);
        else if (m_previous)
            m_previous(strText);
        else
            WriteStandardError((QStringLiteral("tavro: ") + strText + QLatin1Char('\n')).toUtf8());
    });
}

CMessageGathering::~CMessageGathering()
{
    SetMessageBoxHandler(std::move(m_previous));
}

CHeldMessages::CHeldMessages() : m_pOuter(t_pHeld)
{
    t_pHeld = this;
}

CHeldMessages::~CHeldMessages()
{
    t_pHeld = m_pOuter;
}
