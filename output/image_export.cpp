#include "output/image_export.h"

#include "output/bmp_writer.h"
#include "output/png_writer.h"

#include "doc/image_document.h"
#include "lang/res_string.h"
#include "platform/pane_bitmap.h"
#include "platform/safe_output_file.h"
#include "platform/write_failure.h"
#include "view/grid_renderer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <filesystem>
#include <system_error>

bool CanExport(const CTavroDoc& doc)
{
    return doc.GetPaneBitmap(0) != nullptr;
}

bool CanExportPane(const CTavroDoc& doc, int nPane)
{
    const CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
    return CanExport(doc) && doc.GetCaption(nPane) && pBmp && pBmp->HasBits();
}

QImage ExportImage(const CTavroDoc& doc, const CExportChoice& choice)
{
    if (!CanExport(doc))
        return QImage();
    if (choice.bGrid)
        return RenderGrid(doc);
    if (!CanExportPane(doc, choice.nPane))
        return QImage();
    return doc.GetPaneBitmap(choice.nPane)->ToImage();
}

bool IsSameFile(const QString& strA, const QString& strB)
{
    // Also a link to it, or the same folder named another way.
    std::error_code ec;
    if (std::filesystem::equivalent(std::filesystem::path(QFile::encodeName(strA).toStdString()),
                                    std::filesystem::path(QFile::encodeName(strB).toStdString()), ec))
        return true;
    return QFileInfo(strA).absoluteFilePath() == QFileInfo(strB).absoluteFilePath();
}

bool IsOpenedPicture(const CTavroDoc& doc, const QString& strPath)
{
    return !doc.GetPathName().isEmpty() && IsSameFile(doc.GetPathName(), strPath);
}

QByteArray ImageFormatOf(const QString& strPath)
{
    const QByteArray suffix = QFileInfo(strPath).suffix().toLower().toLatin1();
    return suffix == "png" || suffix == "bmp" ? suffix : QByteArray();
}

void ExportSize(const CTavroDoc& doc, const CExportChoice& choice, qint64& w, qint64& h)
{
    const int nFactor = choice.bGrid ? 2 : 1;
    w = qint64(doc.SourceWidth()) * nFactor;
    h = qint64(doc.SourceHeight()) * nFactor;
}

bool CheckOutputSize(qint64 w, qint64 h, const QByteArray& format, QString& strError)
{
    if (w > kMaxOutputWidth) {
        strError = ResString(IDS_OUTPUT_TOO_WIDE)
                       .arg(w)
                       .arg(kMaxOutputWidth);
        return false;
    }
    if (format == "png" && (w > kMaxPngSide || h > kMaxPngSide)) {
        strError = ResString(IDS_PNG_TOO_LARGE)
                       .arg(w)
                       .arg(h)
                       .arg(kMaxPngSide);
        return false;
    }
    // A BMP file stores its size in 32 bits, and readers take it as signed.
    const qint64 nBmpBytes = 54 + (w * 24 + 31) / 32 * 4 * h;
    if (format == "bmp" && nBmpBytes > kMaxBmpFileBytes) {
        strError = ResString(IDS_BMP_TOO_LARGE)
                       .arg(w)
                       .arg(h)
                       .arg(nBmpBytes);
        return false;
    }
    return true;
}

namespace {
// Opens a safe output file for strPath, lets write fill it and commits it. write returns false
// on failure, with its reason in strError or an empty strError for a failed write.
template <class FWrite>
bool SaveThrough(const QString& strPath, bool bReplaceReadOnly, QString& strError, FWrite write)
{
    // Never written in place: the target is replaced once the new file is complete.
    CSafeOutputFile file(strPath, bReplaceReadOnly);
    if (!file.open(QIODevice::WriteOnly)) {
        strError = file.errorString();
        return false;
    }
    // The writers notice a short write; the save file's commit would not notice one that
    // happens when its buffer is flushed, so flush first and look.
    strError.clear();
    if (!write(file) || !file.flush()) {
        // The device says what went wrong with it; a writer that failed on its own could not
        // get the memory it works in.
        if (file.error() != QFileDevice::NoError)
            strError = file.WriteFailure();
        else if (strError.isEmpty())
            strError = WriteFailureText(EWriteFailure::Memory);
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        strError = file.errorString();
        return false;
    }
    return true;
}
} // namespace

bool WriteImageTo(const QImage& img, const QByteArray& format, QIODevice& dev, QString& strError)
{
    // Our own PNG writer takes the pictures the program makes (it is many times faster on a
    // large grid); the image writer takes the rest.
    if (format == "png" && CanWritePng(img))
        return WritePng(img, dev);
    QImageWriter writer(&dev, format);
    if (writer.write(img))
        return true;
    if (writer.error() != QImageWriter::DeviceError)
        strError = writer.errorString();
    return false;
}

bool WritePaneTo(const CPaneBitmap& bmp, const QByteArray& format, QIODevice& dev, QString& strError)
{
    if (format == "bmp")
        return WritePaneBmp(bmp, dev);
    return WriteImageTo(bmp.ToImage(), format, dev, strError);
}

bool WriteImageFile(const QImage& img, const QString& strPath, QString& strError, bool bReplaceReadOnly)
{
    const QByteArray format = ImageFormatOf(strPath);
    if (format.isEmpty()) {
        strError = ResString(IDS_ONLY_PNG_BMP);
        return false;
    }
    if (!CheckOutputSize(img.width(), img.height(), format, strError))
        return false;
    return SaveThrough(strPath, bReplaceReadOnly, strError,
                       [&](QIODevice& file) { return WriteImageTo(img, format, file, strError); });
}

bool WritePaneFile(const CPaneBitmap& bmp, const QString& strPath, QString& strError)
{
    const QByteArray format = ImageFormatOf(strPath);
    if (format != "bmp")
        return WriteImageFile(bmp.ToImage(), strPath, strError);
    if (!CheckOutputSize(bmp.Width(), bmp.Height(), format, strError))
        return false;
    return SaveThrough(strPath, false, strError, [&](QIODevice& file) { return WritePaneTo(bmp, format, file, strError); });
}
