// Many pictures in one run: the same commands on every file named, several files at once, the
// results in one folder, with progress on standard error.
#pragma once

#include "app/command_line.h"

#include <QString>
#include <QStringList>

#include <mutex>
#include <condition_variable>

// Where each picture's result goes: DIR/<name>.<format>, in the order the pictures are given.
// Two pictures with the same name (from different folders) go to <name>.png and <name>-2.png,
// never one over the other.
QStringList BatchOutputNames(const QStringList& files, const QString& strDir, const QByteArray& format);

// The memory the parallel jobs share: a job takes its estimated share before it loads its
// picture and gives it back when its result is written, waiting while the others hold too
// much. A job whose share alone is more than the whole still runs, but only when no other
// does (its loader then says whether the picture fits).
class CSharedMemoryBudget
{
public:
    explicit CSharedMemoryBudget(qint64 nTotalBytes) : m_nTotal(nTotalBytes) {}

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

// What a picture is expected to cost while it is worked on, in bytes: the loaded picture, the
// image written and its encoding. -1 when its size cannot be told without loading it.
qint64 EstimatedJobBytes(const QString& strFile, int nPane);

// Runs a parsed command line of mode Batch and returns its exit status: 0 when every picture
// was written, 1 when some were not (the count is printed), 2 for a usage error.
int RunBatch(const CCommandLine& cl);
