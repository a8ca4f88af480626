// CMainFrame: File -> Save and Save As. The document has no stored form, so both export a
// picture of what the window shows.
#include "app/main_frame.h"

#include "app/export_dlg.h"
#include "app/language.h"
#include "doc/image_document.h"
#include "platform/message_box.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {
const char* const kMsgNothingToExport = QT_TRANSLATE_NOOP("Tavro", "没有可保存的图像：请先打开一幅位图。");
const char* const kMsgOpenedPicture =
    QT_TRANSLATE_NOOP("Tavro", "不能保存到 %1：这是打开的原图，它不会被改写。请另选一个文件名。");
const char* const kMsgReplace = QT_TRANSLATE_NOOP("Tavro", "%1 已存在。\n要替换它吗？");
const char* const kMsgCannotWrite = QT_TRANSLATE_NOOP("Tavro", "无法保存 %1：%2");

// Asks whether strPath may be replaced; "否" is the default.
bool ConfirmReplace(QWidget* pParent, const QString& strPath)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tavro"),
                    UiText(kMsgReplace).arg(QDir::toNativeSeparators(strPath)),
                    QMessageBox::Yes | QMessageBox::No, pParent);
    box.button(QMessageBox::Yes)->setText(QCoreApplication::translate("Tavro", "是"));
    box.button(QMessageBox::No)->setText(QCoreApplication::translate("Tavro", "否"));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}
} // namespace

// The document has no stored form: Save and Save As both export a picture of what the window
// shows, and always ask where (there is no file of the document's own to save to again).
void CMainFrame::OnFileSave(UINT)
{
    ExportView();
}

void CMainFrame::OnFileSaveAs(UINT)
{
    ExportView();
}

void CMainFrame::ExportView()
{
    if (!CanExport(m_doc)) {
        TavroMessageBox(UiText(kMsgNothingToExport));
        return;
    }
    CExportDlg dlg(m_doc, m_lastExport, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    const CExportChoice choice = dlg.GetChoice();

    // A name next to the opened picture by default: "lena_grid.png", "lena_pane2.png".
    const QFileInfo opened(m_doc.GetPathName());
    QString strDir = m_strExportDir.isEmpty() ? opened.absolutePath() : m_strExportDir;
    const QString strBase = opened.completeBaseName().isEmpty() ? QStringLiteral("tavro") : opened.completeBaseName();
    const QString strName = choice.bGrid ? strBase + QStringLiteral("_grid.png")
                                         : strBase + QStringLiteral("_pane%1.png").arg(choice.nPane);
    const QString strPng = QCoreApplication::translate("Tavro", "PNG 图像 (*.png)"), strBmp = QCoreApplication::translate("Tavro", "BMP 图像 (*.bmp)");
    QString strFilter = strPng;
    QString strPath = QFileDialog::getSaveFileName(this, QCoreApplication::translate("Tavro", "另存为"), QDir(strDir).filePath(strName),
                                                   strPng + QStringLiteral(";;") + strBmp, &strFilter,
                                                   QFileDialog::DontConfirmOverwrite);
    if (strPath.isEmpty())
        return;
    const QString strSuffix = QFileInfo(strPath).suffix().toLower();
    if (strSuffix != QLatin1String("png") && strSuffix != QLatin1String("bmp"))
        strPath += strFilter == strBmp ? QStringLiteral(".bmp") : QStringLiteral(".png");

    m_lastExport = choice;
    m_strExportDir = QFileInfo(strPath).absolutePath();
    ExportTo(choice, strPath);
}

bool CMainFrame::ExportTo(const CExportChoice& choice, const QString& strPath)
{
    if (IsOpenedPicture(m_doc, strPath)) {
        TavroMessageBox(UiText(kMsgOpenedPicture).arg(QDir::toNativeSeparators(strPath)));
        return false;
    }
    if (QFileInfo::exists(strPath) && !ConfirmReplace(this, strPath))
        return false;
    const QImage img = ExportImage(m_doc, choice);
    QString strError;
    if (img.isNull())
        strError = UiText(kMsgNothingToExport);
    else if (WriteImageFile(img, strPath, strError))
        return true;
    TavroMessageBox(UiText(kMsgCannotWrite).arg(QDir::toNativeSeparators(strPath), strError));
    return false;
}
