// The document's command table: every processing command's description says what it runs, so
// routing a command number is finding its description, and running a step is looking up its
// operation in the operation table.
#include "doc/command_values.h"
#include "doc/image_document.h"
#include "ops/operation_table.h"

namespace {
// Bit p for every pane p the command writes.
unsigned FilledPanes(const CCommandDesc& cmd)
{
    unsigned nMask = 0;
    for (int p = 0; p < 4; ++p)
        if (cmd.FillsPane(p))
            nMask |= 1u << p;
    return nMask;
}
} // namespace

bool CTavroDoc::OnCmdMsg(UINT nID)
{
    const CCommandDesc* pCmd = FindCommandDesc(nID);
    if (!pCmd)
        return false;
    RunCommand(*pCmd, DefaultValues(*pCmd));
    return true;
}

bool CTavroDoc::HandlesCommand(UINT nID)
{
    return FindCommandDesc(nID) != nullptr;
}

void CTavroDoc::RunCommand(const CCommandDesc& cmd, const CParamValues& values)
{
    if (cmd.StepCount() == 0)
        return;
    RecordBeforeChange(FilledPanes(cmd), cmd.FillsPane(0));
    NoteCommandRun(cmd, values);
    for (const CStepDesc& step : cmd.Steps()) {
        RunStep(step, values);
        SetStepCaptions(cmd, step, values);
    }
    InvalidateEchoTarget();
}

void CTavroDoc::SetStepCaptions(const CCommandDesc& cmd, const CStepDesc& step, const CParamValues& values)
{
    // A step whose operation measures its pane (a PSNR) measures it now that it is written.
    QString strMeasure;
    if (const COperationDesc* pOp = FindOperation(step.worker); pOp && pOp->fnMeasure) {
        double a[kMaxArgs] = {};
        StepArguments(step, values, a);
        strMeasure = pOp->fnMeasure(Source(), a);
    }
    for (const CCaptionDesc& caption : step.aCaption)
        if (caption.nPane >= 0)
            SetCommandCaption(caption.nPane, cmd, caption, values, strMeasure);
}

void CTavroDoc::NoteCommandRun(const CCommandDesc& cmd, const CParamValues& values)
{
    NoteContentChanged();
    m_lastCommand = {cmd.nID, values};
    for (int nPane = 0; nPane < 4; ++nPane)
        if (cmd.FillsPane(nPane))
            m_aPaneCommand[nPane] = m_lastCommand;
    // A pane whose caption the command hides (the grey conversion's 1..3) no longer shows what
    // the command before wrote.
    for (const CStepDesc& step : cmd.Steps())
        for (const CCaptionDesc& caption : step.aCaption)
            if (caption.nPane >= 0 && caption.nPane < 4 && !caption.pszText)
                m_aPaneCommand[caption.nPane] = {};
}

const CCommandCall& CTavroDoc::PaneCommand(int nPane) const
{
    static const CCommandCall s_none;
    return unsigned(nPane) < 4u ? m_aPaneCommand[nPane] : s_none;
}

bool CTavroDoc::AdoptCommandResult(const CCommandDesc& cmd, const CParamValues& values, CTavroDoc& copy)
{
    if (cmd.FillsPane(0) || copy.m_nWidth != m_nWidth || copy.m_nHeight != m_nHeight)
        return false;
    RecordBeforeChange(FilledPanes(cmd), false);
    NoteCommandRun(cmd, values);
    for (int nPane = 1; nPane < 4; ++nPane)
        if (cmd.FillsPane(nPane))
            m_apBitmap[nPane]->Swap(*copy.m_apBitmap[nPane]);
    for (const CStepDesc& step : cmd.Steps())
        SetStepCaptions(cmd, step, values);
    InvalidateEchoTarget();
    return true;
}

void CTavroDoc::RunStep(const CStepDesc& step, const CParamValues& values)
{
    RunOperationStep(step, values, Source(), m_output);
}

void CTavroDoc::SetCaptionText(int nPane, const QString& strCaption)
{
    if (unsigned(nPane) >= 4u)
        return;
    if (strCaption.isNull()) {
        m_apszCaption[nPane] = nullptr;
        return;
    }
    m_abCaption[nPane] = strCaption.toUtf8();
    m_apszCaption[nPane] = m_abCaption[nPane].constData();
    m_aCaptionForm[nPane] = CCaptionForm();
}

void CTavroDoc::SetCommandCaption(int nPane, const CCommandDesc& cmd, const CCaptionDesc& caption,
                                  const CParamValues& values, const QString& strMeasure)
{
    SetCaptionText(nPane, FormatCaption(cmd, caption, values, strMeasure));
    if (unsigned(nPane) < 4u && m_apszCaption[nPane])
        m_aCaptionForm[nPane] = CCaptionForm{&cmd, &caption, values, strMeasure};
}

const CTavroDoc::CCaptionForm* CTavroDoc::GetCaptionForm(int nPane) const
{
    // The form counts only while the pane still shows the text it made: a caption set in any
    // other way replaces the pointer.
    if (unsigned(nPane) >= 4u || !m_aCaptionForm[nPane].pCmd || !m_apszCaption[nPane] ||
        m_apszCaption[nPane] != m_abCaption[nPane].constData())
        return nullptr;
    return &m_aCaptionForm[nPane];
}
