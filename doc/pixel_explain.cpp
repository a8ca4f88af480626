// The explanation of one pixel: the step that wrote its pane, found from the document's record,
// and its operation's explanation from the operation table, which works the pixel out on its own
// from the pixel buffer; the explanation tests hold every operation to the pane it wrote.
#include "doc/pixel_explain.h"

#include "doc/command_values.h"
#include "ops/explain_context.h"
#include "ops/operation_table.h"

#include <QCoreApplication>

namespace {
QString Tr(const char* pszText)
{
    return QCoreApplication::translate("Tavro", pszText);
}

// The title starts from the command's menu text, adds the writing step's captions for this pane
// and ends with the parameters in brackets. It dereferences writer.pCmd and indexes with
// writer.nStep, so it may only be called once the writer is known to have a command; CallWriter
// sets pCmd only along with a step number.
QString WriterTitle(const CTavroDoc& doc, const CPaneWriter& writer, int nPane)
{
    // What the step measured is the pane's caption's own, while it shows it.
    const CTavroDoc::CCaptionForm* pForm = doc.GetCaptionForm(nPane);
    const CCommandDesc& cmd = *writer.pCmd;
    QString strTitle = PlainMenuText(Tr(cmd.pszMenuText));
    for (const CCaptionDesc& caption : cmd.aStep[writer.nStep].aCaption) {
        if (caption.nPane != nPane)
            continue;
        // The match is by the caption's address: when an earlier command is being explained, the
        // pane's form belongs to another caption, and its measure must not be printed under this
        // one.
        const QString strMeasure = pForm && pForm->pCaption == &caption ? pForm->strMeasure : QString();
        const QString strCaption = FormatCaption(cmd, caption, writer.values, strMeasure).trimmed();
        // A caption that is blank after trimming, or that only repeats the title so far, adds
        // nothing.
        if (!strCaption.isEmpty() && strCaption != strTitle)
            strTitle += QStringLiteral(" · ") + strCaption;
    }
    if (cmd.ParamCount() > 0)
        strTitle += QStringLiteral(" (") + ParamTokens(cmd, writer.values) + QLatin1Char(')');
    return strTitle;
}
} // namespace

namespace {
// Whether any pixel of the picture has components that differ; stops at the first.
bool IsColourPicture(const CSourceView& src)
{
    // A grey picture holds no such pixel, so it is read to its end each time a pixel is explained.
    for (int x = 0; x < src.Width(); ++x) {
        const COLORREF* pColumn = src.Column(x);
        for (int y = 0; y < src.Height(); ++y)
            if (GetRValue(pColumn[y]) != GetGValue(pColumn[y]) || GetGValue(pColumn[y]) != GetBValue(pColumn[y]))
                return true;
    }
    return false;
}
} // namespace

namespace {
// The step of call that fills pane nPane, as PaneWriter finds it for the pane's own command.
CPaneWriter CallWriter(const CCommandCall& call, int nPane)
{
    CPaneWriter writer;
    const CCommandDesc* pCmd = FindCommandDesc(call.nID);
    if (!pCmd)
        return writer;
    // The search does not stop at the first match: if two steps fill the pane, the later one
    // overwrites the earlier and so is its writer.
    for (int nStep = 0; nStep < pCmd->StepCount(); ++nStep)
        for (int n : pCmd->aStep[nStep].anPane)
            if (n == nPane)
                writer.nStep = nStep;
    // Without a matching step pCmd is left unset, which is what the callers test.
    if (writer.nStep >= 0) {
        writer.pCmd = pCmd;
        writer.values = call.values;
    }
    return writer;
}

// Declared ahead because the two public functions below call it before its definition.
CPixelExplanation ExplainPixelByCall(const CTavroDoc& doc, const CCommandCall& call, int nPane, int x, int y);
} // namespace

CPaneWriter PaneWriter(const CTavroDoc& doc, int nPane)
{
    return CallWriter(doc.PaneCommand(nPane), nPane);
}

CPixelExplanation ExplainPixel(const CTavroDoc& doc, int nPane, int x, int y)
{
    return ExplainPixelByCall(doc, doc.PaneCommand(nPane), nPane, x, y);
}

// Falls back on earlier commands only when the pane's own command left the pixel alone; other
// outcomes return at once. The two outputs stay at -1 and 0 unless an earlier command is found, so
// they tell the caller whether the answer came from further back.
CPixelExplanation ExplainPixelOfSession(const CTavroDoc& doc, int nPane, int x, int y, int* pnCommand, int* pnCommands)
{
    *pnCommand = -1;
    *pnCommands = 0;
    CPixelExplanation expl = ExplainPixel(doc, nPane, x, y);
    if (expl.status != EExplainStatus::NotWritten)
        return expl;
    // The commands since the picture last changed all read the same source; the last of them
    // that wrote the pixel is the one whose colour the pane still shows.
    const QList<CCommandCall>& calls = doc.CommandsSinceOpen();
    // Walks back to just after the last call that made a pane the picture, since commands before
    // it read other pixels. With the calls A, use pane, B, C it stops at nFirst = 2, leaving 2
    // commands, and B is reported as index 0.
    qsizetype nFirst = calls.size();
    while (nFirst > 0 && !CTavroDoc::IsPaneAsPictureCall(calls[nFirst - 1]))
        --nFirst;
    const int nCommands = int(calls.size() - nFirst);
    // A missing pane or a point outside it has already returned as OutOfRange, so the pixel exists
    // here.
    const COLORREF shown = doc.GetPaneBitmap(nPane)->GetPixel(x, y);
    // Newest first, so the latest matching write wins. The colour has to agree as well: a listed
    // command whose result is not what the pane shows now cannot account for the pixel.
    for (qsizetype i = calls.size() - 1; i >= nFirst; --i) {
        CPixelExplanation earlier = ExplainPixelByCall(doc, calls[i], nPane, x, y);
        if (earlier.status == EExplainStatus::Explained && earlier.color == shown) {
            *pnCommand = int(i - nFirst);
            *pnCommands = nCommands;
            return earlier;
        }
    }
    // Nothing matched: the answer for the pane's own command stands, still NotWritten and with the
    // colour shown.
    return expl;
}

namespace {
CPixelExplanation ExplainPixelByCall(const CTavroDoc& doc, const CCommandCall& call, int nPane, int x, int y)
{
    CPixelExplanation expl;
    expl.nPane = nPane;
    expl.x = x;
    expl.y = y;
    const CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
    // The bounds are settled before anything reads the pixel; the place is already stored, so that
    // even a refusal can name it in its heading.
    if (!pBmp || !pBmp->HasBits() || x < 0 || y < 0 || x >= pBmp->Width() || y >= pBmp->Height()) {
        expl.status = EExplainStatus::OutOfRange;
        expl.strNote = Tr(QT_TRANSLATE_NOOP("Tavro", "窗格 %1 在 (%2, %3) 没有像素")).arg(nPane).arg(x).arg(y);
        return expl;
    }
    // Pane and picture must be of one size, because the same x and y index both; the bounds
    // checked above then hold for the source too.
    if (!doc.HasSourcePixels() || doc.SourceWidth() != pBmp->Width() || doc.SourceHeight() != pBmp->Height()) {
        expl.status = EExplainStatus::NoPicture;
        expl.strNote = Tr(QT_TRANSLATE_NOOP("Tavro", "没有可供说明的原图像素"));
        return expl;
    }
    expl.writer = CallWriter(call, nPane);
    if (!expl.writer.pCmd) {
        expl.status = EExplainStatus::NoWriter;
        expl.strNote = nPane == 0 ? Tr(QT_TRANSLATE_NOOP("Tavro", "窗格 0 是打开的原图：还没有命令写过它"))
                                  : Tr(QT_TRANSLATE_NOOP("Tavro", "窗格 %1 还没有被任何命令写过")).arg(nPane);
        return expl;
    }
    expl.strTitle = WriterTitle(doc, expl.writer, nPane);
    const CCommandDesc& cmd = *expl.writer.pCmd;
    // Arguments are worked out for every step, not just the writer's, as the context takes the
    // whole table with one row per step number.
    double aadStepArg[kMaxSteps][kMaxArgs] = {};
    for (int nStep = 0; nStep < cmd.StepCount(); ++nStep)
        StepArguments(cmd.aStep[nStep], expl.writer.values, aadStepArg[nStep]);
    if (const COperationDesc* pOp = FindOperation(cmd.aStep[expl.writer.nStep].worker); pOp && pOp->fnExplain) {
        const CSourceView src = doc.Source();
        CExplainContext ctx(src, expl, aadStepArg);
        pOp->fnExplain(ctx);
    }
    // A colour picture is read by its red component: said first, with the pixel's colour.
    if (expl.status == EExplainStatus::Explained && IsColourPicture(doc.Source())) {
        const COLORREF c = doc.Source().Column(x)[y];
        expl.strReading = Tr(QT_TRANSLATE_NOOP("Tavro", "彩色图像的灰度级取红色分量：原图 (%1, %2) 是 %3，灰度 %4"))
                              .arg(x)
                              .arg(y)
                              .arg(ColorText(c))
                              .arg(GetRValue(c));
    }
    // A pixel the command leaves alone keeps what the pane had: that is its colour.
    if (expl.status == EExplainStatus::NotWritten)
        expl.color = pBmp->GetPixel(x, y);
    return expl;
}
} // namespace

QString ExplanationHeading(const CPixelExplanation& expl)
{
    QStringList lines;
    if (!expl.strTitle.isEmpty())
        lines.append(expl.strTitle);
    lines.append(Tr(QT_TRANSLATE_NOOP("Tavro", "窗格 %1 (%2, %3)")).arg(expl.nPane).arg(expl.x).arg(expl.y));
    if (!expl.strReading.isEmpty())
        lines.append(expl.strReading);
    return lines.join(QLatin1Char('\n'));
}

QString ExplanationBody(const CPixelExplanation& expl)
{
    if (expl.status != EExplainStatus::Explained)
        return expl.strNote;
    return (expl.astrSteps + QStringList{expl.strResult}).join(QLatin1Char('\n'));
}

// nCommand counts from 0 and the text from 1: index 0 of 2 commands reads as number 1 of 2. The
// total fills %1 and the position %2.
QString ExplanationChainLine(int nCommand, int nCommands)
{
    return Tr(QT_TRANSLATE_NOOP("Tavro", "这是 %1 条命令中的第 %2 条：最后写入这个像素的命令")).arg(nCommands).arg(nCommand + 1);
}

QString ExplanationText(const CPixelExplanation& expl)
{
    QStringList lines{ExplanationHeading(expl)};
    if (expl.status != EExplainStatus::Explained) {
        lines.append(expl.strNote);
        return lines.join(QLatin1Char('\n'));
    }
    const CExplainGrid& g = expl.grid;
    if (!g.IsEmpty()) {
        lines.append(Tr(QT_TRANSLATE_NOOP("Tavro", "原图 (%1, %2) 起 %3×%4（宽×高）的灰度（[ ] 为锚点，· 为不计入的格）："))
                         .arg(g.nLeft)
                         .arg(g.nTop)
                         .arg(g.nCols)
                         .arg(g.nRows));
        for (int r = 0; r < g.nRows; ++r) {
            QString strRow;
            for (int c = 0; c < g.nCols; ++c) {
                // Levels are padded to three characters and both forms add one on each side, so
                // the anchor's brackets do not shift the columns: 7 becomes "[  7]" or "   7 ".
                const QString strLevel = g.Used(c, r) ? QString::number(g.Level(c, r)) : QStringLiteral("·");
                strRow += c == g.nAnchorCol && r == g.nAnchorRow ? QStringLiteral("[%1]").arg(strLevel, 3)
                                                                 : QStringLiteral(" %1 ").arg(strLevel, 3);
            }
            for (const CExplainWeights& weights : expl.weights) {
                strRow += QStringLiteral("   |");
                // Weights lie row by row, matching the grid: with 3 columns, row 1 and column 2
                // take entry 5. An entry past the end of the list gives a blank cell.
                for (int c = 0; c < g.nCols; ++c)
                    strRow += QStringLiteral(" %1").arg(weights.astrWeight.value(r * g.nCols + c), 5);
            }
            lines.append(strRow);
        }
        // Titles follow the order of the weight blocks, which carry no heading of their own in the
        // rows.
        if (!expl.weights.isEmpty()) {
            QStringList titles;
            for (const CExplainWeights& weights : expl.weights)
                titles.append(weights.strTitle);
            lines.append(Tr(QT_TRANSLATE_NOOP("Tavro", "右侧：%1")).arg(titles.join(QStringLiteral(" | "))));
        }
    }
    lines.append(ExplanationBody(expl));
    return lines.join(QLatin1Char('\n'));
}
