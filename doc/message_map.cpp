// The document's command table: every processing command's description says what it runs, so
// routing a command number is finding its description, and running a step is looking up its
// operation in the operation table.
#include "doc/command_values.h"
#include "doc/document_output.h"
#include "doc/image_document.h"
#include "doc/memory_message.h"
#include "ops/column_bands.h"
#include "ops/operation_table.h"
#include "platform/message_box.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <vector>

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

std::atomic<int> s_nStepThreads{1};

// Whether step reads nothing but the picture and the pane it fills (its first argument, a
// constant named "pane"), and fills that one pane alone, other than pane 0.
int OwnPaneOf(const CStepDesc& step)
{
    const COperationDesc* pOp = FindOperation(step.worker);
    if (!pOp || pOp->ArgCount() < 1 || std::strcmp(pOp->apszArg[0], "pane") != 0)
        return -1;
    for (int i = 1; i < pOp->ArgCount(); ++i)
        if (std::strstr(pOp->apszArg[i], "pane"))
            return -1;
    if (step.aArg[0].kind != EArg::Const || step.anPane[1] != -1)
        return -1;
    const int nPane = int(step.aArg[0].dConst);
    return nPane >= 1 && nPane <= 3 && step.anPane[0] == nPane ? nPane : -1;
}

// Whether the command's steps may run at once: two or more, each on a pane of its own.
bool StepsStandApart(const CCommandDesc& cmd)
{
    if (cmd.StepCount() < 2)
        return false;
    unsigned nSeen = 0;
    for (const CStepDesc& step : cmd.Steps()) {
        const int nPane = OwnPaneOf(step);
        if (nPane < 0 || (nSeen & (1u << nPane)))
            return false;
        nSeen |= 1u << nPane;
    }
    return true;
}

// The step as a job of a banded run: its operation and its arguments.
CBandedStep BandedStep(const CStepDesc& step, const CParamValues& values)
{
    CBandedStep banded;
    banded.pOp = FindOperation(step.worker);
    StepArguments(step, values, banded.a);
    return banded;
}

// Whether one of the step's captions shows what its operation measured.
bool ShowsMeasure(const CStepDesc& step)
{
    return std::any_of(std::begin(step.aCaption), std::end(step.aCaption),
                       [](const CCaptionDesc& caption) { return caption.bMeasured; });
}

bool RunsInBands(const CStepDesc& step)
{
    const COperationDesc* pOp = FindOperation(step.worker);
    return pOp && (pOp->fnRunColumns || pOp->fnRunCountedColumns);
}
} // namespace

void CTavroDoc::SetStepThreads(int nThreads)
{
    s_nStepThreads = std::max(1, nThreads);
}

int CTavroDoc::StepThreads()
{
    return s_nStepThreads;
}

// Looks a command number up in the command table and, when it finds a description, runs its steps
// in order with one set of values; an unknown number returns false and changes nothing. The run is
// recorded before the first step, as the last command and as the writer of the panes it fills, and
// each step's captions follow its work. A result computed in a copy of the document can be adopted
// instead: the records and captions are made the same way, but bitmaps are swapped in and no
// worker runs.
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

bool CTavroDoc::RunCommand(const CCommandDesc& cmd, const CParamValues& values)
{
    if (cmd.StepCount() == 0)
        return true;
    RecordBeforeChange(FilledPanes(cmd), cmd.FillsPane(0));
    const CCommandCall lastBefore = m_lastCommand;
    NoteCommandRun(cmd, values);
    try {
        RunCommandSteps(cmd, values);
    } catch (const std::bad_alloc&) {
        // A command whose working memory cannot be had leaves no half-written result behind:
        // the panes it fills are cleared as after an open (撤消 brings back what they held),
        // and the user is told, as for a picture too large to open.
        for (int nPane = 1; nPane < 4; ++nPane) {
            if (!cmd.FillsPane(nPane) || !m_apBitmap[nPane]->HasBits())
                continue;
            std::memset(m_apBitmap[nPane]->Bits(), 0, std::size_t(m_nWidth) * std::size_t(m_nHeight) * sizeof(COLORREF));
            m_apszCaption[nPane] = nullptr;
            m_aPaneCommand[nPane] = {};
        }
        // What did not run is not among the commands run since the open (the report's default).
        m_lastCommand = lastBefore;
        m_commandsSinceOpen.removeLast();
        InvalidateEchoTarget();
        TavroMessageBox(QCoreApplication::translate("Tavro", kMsgNoMemory));
        return false;
    }
    InvalidateEchoTarget();
    return true;
}

void CTavroDoc::RunCommandSteps(const CCommandDesc& cmd, const CParamValues& values)
{
    // Without a window the order of writes is free: steps that stand apart run at once, and a
    // step whose operation can run over a range of columns runs in bands of them. In the
    // window every step runs whole, in turn, so that the echo shows the operations' own order.
    const bool bThreads = m_nStepThreads > 1 && !HasEchoTarget();
    if (bThreads && StepsStandApart(cmd)) {
        RunStepsAtOnce(cmd, values);
        // The measures the captions show (the PSNR of each noisy pane) at once as well.
        std::vector<QString> measures(std::size_t(cmd.StepCount()));
        std::vector<std::size_t> measured;
        for (std::size_t i = 0; i < measures.size(); ++i)
            if (ShowsMeasure(cmd.Steps()[i]))
                measured.push_back(i);
        RunJobsAtOnce(int(measured.size()), m_nStepThreads, [&](int k) {
            const std::size_t i = measured[std::size_t(k)];
            measures[i] = StepMeasure(cmd.Steps()[i], values);
        });
        for (int i = 0; i < cmd.StepCount(); ++i)
            SetStepCaptions(cmd, cmd.Steps()[std::size_t(i)], values, measures[std::size_t(i)]);
    } else {
        for (const CStepDesc& step : cmd.Steps()) {
            if (bThreads && RunsInBands(step))
                RunStepsInBands({BandedStep(step, values)}, Source(), m_apBitmap, m_nWidth, m_nHeight, m_nStepThreads);
            else
                RunStep(step, values);
            SetStepCaptions(cmd, step, values);
        }
    }
}

void CTavroDoc::RunStepsAtOnce(const CCommandDesc& cmd, const CParamValues& values)
{
    // A step that throws (memory short) is reported as the step would be in turn: the first
    // such failure is passed on once every step has ended.
    std::vector<CBandedStep> steps;
    for (const CStepDesc& step : cmd.Steps())
        steps.push_back(BandedStep(step, values));
    RunStepsInBands(steps, Source(), m_apBitmap, m_nWidth, m_nHeight, m_nStepThreads);
}

QString CTavroDoc::StepMeasure(const CStepDesc& step, const CParamValues& values) const
{
    // A step whose caption shows what its operation measures (a PSNR) measures it once its
    // pane is written; the other steps of such an operation measure nothing.
    const COperationDesc* pOp = FindOperation(step.worker);
    if (!pOp || !pOp->fnMeasure || !ShowsMeasure(step))
        return QString();
    double a[kMaxArgs] = {};
    StepArguments(step, values, a);
    return pOp->fnMeasure(Source(), a);
}

void CTavroDoc::SetStepCaptions(const CCommandDesc& cmd, const CStepDesc& step, const CParamValues& values)
{
    SetStepCaptions(cmd, step, values, StepMeasure(step, values));
}

void CTavroDoc::SetStepCaptions(const CCommandDesc& cmd, const CStepDesc& step, const CParamValues& values,
                                const QString& strMeasure)
{
    for (const CCaptionDesc& caption : step.aCaption)
        if (caption.nPane >= 0)
            SetCommandCaption(caption.nPane, cmd, caption, values, strMeasure);
}

void CTavroDoc::NoteCommandRun(const CCommandDesc& cmd, const CParamValues& values)
{
    NoteContentChanged();
    m_lastCommand = {cmd.nID, values};
    m_commandsSinceOpen.append(m_lastCommand);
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
    // The cast turns a negative pane into a huge number, so one comparison rejects both ends; -1
    // gives the shared empty call.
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
    // A null string removes the caption, while an empty one that is not null still sets a pointer.
    // The old form may stay behind, since GetCaptionForm rejects a null pointer.
    if (strCaption.isNull()) {
        m_apszCaption[nPane] = nullptr;
        return;
    }
    // The pointer refers into this byte array, so the bytes are stored first and the pointer is
    // taken again after every change.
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

bool CTavroDoc::RunCall(const CCommandCall& call)
{
    if (IsPaneAsPictureCall(call))
        return UsePaneAsPicture(int(call.nID - ID_EDIT_USE_PANE1) + 1);
    const CCommandDesc* pCmd = FindCommandDesc(call.nID);
    if (!pCmd)
        return false;
    return RunCommand(*pCmd, call.values);
}
