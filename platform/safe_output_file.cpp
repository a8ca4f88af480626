#include "platform/safe_output_file.h"

#include "platform/write_failure.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Either test is enough: mode 0444 has no write bit for anyone, while a 0644 file of another user
// is caught by access.
bool IsReadOnly(const QByteArray& name, const struct stat& st)
{
    // Root may write anything, so the permission bits say what the owner meant.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(name.constData(), W_OK) != 0;
}

QByteArray RandomSuffix()
{
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray suffix(6, 'x');
    for (char& c : suffix)
        c = kChars[QRandomGenerator::global()->bounded(int(sizeof(kChars) - 1))];
    return suffix;
}

// "a.txt" gives ".", "/a.txt" gives "/" and "/tmp/a.txt" gives "/tmp".
QByteArray DirectoryOf(const QByteArray& path)
{
    const int nSlash = path.lastIndexOf('/');
    return nSlash < 0 ? QByteArray(".") : nSlash == 0 ? QByteArray("/") : path.left(nSlash);
}
} // namespace

EOutputCheck CheckOutputTarget(const QString& strPath, QString& strError)
{
    const QByteArray name = QFile::encodeName(strPath);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        // Saved at once, since the lstat below can overwrite errno.
        const int nError = errno;
        struct stat lst {};
        if (nError == ELOOP) {
            strError = QCoreApplication::translate("Tavro", "符号链接成环，无法确定要写入的文件");
        } else if (nError == ENOENT && ::lstat(name.constData(), &lst) == 0) {
            // stat follows links and lstat does not, so a name that only lstat finds is a dangling
            // link.
            strError = QCoreApplication::translate("Tavro", "这是指向不存在的文件的符号链接");
        } else if (nError == ENOENT) {
            return EOutputCheck::Writable;  // a new file; its folder is looked at when it is made
        } else {
            strError = qt_error_string(nError);
        }
        return EOutputCheck::Refused;
    }
    if (!S_ISREG(st.st_mode)) {
        strError = QCoreApplication::translate("Tavro", "它已存在，但不是普通文件（可能是设备、管道或文件夹）");
        return EOutputCheck::Refused;
    }
    if (IsReadOnly(name, st)) {
        strError = QCoreApplication::translate("Tavro", "这是只读文件");
        return EOutputCheck::ReadOnly;
    }
    return EOutputCheck::Writable;
}

CSafeOutputFile::CSafeOutputFile(const QString& strTarget, bool bReplaceReadOnly)
    : m_strTarget(strTarget), m_bReplaceReadOnly(bReplaceReadOnly)
{
}

CSafeOutputFile::~CSafeOutputFile()
{
    cancelWriting();
}

QByteArray CSafeOutputFile::TempName(const QByteArray& target, const QByteArray& suffix)
{
    const int nSlash = target.lastIndexOf('/');
    const QByteArray dir = target.left(nSlash + 1);
    QByteArray base = target.mid(nSlash + 1);
    // ".", the name, ".tavro-" and the suffix must stay within a file name's length; a long
    // name is cut at a character boundary.
    const int nRoom = NAME_MAX - 1 - 7 - int(suffix.size());
    if (base.size() > nRoom) {
        // With a six-character suffix and NAME_MAX at 255, nRoom is 241. If byte 241 is a UTF-8
        // continuation byte (10xxxxxx), the cut moves back to the first byte of that character and
        // drops it whole.
        int n = nRoom;
        while (n > 0 && (std::uint8_t(base[n]) & 0xC0) == 0x80)
            --n;
        base.truncate(n);
    }
    return dir + '.' + base + ".tavro-" + suffix;
}

bool CSafeOutputFile::Fail(const QString& strReason)
{
    cancelWriting();
    // Set after cancelWriting, because closing a QFile clears its error string.
    setErrorString(strReason);
    return false;
}

bool CSafeOutputFile::open(OpenMode mode)
{
    if (isOpen() || m_fd >= 0 || (mode & ~QIODevice::Unbuffered) != QIODevice::WriteOnly)
        return Fail(QCoreApplication::translate("Tavro", "输出文件只能以只写方式打开一次"));
    QString strWhy;
    switch (CheckOutputTarget(m_strTarget, strWhy)) {
    case EOutputCheck::Writable:
        break;
    case EOutputCheck::ReadOnly:
        if (m_bReplaceReadOnly)
            break;
        [[fallthrough]];
    case EOutputCheck::Refused:
        return Fail(strWhy);
    }

    const QByteArray name = QFile::encodeName(m_strTarget);
    struct stat st {};
    const bool bExists = ::stat(name.constData(), &st) == 0;
    if (!FindFinal(name, bExists))
        return Fail(qt_error_string(errno));
    if (!CreateTemp()) {
        const int nError = errno;
        // After failed attempts m_temp may name a file that belongs to someone else; once cleared,
        // Fail cannot unlink it.
        m_temp.clear();
        return Fail(qt_error_string(nError));
    }
    if (bExists)
        KeepOwnerAndMode(st);
    // DontCloseHandle leaves m_fd ours: commit still needs it after QFile is closed.
    if (!QFile::open(m_fd, mode, QFileDevice::DontCloseHandle))
        return Fail(QFile::errorString());
    return true;
}

bool CSafeOutputFile::FindFinal(const QByteArray& name, bool bExists)
{
    // A link to a regular file: the file it leads to is replaced and the link kept.
    m_final = name;
    struct stat lst {};
    if (!bExists || ::lstat(name.constData(), &lst) != 0 || !S_ISLNK(lst.st_mode))
        return true;
    char* pszReal = ::realpath(name.constData(), nullptr);
    if (!pszReal)
        return false;
    m_final = pszReal;
    std::free(pszReal);
    return true;
}

// m_temp stays empty when O_TMPFILE succeeds, and NameTheTemp relies on that. Otherwise O_EXCL
// makes a taken name fail with EEXIST, the one error that another suffix can cure.
bool CSafeOutputFile::CreateTemp()
{
    // A file without a name where the system has them, so that a killed program leaves nothing;
    // otherwise a hidden one that says whose it is.
    m_fd = ::open(DirectoryOf(m_final).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    for (int nTry = 0; nTry < 100 && m_fd < 0; ++nTry) {
        m_temp = TempName(m_final, RandomSuffix());
        m_fd = ::open(m_temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    return m_fd >= 0;
}

// Best effort: if the owner cannot be changed, the group alone is tried, and a failure does not
// stop the write. The mask drops the file type, so 0100644 becomes 0644.
void CSafeOutputFile::KeepOwnerAndMode(const struct stat& st)
{
    // The owner first: changing it may clear the set-id bits the mode then restores.
    if (::fchown(m_fd, st.st_uid, st.st_gid) != 0)
        (void)::fchown(m_fd, uid_t(-1), st.st_gid);
    (void)::fchmod(m_fd, st.st_mode & 07777);
}

// linkat gives the unnamed file a name through its /proc entry, so m_fd must still be open. It
// does not replace an existing name, hence the retries here and the separate rename in commit.
bool CSafeOutputFile::NameTheTemp()
{
    if (!m_temp.isEmpty())
        return true;
    const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(m_fd);
    for (int nTry = 0; nTry < 100; ++nTry) {
        const QByteArray temp = TempName(m_final, RandomSuffix());
        if (::linkat(AT_FDCWD, procPath.constData(), AT_FDCWD, temp.constData(), AT_SYMLINK_FOLLOW) == 0) {
            m_temp = temp;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    return false;
}

qint64 CSafeOutputFile::writeData(const char* pData, qint64 nLen)
{
    // Qt's own text for a failed write says nothing of the cause; the system's error does.
    errno = 0;
    const qint64 nWritten = QFile::writeData(pData, nLen);
    if (nWritten < nLen)
        m_nWriteErrno = errno ? errno : EIO;
    if (nWritten > 0)
        StartWriteback(nWritten);
    return nWritten;
}

void CSafeOutputFile::StartWriteback(qint64 nWritten)
{
    // A large file goes to the disk while the rest of it is made, a few megabytes at a time,
    // so that the sync in commit() waits for little more than the last of them. Only a hint
    // to the system: where it cannot, commit() still syncs it all.
    constexpr qint64 kWritebackBytes = qint64(8) << 20;
    m_nWritten += nWritten;
    if (m_nWritten - m_nWritebackFrom < kWritebackBytes)
        return;
    (void)::sync_file_range(m_fd, m_nWritebackFrom, m_nWritten - m_nWritebackFrom, SYNC_FILE_RANGE_WRITE);
    m_nWritebackFrom = m_nWritten;
}

bool CSafeOutputFile::flush()
{
    errno = 0;
    if (QFile::flush())
        return true;
    m_nWriteErrno = errno ? errno : EIO;
    return false;
}

QString CSafeOutputFile::WriteFailure() const
{
    return m_nWriteErrno ? WriteFailureReason(m_nWriteErrno) : errorString();
}

bool CSafeOutputFile::commit()
{
    if (!isOpen() || m_fd < 0)
        return Fail(QCoreApplication::translate("Tavro", "输出文件没有打开"));
    if (!flush())
        return Fail(WriteFailure());
    // Errors the disk reports only when the data reaches it count as failed writes.
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        return Fail(WriteFailureReason(errno));
    QFile::close();
    if (!NameTheTemp())
        return Fail(qt_error_string(errno));
    ::close(m_fd);
    m_fd = -1;
    if (::rename(m_temp.constData(), m_final.constData()) != 0)
        return Fail(qt_error_string(errno));
    m_temp.clear();
    return true;
}

void CSafeOutputFile::cancelWriting()
{
    if (isOpen())
        QFile::close();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.isEmpty()) {
        ::unlink(m_temp.constData());
        m_temp.clear();
    }
}
