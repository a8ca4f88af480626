#include "app/headless.h"

#include "app/batch.h"
#include "app/image_export.h"
#include "app/language.h"
#include "app/report.h"

#include "doc/command_values.h"
#include "doc/image_document.h"
#include "doc/pixel_explain.h"
#include "platform/safe_output_file.h"
#include "res/menu_table.h"
#include "res/version_info.h"
#include "view/grid_renderer.h"

#include <algorithm>

namespace {
int RunCommands(const CCommandLine& cl)
{
    if (IsSameFile(cl.strFile, cl.strOutput))
        return UsageError(QStringLiteral("the output would overwrite the picture opened"));

    QString strError;
    if (!WriteRun(cl.strFile, cl.commands, cl.nPane, cl.strOutput, strError)) {
        if (!strError.isEmpty())
            PrintLine(stderr, QStringLiteral("tavro: %1").arg(strError));
        return 1;
    }
    return 0;
}

// The commands run as --run runs them, then the explanation of one pixel. Coordinates outside
// the picture and a pane the commands left unwritten are usage errors: there is nothing to
// explain there.
int ExplainCommands(const CCommandLine& cl)
{
    CTavroDoc doc;
    if (!doc.OnOpenDocument(cl.strFile))
        return 1;
    if (cl.xAt >= doc.PaneWidth() || cl.yAt >= doc.PaneHeight())
        return UsageError(QStringLiteral("(%1, %2) lies outside the %3 x %4 picture")
                              .arg(cl.xAt)
                              .arg(cl.yAt)
                              .arg(doc.PaneWidth())
                              .arg(doc.PaneHeight()));
    for (const CCommandCall& call : cl.commands)
        doc.RunCommand(*FindCommandDesc(call.nID), call.values);
    const CPixelExplanation expl = ExplainPixel(doc, cl.nPane, cl.xAt, cl.yAt);
    switch (expl.status) {
    case EExplainStatus::Explained:
        break;
    case EExplainStatus::NotWritten:
        return UsageError(QStringLiteral("the command does not write pixel (%1, %2) of pane %3")
                              .arg(cl.xAt)
                              .arg(cl.yAt)
                              .arg(cl.nPane));
    case EExplainStatus::NoWriter:
    case EExplainStatus::OutOfRange:
    case EExplainStatus::NoPicture:
        return UsageError(QStringLiteral("the commands do not write pane %1").arg(cl.nPane));
    }
    PrintLine(stdout, ExplanationText(expl));
    PrintLine(stdout, QStringLiteral("result: %1 %2 %3")
                          .arg(GetRValue(expl.color))
                          .arg(GetGValue(expl.color))
                          .arg(GetBValue(expl.color)));
    return 0;
}
} // namespace

void PrintLine(std::FILE* pOut, const QString& strText)
{
    std::fprintf(pOut, "%s\n", strText.toUtf8().constData());
}

int UsageError(const QString& strReason)
{
    PrintLine(stderr, QStringLiteral("tavro: %1 (see tavro --help)").arg(strReason));
    return 2;
}

QString CannotWriteText(const QString& strOutput, const QString& strReason)
{
    return QStringLiteral("cannot write %1: %2").arg(strOutput, strReason);
}

namespace {
// A run up to the commands' end: the output's checks, the open, the commands, on doc.
bool OpenAndRun(const QString& strFile, const QList<CCommandCall>& commands, int nPane, const QString& strOutput,
                CTavroDoc& doc, QString& strError)
{
    // An output that cannot be written is refused before any work: a device, a link loop, a
    // read-only file (no one is there to confirm replacing it).
    QString strReason;
    if (CheckOutputTarget(strOutput, strReason) != EOutputCheck::Writable) {
        strError = CannotWriteText(strOutput, strReason);
        return false;
    }

    if (!doc.OnOpenDocument(strFile))
        return false;  // the document has reported why
    // So is a picture the output format cannot hold, before any command runs on it.
    qint64 nOutWidth = 0, nOutHeight = 0;
    ExportSize(doc, CExportChoice{nPane < 0, std::max(nPane, 0)}, nOutWidth, nOutHeight);
    if (!CheckOutputSize(nOutWidth, nOutHeight, ImageFormatOf(strOutput), strReason)) {
        strError = CannotWriteText(strOutput, strReason);
        return false;
    }
    for (const CCommandCall& call : commands)
        doc.RunCommand(*FindCommandDesc(call.nID), call.values);
    return true;
}
} // namespace

bool RenderGridRun(const QString& strFile, const QList<CCommandCall>& commands, const QString& strOutput, QImage& img,
                   QString& strError)
{
    CTavroDoc doc;
    if (!OpenAndRun(strFile, commands, -1, strOutput, doc, strError))
        return false;
    // The document is not needed after this: the grid takes over its memory pane by pane.
    img = RenderGridReleasing(doc);
    if (img.isNull())
        strError = QStringLiteral("the grid could not be drawn");
    return !img.isNull();
}

bool WriteRun(const QString& strFile, const QList<CCommandCall>& commands, int nPane, const QString& strOutput,
              QString& strError)
{
    if (nPane < 0) {
        QImage img;
        if (!RenderGridRun(strFile, commands, strOutput, img, strError))
            return false;
        if (!WriteImageFile(img, strOutput, strError)) {
            strError = CannotWriteText(strOutput, strError);
            return false;
        }
        return true;
    }
    CTavroDoc doc;
    if (!OpenAndRun(strFile, commands, nPane, strOutput, doc, strError))
        return false;
    // Only the pane written is needed from here on: let the rest go before it is written
    // (straight from its columns for a BMP, with no image of it in between).
    CPaneBitmap bmpOut;
    doc.ReleaseAllButPane(nPane, bmpOut);
    if (!bmpOut.HasBits() || bmpOut.Width() == 0 || bmpOut.Height() == 0) {
        strError = QStringLiteral("pane %1 holds no picture").arg(nPane);
        return false;
    }
    if (!WritePaneFile(bmpOut, strOutput, strError)) {
        strError = CannotWriteText(strOutput, strError);
        return false;
    }
    return true;
}

int RunHeadless(const CCommandLine& cl)
{
    switch (cl.mode) {
    case CCommandLine::EMode::Help:
        std::fputs(UsageText().toUtf8().constData(), stdout);
        return 0;
    case CCommandLine::EMode::Version:
        PrintLine(stdout, QStringLiteral("Tavro %1").arg(QLatin1String(TAVRO_VERSION)));
        PrintLine(stdout, UiText(kVersionLicense));
        return 0;
    case CCommandLine::EMode::ListCommands:
        // In menu order; the parameters follow the menu text as NAME=DEFAULT tokens.
        for (const CMenuEntry& entry : MainMenu()) {
            const CCommandDesc* pCmd = entry.kind == EMenuEntryKind::Item ? FindCommandDesc(entry.nID) : nullptr;
            if (!pCmd)
                continue;
            QString strLine = QStringLiteral("%1\t%2\t%3")
                                  .arg(entry.nID)
                                  .arg(QLatin1String(entry.pszIdName), UiText(entry.pszText));
            if (pCmd->ParamCount() > 0)
                strLine += QLatin1Char('\t') + ParamTokens(*pCmd, DefaultValues(*pCmd));
            PrintLine(stdout, strLine);
        }
        return 0;
    case CCommandLine::EMode::Run:
        return RunCommands(cl);
    case CCommandLine::EMode::Explain:
        return ExplainCommands(cl);
    case CCommandLine::EMode::Batch:
        return RunBatch(cl);
    case CCommandLine::EMode::Report:
        return RunReport(cl);
    case CCommandLine::EMode::Error:
        return UsageError(cl.strError);
    case CCommandLine::EMode::Window:
        break;
    }
    return UsageError(QStringLiteral("nothing to run"));
}
