#include "cli/run_mode.h"

#include "cli/console_output.h"
#include "cli/picture_input.h"

#include "doc/image_document.h"
#include "lang/language.h"
#include "output/image_export.h"
#include "platform/safe_output_file.h"
#include "platform/write_failure.h"
#include "view/grid_renderer.h"

#include <algorithm>

#include <unistd.h>

namespace {
// The format of what goes to strOutput: the one asked for on standard output, else the one
// the name's extension says.
QByteArray OutputFormat(const QString& strOutput, const QByteArray& format)
{
    return IsStandardStream(strOutput) ? format : ImageFormatOf(strOutput);
}

// A run up to the commands' end: the output's checks, the open, the commands, on doc.
bool OpenAndRun(const QString& strFile, const QList<CCommandCall>& commands, int nPane, const QString& strOutput,
                const QByteArray& format, CTavroDoc& doc, QString& strError)
{
    // An output that cannot be written is refused before any work: a device, a link loop, a
    // read-only file (no one is there to confirm replacing it).
    QString strReason;
    if (!IsStandardStream(strOutput) && CheckOutputTarget(strOutput, strReason) != EOutputCheck::Writable) {
        strError = CannotWriteText(strOutput, strReason);
        return false;
    }

    if (!OpenPictureArgument(doc, strFile))
        return false;  // the document has reported why
    // So is a picture the output format cannot hold, before any command runs on it.
    qint64 nOutWidth = 0, nOutHeight = 0;
    ExportSize(doc, CExportChoice{nPane < 0, std::max(nPane, 0)}, nOutWidth, nOutHeight);
    if (!CheckOutputSize(nOutWidth, nOutHeight, OutputFormat(strOutput, format), strReason)) {
        strError = CannotWriteText(strOutput, strReason);
        return false;
    }
    // A command that ran short of memory has said so; nothing is written after it.
    for (const CCommandCall& call : commands)
        if (!doc.RunCall(call))
            return false;
    return true;
}
} // namespace

bool RenderGridRun(const QString& strFile, const QList<CCommandCall>& commands, const QString& strOutput, QImage& img,
                   QString& strError, const QByteArray& format)
{
    // The captions' font before the picture takes the memory (a batch's workers check it).
    LoadCaptionFont();
    CTavroDoc doc;
    if (!OpenAndRun(strFile, commands, -1, strOutput, format, doc, strError))
        return false;
    // The document is not needed after this: the grid takes over its memory pane by pane.
    img = RenderGridReleasing(doc);
    if (!CaptionFontDrawsHere())
        img = QImage();
    if (img.isNull())
        strError = WriteFailureText(EWriteFailure::Drawing);
    return !img.isNull();
}

bool WriteRun(const QString& strFile, const QList<CCommandCall>& commands, int nPane, const QString& strOutput,
              QString& strError, const QByteArray& format)
{
    const bool bToStandardOutput = IsStandardStream(strOutput);
    if (nPane < 0) {
        QImage img;
        if (!RenderGridRun(strFile, commands, strOutput, img, strError, format))
            return false;
        if (!(bToStandardOutput ? WriteImageToStandardOutput(img, format, strError)
                                : WriteImageFile(img, strOutput, strError))) {
            strError = CannotWriteText(strOutput, strError);
            return false;
        }
        return true;
    }
    CTavroDoc doc;
    if (!OpenAndRun(strFile, commands, nPane, strOutput, format, doc, strError))
        return false;
    // Only the pane written is needed from here on: let the rest go before it is written
    // (straight from its columns for a BMP, with no image of it in between).
    CPaneBitmap bmpOut;
    doc.ReleaseAllButPane(nPane, bmpOut);
    if (!bmpOut.HasBits() || bmpOut.Width() == 0 || bmpOut.Height() == 0) {
        strError = UiText(QT_TRANSLATE_NOOP("Tavro", "窗格 %1 没有图像")).arg(nPane);
        return false;
    }
    if (!(bToStandardOutput ? WritePaneToStandardOutput(bmpOut, format, strError)
                            : WritePaneFile(bmpOut, strOutput, strError))) {
        strError = CannotWriteText(strOutput, strError);
        return false;
    }
    return true;
}

int RunPicture(const CCommandLine& cl)
{
    if (IsStandardStream(cl.strOutput)) {
        // Pictures are not for reading on a terminal, and would leave it in disorder.
        if (isatty(STDOUT_FILENO))
            return UsageError(UiText(QT_TRANSLATE_NOOP("Tavro", "标准输出是终端：请把图像送入管道或文件")));
    } else if (!IsStandardStream(cl.strFile) && IsSameFile(cl.strFile, cl.strOutput)) {
        return UsageError(UiText(QT_TRANSLATE_NOOP("Tavro", "输出会覆盖打开的原图")));
    }

    QString strError;
    if (!WriteRun(cl.strFile, cl.commands, cl.nPane, cl.strOutput, strError, cl.format)) {
        if (!strError.isEmpty())
            PrintLine(stderr, QStringLiteral("tavro: %1").arg(strError));
        return 1;
    }
    return 0;
}
