/*
 * Opens a picture from a named file or from standard input, and writes results to standard output.
 * Piped input is gathered whole in memory, then handed to the document as a stream. Both writers
 * go through one helper that opens the descriptor, flushes it and settles the error text.
 */
#include "cli/picture_input.h"

#include "doc/image_document.h"
#include "lang/language.h"
#include "output/image_export.h"
#include "platform/memory_budget.h"
#include "platform/message_box.h"
#include "platform/stream_input.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <functional>

#include <unistd.h>

namespace {
const char* const kStandardInputName = QT_TRANSLATE_NOOP("Tavro", "标准输入");
const char* const kInputIsTerminal =
    QT_TRANSLATE_NOOP("Tavro", "标准输入是终端：请用管道送入一幅图像，或给出文件名");
const char* const kInputTooLong = QT_TRANSLATE_NOOP("Tavro", "标准输入超过 %1 MiB，比程序能打开的任何图像都大");
const char* const kCannotReadInput = QT_TRANSLATE_NOOP("Tavro", "无法读取标准输入：%1");

bool WriteToStandardOutput(QString& strError, const std::function<bool(QIODevice&)>& write)
{
    QFile out;
    // DontCloseHandle keeps the process's standard output open after out is destroyed.
    if (!out.open(STDOUT_FILENO, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        strError = out.errorString();
        return false;
    }
    // Both callers' write functions fill this same string, so it is emptied first: text found
    // after a failure is theirs, and otherwise the device's own error is used. The flush counts
    // too, as buffered bytes may fail only there.
    strError.clear();
    if (!write(out) || !out.flush()) {
        if (strError.isEmpty())
            strError = out.errorString();
        return false;
    }
    return true;
}
} // namespace

bool IsStandardStream(const QString& strName)
{
    return strName == QLatin1String("-");
}

bool OpenPictureArgument(CTavroDoc& doc, const QString& strFile)
{
    if (!IsStandardStream(strFile))
        return doc.OnOpenDocument(strFile);
    // Reading from a terminal would sit waiting for typed input.
    if (isatty(STDIN_FILENO)) {
        TavroMessageBox(UiText(kInputIsTerminal));
        return false;
    }
    const qint64 nLimit = std::min(kMaxStreamBytes, SystemAvailableMemory());
    QByteArray data;
    int nErrno = 0;
    switch (ReadWholeStream(STDIN_FILENO, nLimit, data, nErrno)) {
    case EStreamRead::Ok:
        break;
    case EStreamRead::TooLong:
        // The shift turns bytes into whole MiB, rounding down: 1610612736 gives 1536.
        TavroMessageBox(UiText(kInputTooLong).arg(nLimit >> 20));
        return false;
    case EStreamRead::Failed:
        TavroMessageBox(UiText(kCannotReadInput).arg(QString::fromLocal8Bit(std::strerror(nErrno))));
        return false;
    }
    // QBuffer works on data itself, not a copy, so data must outlive it.
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return doc.OnOpenStream(buffer, UiText(kStandardInputName));
}

bool WriteImageToStandardOutput(const QImage& img, const QByteArray& format, QString& strError)
{
    return WriteToStandardOutput(strError, [&](QIODevice& out) { return WriteImageTo(img, format, out, strError); });
}

bool WritePaneToStandardOutput(const CPaneBitmap& bmp, const QByteArray& format, QString& strError)
{
    return WriteToStandardOutput(strError, [&](QIODevice& out) { return WritePaneTo(bmp, format, out, strError); });
}
