// Writing a file the program makes (an exported picture) so that the name given is the only
// thing that ever changes: a target that is not a plain file is refused, a read-only one is
// only replaced when the user said so, and the new content replaces the old in one step.
#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

enum class EOutputCheck {
    Writable,  // a new file, or an existing regular file that may be replaced
    ReadOnly,  // an existing regular file without write permission: replaced only when confirmed
    Refused,   // anything else: a device, FIFO, folder or socket, a link loop or a dangling link
};

// What strPath is as an output, after following links. strError holds the reason for ReadOnly
// and Refused.
EOutputCheck CheckOutputTarget(const QString& strPath, QString& strError);

// A file written beside its target under a hidden name, ".NAME.tavro-XXXXXX" (where the system
// allows, a file without a name until it is complete), that replaces the target only on
// commit(). The new file keeps an existing target's mode and, as far as the system allows, its
// owner and group; a link to a regular file keeps pointing to the replaced file. Destroyed
// without commit(), it leaves the target as it was and nothing behind.
class CSafeOutputFile : public QFile
{
public:
    // With bReplaceReadOnly, a read-only target is replaced (the user has confirmed it).
    explicit CSafeOutputFile(const QString& strTarget, bool bReplaceReadOnly = false);
    ~CSafeOutputFile() override;
    CSafeOutputFile(const CSafeOutputFile&) = delete;
    CSafeOutputFile& operator=(const CSafeOutputFile&) = delete;

    // Checks the target and starts the new file; only QIODevice::WriteOnly is taken.
    bool open(OpenMode mode) override;
    // Writes out and syncs what was written, then puts it in the target's place.
    bool commit();
    // Drops what was written; the target stays as it was.
    void cancelWriting();
    // QFile's flush, keeping the system's error when it fails (it hides QFile's, which is not
    // virtual: callers hold the file as what it is).
    bool flush();
    // Why the last write or flush failed, naming the cause (see write_failure.h); without one
    // that failed, the file's error string.
    QString WriteFailure() const;

    // The hidden name the file lies under until commit(), built from the target's name.
    static QByteArray TempName(const QByteArray& target, const QByteArray& suffix);

protected:
    qint64 writeData(const char* pData, qint64 nLen) override;

private:
    bool Fail(const QString& strReason);
    // The steps of open(): the file to replace (the target, or where its links lead; false with
    // errno set), the new file beside it (false with errno set), an existing target's owner and
    // mode on the new file.
    bool FindFinal(const QByteArray& name, bool bExists);
    bool CreateTemp();
    void KeepOwnerAndMode(const struct stat& st);
    bool NameTheTemp();
    // Counts nWritten more bytes written and starts the disk's writing of what has gathered.
    void StartWriteback(qint64 nWritten);

    const QString m_strTarget;
    const bool m_bReplaceReadOnly;
    QByteArray m_final;  // the file replaced: the target, or the file its links lead to
    QByteArray m_temp;   // the temporary file's name, empty while it has none
    int m_fd = -1;
    int m_nWriteErrno = 0;  // the system's error of the last write that failed
    qint64 m_nWritten = 0;        // bytes written so far
    qint64 m_nWritebackFrom = 0;  // where the bytes the disk has not been asked to write begin
};
