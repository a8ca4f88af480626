#include "cli/explain_mode.h"

#include "cli/console_output.h"
#include "cli/picture_input.h"

#include "doc/image_document.h"
#include "doc/pixel_explain.h"

int RunExplain(const CCommandLine& cl)
{
    CTavroDoc doc;
    if (!OpenPictureArgument(doc, cl.strFile))
        return 1;
    // Coordinates outside the picture and a pane the commands left unwritten are usage errors:
    // there is nothing to explain there.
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
