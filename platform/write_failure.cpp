/*
 * Turns a failure into translated text, with system error numbers first mapped onto the same few
 * causes so that both routes share one wording.
 */
#include "platform/write_failure.h"

#include <QCoreApplication>

#include <cerrno>

QString WriteFailureText(EWriteFailure failure)
{
    switch (failure) {
    case EWriteFailure::Memory: return QCoreApplication::translate("Tavro", "内存不足");
    case EWriteFailure::DiskFull: return QCoreApplication::translate("Tavro", "磁盘已满");
    case EWriteFailure::FileSizeLimit: return QCoreApplication::translate("Tavro", "超出了文件大小限制（ulimit -f）");
    case EWriteFailure::Drawing: return QCoreApplication::translate("Tavro", "内存不足，网格未能画出");
    }
    // Reached only by a value outside the four enumerators, which gives an empty string.
    return {};
}

QString WriteFailureReason(int nErrno)
{
    switch (nErrno) {
    case ENOSPC:
    case EDQUOT: return WriteFailureText(EWriteFailure::DiskFull);
    case EFBIG: return WriteFailureText(EWriteFailure::FileSizeLimit);
    case ENOMEM: return WriteFailureText(EWriteFailure::Memory);
    // Drawing has no errno, so it comes only from the enum.
    default: return qt_error_string(nErrno);
    }
}
