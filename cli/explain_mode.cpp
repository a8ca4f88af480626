#include "cli/explain_mode.h"

#include "cli/console_output.h"
#include "cli/picture_input.h"

#include "doc/image_document.h"
#include "doc/pixel_explain.h"
#include "lang/language.h"

int RunExplain(const CCommandLine& cl)
{
    CTavroDoc doc;
    if (!OpenPictureArgument(doc, cl.strFile))
        return 1;
    // Coordinates outside the picture and a pane the commands left unwritten are usage errors:
    // there is nothing to explain there.
    if (cl.xAt >= doc.PaneWidth() || cl.yAt >= doc.PaneHeight())
        return UsageError(UiText(QT_TRANSLATE_NOOP("Tavro", "(%1, %2) 在 %3 x %4 的图像之外"))
                              .arg(cl.xAt)
                              .arg(cl.yAt)
                              .arg(doc.PaneWidth())
                              .arg(doc.PaneHeight()));
    // Each command in turn; the pixel's explanation is that of the last one that wrote it,
    // which need not be the last to write its pane (a 3 x 3 template leaves alone the border
    // that a 2 x 2 one before it wrote).
    CPixelExplanation expl;
    int nWriter = -1;    // of the commands run, the one expl explains, once one wrote the pixel
    int nCommands = 0;   // commands run (not counting a pane made the picture)
    for (const CCommandCall& call : cl.commands) {
        if (!doc.RunCall(call))
            return 1;  // the document has said why
        if (CTavroDoc::IsPaneAsPictureCall(call)) {
            // From here on the panes are made from another picture.
            nWriter = -1;
            continue;
        }
        CPixelExplanation now = ExplainPixel(doc, cl.nPane, cl.xAt, cl.yAt);
        if (now.status == EExplainStatus::Explained) {
            expl = now;
            nWriter = nCommands;
        } else if (nWriter < 0) {
            expl = now;
        }
        ++nCommands;
    }
    // What an earlier command wrote there is still what the pane shows, or nobody's
    // explanation but the last command's holds.
    const CPaneBitmap* pPane = doc.GetPaneBitmap(cl.nPane);
    if (nWriter >= 0 && pPane && pPane->GetPixel(cl.xAt, cl.yAt) != expl.color) {
        expl = ExplainPixel(doc, cl.nPane, cl.xAt, cl.yAt);
        nWriter = -1;
    }
    switch (expl.status) {
    case EExplainStatus::Explained:
    case EExplainStatus::NotWritten:
        break;
    case EExplainStatus::NoWriter:
    case EExplainStatus::OutOfRange:
    case EExplainStatus::NoPicture:
        return UsageError(UiText(QT_TRANSLATE_NOOP("Tavro", "这些命令不写窗格 %1")).arg(cl.nPane));
    }
    PrintLine(stdout, ExplanationText(expl));
    if (nWriter >= 0 && nCommands > 1)
        PrintLine(stdout, ExplanationChainLine(nWriter, nCommands));
    PrintLine(stdout, QStringLiteral("result: %1 %2 %3")
                          .arg(GetRValue(expl.color))
                          .arg(GetGValue(expl.color))
                          .arg(GetBValue(expl.color)));
    return 0;
}
