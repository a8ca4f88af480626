#include "app/image_export.h"

#include "doc/image_document.h"
#include "platform/safe_output_file.h"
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

void ExportSize(const CTavroDoc& doc, const CExportChoice& choice, qint64& w, qint64& h)
{
    const int nFactor = choice.bGrid ? 2 : 1;
    w = qint64(doc.SourceWidth()) * nFactor;
    h = qint64(doc.SourceHeight()) * nFactor;
}

bool CheckOutputSize(qint64 w, qint64 h, const QByteArray& format, QString& strError)
{
    if (w > kMaxOutputWidth) {
        strError = QCoreApplication::translate("Tavro", "图像宽 %1 像素，超过了输出图像一行能容纳的 %2 像素")
                       .arg(w)
                       .arg(kMaxOutputWidth);
        return false;
    }
    if (format == "png" && (w > kMaxPngSide || h > kMaxPngSide)) {
        strError = QCoreApplication::translate("Tavro", "图像为 %1 x %2 像素，PNG 编码器只接受边长不超过 %3 像素的图像")
                       .arg(w)
                       .arg(h)
                       .arg(kMaxPngSide);
        return false;
    }
    // A BMP file stores its size in 32 bits, and readers take it as signed.
    const qint64 nBmpBytes = 54 + (w * 24 + 31) / 32 * 4 * h;
    if (format == "bmp" && nBmpBytes > kMaxBmpFileBytes) {
        strError = QCoreApplication::translate("Tavro", "图像为 %1 x %2 像素，BMP 文件将有 %3 字节，超过了 BMP 文件的上限 2 GiB")
                       .arg(w)
                       .arg(h)
                       .arg(nBmpBytes);
        return false;
    }
    return true;
}

bool WriteImageFile(const QImage& img, const QString& strPath, QString& strError, bool bReplaceReadOnly)
{
    const QByteArray format = QFileInfo(strPath).suffix().toLower().toLatin1();
    if (format != "png" && format != "bmp") {
        strError = QStringLiteral("只能保存为 PNG 或 BMP 文件");
        return false;
    }
    if (!CheckOutputSize(img.width(), img.height(), format, strError))
        return false;
    // Never written in place: the target is replaced once the new file is complete.
    CSafeOutputFile file(strPath, bReplaceReadOnly);
    if (!file.open(QIODevice::WriteOnly)) {
        strError = file.errorString();
        return false;
    }
    QImageWriter writer(&file, format);
    // The image writers notice a short write; the save file's commit would not notice one
    // that happens when its buffer is flushed, so flush first and look.
    if (!writer.write(img) || !file.flush()) {
        strError = writer.error() == QImageWriter::DeviceError || file.error() == QFileDevice::WriteError
                       ? QStringLiteral("写入失败（磁盘可能已满）")
                       : writer.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        strError = file.errorString();
        return false;
    }
    return true;
}
