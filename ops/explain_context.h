// What an operation's explanation works with: the pixel asked about, the source it was made
// from, the arguments of the step that wrote it (and of the command's other steps), and the
// explanation it fills in. Each operation works the pixel out on its own from the source, with
// its own templates and in its own order of operations, so that the final colour is the pane's
// to the bit; the explanation tests hold every operation to that.
#pragma once

#include "ops/pixel_explanation.h"
#include "ops/source_view.h"
#include "res/command_table.h"

#include <QCoreApplication>

#include <cstdint>

class CExplainContext
{
public:
    // expl names the pixel and the command that wrote its pane (expl.writer); aadStepArg holds
    // the arguments of each of the command's steps.
    CExplainContext(const CSourceView& src, CPixelExplanation& expl, const double (*aadStepArg)[kMaxArgs])
        : m_src(src), m_expl(expl), m_aadStepArg(aadStepArg)
    {
    }

    const CSourceView& Source() const { return m_src; }
    int Width() const { return m_src.Width(); }
    int Height() const { return m_src.Height(); }
    int X() const { return m_expl.x; }
    int Y() const { return m_expl.y; }
    int Pane() const { return m_expl.nPane; }
    // Grey level of pixel (x, y) of the picture.
    int Level(int x, int y) const { return int(m_src.Column(x)[y] & 0xFF); }

    // The step that wrote the pane, and its arguments.
    const CCommandDesc& Command() const { return *m_expl.writer.pCmd; }
    int StepIndex() const { return m_expl.writer.nStep; }
    const CStepDesc& ThisStep() const { return Command().aStep[StepIndex()]; }
    const double* Args() const { return m_aadStepArg[StepIndex()]; }
    double Arg(int i) const { return Args()[i]; }
    int IntArg(int i) const { return int(Args()[i]); }
    // The arguments of step nStep of the same command.
    const double* StepArgs(int nStep) const { return m_aadStepArg[nStep]; }

    CPixelExplanation& Explanation() { return m_expl; }
    CExplainGrid& Grid() { return m_expl.grid; }

    void Step(const QString& str) { m_expl.astrSteps.append(str); }
    void NotWritten(const QString& strWhy)
    {
        m_expl.status = EExplainStatus::NotWritten;
        m_expl.strNote = strWhy;
    }
    void Result(COLORREF c, const QString& strHow)
    {
        m_expl.status = EExplainStatus::Explained;
        m_expl.color = c;
        m_expl.strResult = strHow;
    }
    // The source cells nCols x nRows from (nLeft, nTop) become the grid (every cell used) and
    // the outline on pane 0.
    void SetGrid(int nLeft, int nTop, int nCols, int nRows, int nAnchorCol, int nAnchorRow);
    // Whether the window of nCols x nRows anchored at (nCols/2, nRows/2) can be centred on the
    // pixel; says so otherwise.
    bool Anchored(int nCols, int nRows);

private:
    const CSourceView& m_src;
    CPixelExplanation& m_expl;
    const double (*m_aadStepArg)[kMaxArgs];
};

// The sum of the 3 x 3 template t (row by row) over the context's grid, the window anchored at
// its centre: term by term in the template engine's order (columns from the left, each from
// the top), each term a step.
double ExplainTemplateSum(CExplainContext& e, const double* t);

// The explanations' texts, through the translation (context "Tavro").
inline QString ExplainTr(const char* pszText)
{
    return QCoreApplication::translate("Tavro", pszText);
}
// "RGB(10, 20, 30)".
QString ColorText(COLORREF c);
// The last steps of a bar chart's pixel at row y of a chart nHeight rows high whose bar there is
// nBar rows high: in the bar (blue) or on the background (white), and the result.
void ExplainChartRow(CExplainContext& e, int y, std::int64_t nBar, int nHeight);
// "写入灰度 L：RGB(L, L, L)".
QString GrayResult(int nLevel);
