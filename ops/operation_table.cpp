#include "ops/operation_table.h"

namespace {
// Filled while the program starts, before anything runs a command. Constant-initialised, so
// it is empty before the first entry of any file is made, whatever order the files start in.
constexpr int kSlots = 256;
const COperationDesc* g_apOperation[kSlots] = {};
int g_nDuplicates = 0;
} // namespace

COperationEntry::COperationEntry(const COperationDesc& op)
{
    const unsigned n = unsigned(op.worker);
    if (op.worker == EWorker::None || n >= unsigned(kSlots))
        return;
    if (g_apOperation[n]) {
        ++g_nDuplicates;
        return;
    }
    g_apOperation[n] = &op;
}

int COperationEntry::DuplicateCount()
{
    return g_nDuplicates;
}

const COperationDesc* FindOperation(EWorker worker)
{
    const unsigned n = unsigned(worker);
    return n < unsigned(kSlots) ? g_apOperation[n] : nullptr;
}

void RunOperationStep(const CStepDesc& step, const CParamValues& values, const CSourceView& src, CPaneOutput& out)
{
    const COperationDesc* pOp = FindOperation(step.worker);
    if (!pOp)
        return;
    double a[kMaxArgs] = {};
    StepArguments(step, values, a);
    pOp->fnRun(src, out, a);
}
