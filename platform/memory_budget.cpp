#include "platform/memory_budget.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <limits>

#include <sys/resource.h>
#include <unistd.h>

namespace {
constexpr qint64 kUnlimited = std::numeric_limits<qint64>::max();

QByteArray ReadSmallFile(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(64 * 1024);
}

qint64 PageBytes()
{
    const long nPage = sysconf(_SC_PAGESIZE);
    return nPage > 0 ? nPage : 4096;
}

// MemAvailable: what the kernel reckons can be had without swapping, page cache included.
qint64 PhysicalAvailable()
{
    for (const QByteArray& line : ReadSmallFile(QStringLiteral("/proc/meminfo")).split('\n')) {
        if (!line.startsWith("MemAvailable:"))
            continue;
        bool bOk = false;
        const qint64 nKiB = line.mid(13).trimmed().split(' ').value(0).toLongLong(&bOk);
        if (bOk)
            return nKiB * 1024;
    }
    const long nPages = sysconf(_SC_AVPHYS_PAGES);
    return nPages > 0 ? qint64(nPages) * PageBytes() : kUnlimited;
}

// What is left under a resource limit, given what the process uses of it now.
qint64 LeftUnderLimit(int nResource, qint64 nUsed)
{
    rlimit lim{};
    if (getrlimit(nResource, &lim) != 0 || lim.rlim_cur == RLIM_INFINITY)
        return kUnlimited;
    const qint64 nLimit = lim.rlim_cur > rlim_t(kUnlimited) ? kUnlimited : qint64(lim.rlim_cur);
    return std::max<qint64>(0, nLimit - nUsed);
}

// The process's address space and data segment, in bytes, from /proc/self/statm.
void ProcessSizes(qint64& nVirtual, qint64& nData)
{
    const QList<QByteArray> fields = ReadSmallFile(QStringLiteral("/proc/self/statm")).trimmed().split(' ');
    nVirtual = fields.value(0).toLongLong() * PageBytes();
    nData = fields.value(5).toLongLong() * PageBytes();
}

// What is left under the tightest memory limit of a control group and the groups above it, in
// the hierarchy mounted at strRoot. A group without a limit file, or with no limit, is passed.
qint64 LeftUnderGroupLimits(const QString& strRoot, const QByteArray& group, const char* pszLimit,
                            const char* pszUsage)
{
    qint64 nLeft = kUnlimited;
    for (QString strDir = strRoot + QString::fromUtf8(group);;) {
        bool bLimit = false, bUsed = false;
        const qint64 nMax = ReadSmallFile(strDir + QLatin1String(pszLimit)).trimmed().toLongLong(&bLimit);
        const qint64 nUsed = ReadSmallFile(strDir + QLatin1String(pszUsage)).trimmed().toLongLong(&bUsed);
        if (bLimit && bUsed)
            nLeft = std::min(nLeft, std::max<qint64>(0, nMax - nUsed));
        if (strDir.size() <= strRoot.size())
            break;
        strDir.truncate(std::max(qsizetype(strRoot.size()), strDir.lastIndexOf(QLatin1Char('/'))));
    }
    return nLeft;
}

// The memory limits of the process's control groups, version 2 ("0::/path") or version 1's
// memory controller ("N:memory:/path").
qint64 ControlGroupAvailable()
{
    qint64 nLeft = kUnlimited;
    for (const QByteArray& line : ReadSmallFile(QStringLiteral("/proc/self/cgroup")).split('\n')) {
        const QList<QByteArray> parts = line.split(':');
        if (parts.size() < 3)
            continue;
        const QByteArray group = parts[2].trimmed() == "/" ? QByteArray() : parts[2].trimmed();
        if (parts[0] == "0" && parts[1].isEmpty())
            nLeft = std::min(nLeft, LeftUnderGroupLimits(QStringLiteral("/sys/fs/cgroup"), group, "/memory.max",
                                                         "/memory.current"));
        else if (parts[1].split(',').contains("memory"))
            nLeft = std::min(nLeft, LeftUnderGroupLimits(QStringLiteral("/sys/fs/cgroup/memory"), group,
                                                         "/memory.limit_in_bytes", "/memory.usage_in_bytes"));
    }
    return nLeft;
}
} // namespace

qint64 SystemAvailableMemory()
{
    qint64 nVirtual = 0, nData = 0;
    ProcessSizes(nVirtual, nData);
    return std::min({PhysicalAvailable(), LeftUnderLimit(RLIMIT_AS, nVirtual), LeftUnderLimit(RLIMIT_DATA, nData),
                     ControlGroupAvailable()});
}

qint64 ProcessResidentMemory()
{
    const QList<QByteArray> fields = ReadSmallFile(QStringLiteral("/proc/self/statm")).trimmed().split(' ');
    return std::max<qint64>(0, fields.value(1).toLongLong()) * PageBytes();
}

bool FitsMemoryBudget(qint64 nPixels, const CMemoryBudget& budget, int nBytesPerPixel)
{
    if (nPixels < 0 || nPixels > budget.nMaxPixels)
        return false;
    // Only a picture within the pixel cap is weighed, so the product cannot overflow.
    const qint64 nAvailable =
        budget.nAvailableBytes == CMemoryBudget::kAskSystem ? SystemAvailableMemory() : budget.nAvailableBytes;
    return nPixels <= kMaxImagePixels && nPixels * nBytesPerPixel <= nAvailable;
}
