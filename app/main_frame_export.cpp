// CMainFrame: File -> Save and Save As (the document has no stored form, so both export a
// picture of what the window shows) and File -> 导出实验报告….
#include "app/export_dlg.h"
#include "app/main_frame.h"
#include "app/report_dlg.h"
#include "app/wait_cursor.h"

#include "doc/image_document.h"
#include "lang/res_string.h"
#include "platform/message_box.h"
#include "platform/safe_output_file.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <optional>

namespace {
// Asks whether strPath may be replaced, with the question string nQuestion (%1: the path); "否"
// is the default.
bool ConfirmReplace(QWidget* pParent, const QString& strPath, UINT nQuestion)
{
    QMessageBox box(QMessageBox::Question, ResString(AFX_IDS_APP_TITLE),
                    ResString(nQuestion).arg(QDir::toNativeSeparators(strPath)),
                    QMessageBox::Yes | QMessageBox::No, pParent);
    box.button(QMessageBox::Yes)->setText(ResString(IDS_YES));
    box.button(QMessageBox::No)->setText(ResString(IDS_NO));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}
} // namespace

// The document has no stored form: Save and Save As are the one handler, which exports a
// picture of what the window shows and always asks where (there is no file of the document's
// own to save to again).
void CMainFrame::OnFileSave(UINT)
{
    if (!CanExport(m_doc)) {
        TavroMessageBox(ResString(IDS_NOTHING_TO_EXPORT));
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
    const QString strPng = ResString(IDS_FILTER_PNG), strBmp = ResString(IDS_FILTER_BMP);
    QString strFilter = strPng;
    QString strPath = QFileDialog::getSaveFileName(this, ResString(IDS_SAVE_AS_TITLE), QDir(strDir).filePath(strName),
                                                   strPng + QStringLiteral(";;") + strBmp, &strFilter,
                                                   QFileDialog::DontConfirmOverwrite);
    if (strPath.isEmpty())
        return;
    if (ImageFormatOf(strPath).isEmpty())
        strPath += strFilter == strBmp ? QStringLiteral(".bmp") : QStringLiteral(".png");

    m_lastExport = choice;
    m_strExportDir = QFileInfo(strPath).absolutePath();
    ExportTo(choice, strPath);
}

bool CMainFrame::ExportTo(const CExportChoice& choice, const QString& strPath)
{
    if (IsOpenedPicture(m_doc, strPath)) {
        TavroMessageBox(ResString(IDS_SAVE_OVER_OPENED).arg(QDir::toNativeSeparators(strPath)));
        return false;
    }
    // A target that is no plain file, and a picture the format cannot hold, are refused before
    // anything is drawn; a read-only file is replaced only when the user says so.
    QString strError;
    qint64 nWidth = 0, nHeight = 0;
    ExportSize(m_doc, choice, nWidth, nHeight);
    const EOutputCheck check = CheckOutputTarget(strPath, strError);
    std::optional<CWaitCursor> wait;  // from the drawing on, up to the message of a failed write
    if (check != EOutputCheck::Refused && CheckOutputSize(nWidth, nHeight, ImageFormatOf(strPath), strError)) {
        const bool bReadOnly = check == EOutputCheck::ReadOnly;
        if ((bReadOnly || QFileInfo::exists(strPath)) &&
            !ConfirmReplace(this, strPath, bReadOnly ? IDS_REPLACE_READ_ONLY : IDS_REPLACE_FILE))
            return false;
        wait.emplace();
        const QImage img = ExportImage(m_doc, choice);
        if (img.isNull())
            strError = ResString(IDS_NOTHING_TO_EXPORT);
        else if (WriteImageFile(img, strPath, strError, bReadOnly))
            return true;
    }
    TavroMessageBox(ResString(IDS_CANNOT_SAVE).arg(QDir::toNativeSeparators(strPath), strError));
    return false;
}

// --- File -> 导出实验报告… ------------------------------------------------------------------------

bool CMainFrame::CanExportReport(UINT) const
{
    // The report runs every command again on the picture as it was opened: it needs the file.
    return m_doc.GetPaneBitmap(0) != nullptr && !m_doc.GetPathName().isEmpty();
}

void CMainFrame::OnFileExportReport(UINT)
{
    CReportDlg dlg(m_doc.CommandsSinceOpen(), this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    dlg.StoreStudent();

    const QFileInfo opened(m_doc.GetPathName());
    const bool bPdf = dlg.GetFormat() == EReportFormat::Pdf;
    const QString strDir = m_strReportDir.isEmpty() ? opened.absolutePath() : m_strReportDir;
    const QString strName = opened.completeBaseName() + (bPdf ? QStringLiteral("_report.pdf") : QStringLiteral("_report.html"));
    const QString strPath =
        QFileDialog::getSaveFileName(this, ResString(IDS_REPORT_SAVE_TITLE), QDir(strDir).filePath(strName),
                                     ResString(bPdf ? IDS_REPORT_FILTER_PDF : IDS_REPORT_FILTER_HTML), nullptr,
                                     QFileDialog::DontConfirmOverwrite);
    if (strPath.isEmpty())
        return;
    m_strReportDir = QFileInfo(strPath).absolutePath();
    ExportReportTo(dlg, strPath);
}

bool CMainFrame::ExportReportTo(const CReportDlg& dlg, QString strPath)
{
    const bool bPdf = dlg.GetFormat() == EReportFormat::Pdf;
    if (ReportFormatOf(strPath) != dlg.GetFormat())
        strPath += bPdf ? QStringLiteral(".pdf") : QStringLiteral(".html");
    if (IsOpenedPicture(m_doc, strPath)) {
        TavroMessageBox(ResString(IDS_SAVE_OVER_OPENED).arg(QDir::toNativeSeparators(strPath)));
        return false;
    }
    QString strError;
    const EOutputCheck check = CheckOutputTarget(strPath, strError);
    if (check != EOutputCheck::Refused) {
        const bool bReadOnly = check == EOutputCheck::ReadOnly;
        if ((bReadOnly || QFileInfo::exists(strPath)) &&
            !ConfirmReplace(this, strPath, bReadOnly ? IDS_REPLACE_READ_ONLY : IDS_REPLACE_FILE))
            return false;
        CWaitCursor wait;
        CReportRequest request;
        request.strPicture = m_doc.GetPathName();
        request.strOutput = strPath;
        request.commands = dlg.GetCommands();
        request.student = dlg.GetStudent();
        request.nExercises = dlg.GetExercises();
        request.nSeed = quint64(QDateTime::currentMSecsSinceEpoch());
        switch (WriteLabReport(request, strError)) {
        case EReportOutcome::Written:
            return true;
        case EReportOutcome::NotLoaded:
            return false;  // the document has said why
        case EReportOutcome::NotWritten:
            break;
        }
    }
    TavroMessageBox(ResString(IDS_CANNOT_SAVE).arg(QDir::toNativeSeparators(strPath), strError));
    return false;
}
