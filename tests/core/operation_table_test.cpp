// The operation table: every step of every command finds its operation, given exactly the
// arguments the operation names; and an operation writes only through the output it is given,
// so an output of someone else's (a replay, a preview, a run nobody watches) gets the same
// pixels in the same order as the document's echo.
#include "ops/operation_table.h"
#include "tests/support/test_doc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// The commands that write only result panes: the grey conversion rewrites the picture itself,
// which only the document's own output may.
std::vector<const CCommandDesc*> CommandsWritingResults()
{
    std::vector<const CCommandDesc*> commands;
    for (const CCommandDesc* pCmd : CommandsWithSteps())
        if (!pCmd->FillsPane(0))
            commands.push_back(pCmd);
    return commands;
}

class CommandOperations : public testing::TestWithParam<const CCommandDesc*> {};

TEST_P(CommandOperations, EveryStepFindsItsOperationWithTheArgumentsItNames)
{
    const CCommandDesc& cmd = *GetParam();
    for (int nStep = 0; nStep < cmd.StepCount(); ++nStep) {
        const CStepDesc& step = cmd.aStep[nStep];
        const COperationDesc* pOp = FindOperation(step.worker);
        ASSERT_NE(pOp, nullptr) << "step " << nStep;
        EXPECT_EQ(pOp->worker, step.worker) << pOp->pszName;
        ASSERT_NE(pOp->fnRun, nullptr) << pOp->pszName;
        EXPECT_NE(pOp->fnExplain, nullptr) << pOp->pszName;
        int nGiven = 0;
        while (nGiven < kMaxArgs && step.aArg[nGiven].kind != EArg::None)
            ++nGiven;
        EXPECT_EQ(nGiven, pOp->ArgCount()) << pOp->pszName << " in step " << nStep;
    }
}

// What a test sees of an operation's writes: every one, in pane coordinates.
class CRecordingOutput final : public CPaneOutput
{
public:
    explicit CRecordingOutput(CTavroDoc& doc)
    {
        CPaneBitmap* apBitmap[4] = {};
        for (int nPane = 1; nPane <= 3; ++nPane)
            apBitmap[nPane] = doc.GetPaneBitmap(nPane);
        BindPanes(apBitmap, doc.PaneWidth(), doc.PaneHeight());
        SetWatched(true, 1);
    }
    struct CWrite {
        int nPane, x, y;
        COLORREF c;
        bool operator==(const CWrite&) const = default;
    };
    std::vector<CWrite> writes;

private:
    void Echo(int nPane, int x, int y, COLORREF c) override { writes.push_back({nPane, x, y, c}); }
};

COLORREF Pattern(int x, int y)
{
    const int v = (x * 41 + y * 13 + (x * y) % 29) % 256;
    return (x / 5 + y / 4) % 2 ? RGB(v, 255 - v, v / 2) : RGB(v / 3 + 100, v, 200 - v / 2);
}

class OwnOutput : public testing::TestWithParam<const CCommandDesc*> {};

// 23 x 140: tall enough for the operations' column-stretch paths, with a border they leave alone.
TEST_P(OwnOutput, GetsTheDocumentsPixelsInTheDocumentsOrder)
{
    const CCommandDesc& cmd = *GetParam();
    CTavroDoc doc;
    OpenPicture(doc, 23, 140, Pattern);
    CTavroDoc copy;
    ASSERT_TRUE(copy.CopyPicture(doc));
    for (int nPane = 1; nPane <= 3; ++nPane) {
        FillPane(doc, nPane, RGB(1, 2, 3));
        FillPane(copy, nPane, RGB(1, 2, 3));
    }

    CRecordingLink link;
    doc.SetEchoTarget(&link);
    doc.RunCommand(cmd, DefaultValues(cmd));
    doc.SetEchoTarget(nullptr);

    CRecordingOutput out(copy);
    for (const CStepDesc& step : cmd.Steps())
        RunOperationStep(step, DefaultValues(cmd), copy.Source(), out);

    for (int nPane = 1; nPane <= 3; ++nPane)
        EXPECT_EQ(GrayRows(copy, nPane), GrayRows(doc, nPane)) << "pane " << nPane;
    ASSERT_EQ(out.writes.size(), link.echoes.size());
    for (std::size_t i = 0; i < out.writes.size(); ++i) {
        const CRecordingLink::Echo& e = link.echoes[i];
        const CRecordingOutput::CWrite w{e.nPane, e.xGrid - doc.PaneOriginX(e.nPane), e.yGrid - doc.PaneOriginY(e.nPane), e.c};
        ASSERT_EQ(out.writes[i], w) << "write " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandOperations, testing::ValuesIn(CommandsWithSteps()), CommandIdName);
INSTANTIATE_TEST_SUITE_P(Commands, OwnOutput, testing::ValuesIn(CommandsWritingResults()), CommandIdName);

TEST(OperationTable, NoWorkerHasTwoEntries)
{
    EXPECT_EQ(COperationEntry::DuplicateCount(), 0);
}

TEST(OperationTable, NoneAndUnknownWorkersHaveNoEntry)
{
    EXPECT_EQ(FindOperation(EWorker::None), nullptr);
    EXPECT_EQ(FindOperation(EWorker(250)), nullptr);
}
} // namespace
