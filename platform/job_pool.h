// Work spread over several threads in the headless mode: many pictures at once, or the
// commands of one report at once, within one budget of memory that they share.
#pragma once

#include "platform/message_box.h"

#include <QStringList>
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
    // Takes nBytes out of the whole for good (what the workers hold whatever their jobs).
    void SetAside(qint64 nBytes);
    void Acquire(qint64 nBytes);
    void Release(qint64 nBytes);
    // False when Acquire(nBytes) would have to wait now.
    bool WouldFit(qint64 nBytes) const;

private:
    bool FitsLocked(qint64 nBytes) const { return m_nUsed == 0 || m_nUsed + nBytes <= m_nTotal; }

    qint64 m_nTotal;
    qint64 m_nUsed = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_cvFreed;
};

// The number of threads to use for nItems jobs when nAsked were asked for (0: one a core).
int JobThreads(int nAsked, int nItems);

// The address space one worker thread takes whatever its job does: its stack.
qint64 WorkerThreadBytes();

// Runs fnJob(i) for every i in 0 .. nItems - 1 on nThreads threads (this one among them),
// taking the items in order; each job holds fnShare(i) bytes of the budget while it runs
// (a negative share: the whole budget, so that the job runs alone). The workers' stacks are
// set aside from the budget first, and all threads allocate from one heap: a heap of its own
// for each thread would reserve tens of megabytes of address space apiece that no share
// counts.
void RunJobs(int nItems, int nThreads, CSharedMemoryBudget& budget, const std::function<qint64(int)>& fnShare,
             const std::function<void(int)>& fnJob);

// While one lives, what the documents report on a thread that holds a CHeldMessages goes there
// instead of being shown (on the other threads it is shown as before).
class CMessageGathering
{
public:
    CMessageGathering();
    ~CMessageGathering();
    CMessageGathering(const CMessageGathering&) = delete;
    CMessageGathering& operator=(const CMessageGathering&) = delete;

private:
    MessageBoxHandler m_previous;
};

// The messages of the current thread's documents while it lives (see CMessageGathering).
class CHeldMessages
{
public:
    CHeldMessages();
    ~CHeldMessages();
    CHeldMessages(const CHeldMessages&) = delete;
    CHeldMessages& operator=(const CHeldMessages&) = delete;

    QStringList m_astrMessages;

private:
    CHeldMessages* const m_pOuter;
};
