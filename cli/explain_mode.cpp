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
    for (const CCommandCall& call : cl.commands)
        doc.RunCall(call);
    const CPixelExplanation expl = ExplainPixel(doc, cl.nPane, cl.xAt, cl.yAt);
    switch (expl.status) {
    case EExplainStatus::Explained:
        break;
    case EExplainStatus::NotWritten:
        return UsageError(UiText(QT_TRANSLATE_NOOP("Tavro", "命令不写窗格 %3 的像素 (%1, %2)"))
                              .arg(cl.xAt)
                              .arg(cl.yAt)
                              .arg(cl.nPane));
    case EExplainStatus::NoWriter:
    case EExplainStatus::OutOfRange:
    case EExplainStatus::NoPicture:
        return UsageError(UiText(QT_TRANSLATE_NOOP("Tavro", "这些命令不写窗格 %1")).arg(cl.nPane));
    }
    PrintLine(stdout, ExplanationText(expl));
    PrintLine(stdout, QStringLiteral("result: %1 %2 %3")
                          .arg(GetRValue(expl.color))
                          .arg(GetGValue(expl.color))
                          .arg(GetBValue(expl.color)));
    return 0;
}
