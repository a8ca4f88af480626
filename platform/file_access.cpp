/*
 * Checks the type by name, opens without blocking, checks the descriptor again, then gives it to
 * the QFile.
 */
#include "platform/file_access.h"

#include <QCoreApplication>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString NotRegularReason()
{
    return QCoreApplication::translate("Tavro", "不是普通文件（可能是管道、设备或文件夹）");
}
} // namespace

QString OpenForReading(QFile& file)
{
    const QByteArray name = QFile::encodeName(file.fileName());
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return qt_error_string(errno);
    if (!S_ISREG(st.st_mode))
        return NotRegularReason();
    // Without blocking, in case the name was swapped for a FIFO since the look.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return qt_error_string(errno);
    // This looks at what was really opened, whatever the name pointed to at the first check.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return NotRegularReason();
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From here on the QFile closes the descriptor; until this succeeds, each failure path has to.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    return {};
}
