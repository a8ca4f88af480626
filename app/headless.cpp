#include "app/headless.h"

#include "app/image_export.h"
#include "app/language.h"

#include "doc/command_values.h"
#include "doc/image_document.h"
#include "platform/safe_output_file.h"
#include "res/menu_table.h"
#include "view/grid_renderer.h"

#include <algorithm>
#include <cstdio>

namespace {
void PrintLine(std::FILE* pOut, const QString& strText)
{
    std::fprintf(pOut, "%s\n", strText.toUtf8().constData());
}

int UsageError(const QString& strReason)
{
    PrintLine(stderr, QStringLiteral("tavro: %1 (see tavro --help)").arg(strReason));
    return 2;
}

int CannotWrite(const QString& strOutput, const QString& strReason)
{
    PrintLine(stderr, QStringLiteral("tavro: cannot write %1: %2").arg(strOutput, strReason));
    return 1;
}

int RunCommands(const CCommandLine& cl)
{
    if (IsSameFile(cl.strFile, cl.strOutput))
        return UsageError(QStringLiteral("the output would overwrite the picture opened"));

    // An output that cannot be written is refused before any work: a device, a link loop, a
    // read-only file (no one is there to confirm replacing it).
    QString strError;
    if (CheckOutputTarget(cl.strOutput, strError) != EOutputCheck::Writable)
        return CannotWrite(cl.strOutput, strError);

    CTavroDoc doc;
    if (!doc.OnOpenDocument(cl.strFile))
        return 1;  // the document has printed its message
    // So is a picture the output format cannot hold, before any command runs on it.
    qint64 nOutWidth = 0, nOutHeight = 0;
    ExportSize(doc, CExportChoice{cl.nPane < 0, std::max(cl.nPane, 0)}, nOutWidth, nOutHeight);
    if (!CheckOutputSize(nOutWidth, nOutHeight, ImageFormatOf(cl.strOutput), strError))
        return CannotWrite(cl.strOutput, strError);
    for (const CCommandCall& call : cl.commands)
        doc.RunCommand(*FindCommandDesc(call.nID), call.values);

    QImage img;
    if (cl.nPane >= 0) {
        // Only the pane written is needed from here on: let the rest go before the image is
        // made, so that the output costs no more memory than the loaded picture did.
        CPaneBitmap bmpOut;
        doc.ReleaseAllButPane(cl.nPane, bmpOut);
        img = bmpOut.ToImage();
        bmpOut.DeleteObject();
        if (img.isNull()) {
            PrintLine(stderr, QStringLiteral("tavro: pane %1 holds no picture").arg(cl.nPane));
            return 1;
        }
    } else {
        // The document is not needed after this: the grid takes over its memory pane by pane.
        img = RenderGridReleasing(doc);
        if (img.isNull()) {
            PrintLine(stderr, QStringLiteral("tavro: the grid could not be drawn"));
            return 1;
        }
    }
    if (!WriteImageFile(img, cl.strOutput, strError))
        return CannotWrite(cl.strOutput, strError);
    return 0;
}
} // namespace

int RunHeadless(const CCommandLine& cl)
{
    switch (cl.mode) {
    case CCommandLine::EMode::Help:
        std::fputs(UsageText().toUtf8().constData(), stdout);
        return 0;
    case CCommandLine::EMode::Version:
        PrintLine(stdout, QStringLiteral("Tavro %1").arg(QLatin1String(TAVRO_VERSION)));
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
    case CCommandLine::EMode::Error:
        return UsageError(cl.strError);
    case CCommandLine::EMode::Window:
        break;
    }
    return UsageError(QStringLiteral("nothing to run"));
}
