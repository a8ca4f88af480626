#include "app/image_export.h"

#include "app/res_string.h"
#include "doc/image_document.h"
#include "view/grid_renderer.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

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

bool WriteImageFile(const QImage& img, const QString& strPath, QString& strError)
{
    const QByteArray format = ImageFormatOf(strPath);
    if (format.isEmpty()) {
        strError = ResString(IDS_ONLY_PNG_BMP);
        return false;
    }
    QSaveFile file(strPath);
    // Never fall back to writing the target in place, whatever the folder allows.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        strError = file.errorString();
        return false;
    }
    QImageWriter writer(&file, format);
    // The image writers notice a short write; the save file's commit would not notice one
    // that happens when its buffer is flushed, so flush first and look.
    if (!writer.write(img) || !file.flush()) {
        strError = writer.error() == QImageWriter::DeviceError || file.error() == QFileDevice::WriteError
                       ? ResString(IDS_WRITE_FAILED)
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
