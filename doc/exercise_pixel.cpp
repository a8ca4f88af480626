#include "doc/exercise_pixel.h"

#include "doc/command_values.h"
#include "ops/operation_table.h"
#include "ops/segment.h"

#include <algorithm>
#include <cstdlib>

quint64 CExerciseRandom::Next()
{
    // splitmix64: every seed, 0 included, gives a full-period sequence.
    m_nState += 0x9E3779B97F4A7C15ull;
    quint64 z = m_nState;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int CExerciseRandom::Below(int nBound)
{
    return int(Next() % quint64(nBound));
}

quint64 ExerciseSeed(quint64 nSeed, int nIndex)
{
    CExerciseRandom random(nSeed ^ (quint64(nIndex + 1) * 0xD1B54A32D192ED03ull));
    return random.Next();
}

namespace {
// Steps whose pixel a student can redo on paper: those whose operation reads a window around
// it (a chart, a transform or a line search reads the whole picture), but not region growing,
// whose one-cell window stands for a whole region, nor added noise, drawn from a random stream.
bool AsksAbout(const CCommandDesc& cmd, const CStepDesc& step)
{
    switch (step.worker) {
    case EWorker::RegionGrow:
    case EWorker::GaussianNoise:
    case EWorker::SaltPepper:
        return false;
    default:
        break;
    }
    const COperationDesc* pOp = FindOperation(step.worker);
    if (!pOp || !pOp->fnWindow)
        return false;
    double adArg[kMaxArgs] = {};
    StepArguments(step, DefaultValues(cmd), adArg);
    return !pOp->fnWindow(1, 1, adArg).isEmpty();
}

// The templates of an edge detector; null for any other worker.
const CEdgeOperator* EdgeOperatorOf(EWorker worker)
{
    switch (worker) {
    case EWorker::DetectRoberts:
        return &ops::kRoberts;
    case EWorker::DetectHorzEdge:
        return &ops::kHorzEdge;
    case EWorker::DetectVertEdge:
        return &ops::kVertEdge;
    case EWorker::DetectSurfaceFit:
        return &ops::kSurfaceFit;
    case EWorker::DetectPrewitt:
        return &ops::kPrewitt;
    case EWorker::DetectSobel:
        return &ops::kSobel;
    default:
        return nullptr;
    }
}

int Level(const CTavroDoc& doc, int x, int y)
{
    return int(doc.SourceColumn(x)[y] & 0xFF);
}

// How far the value a threshold worker compares lies from its threshold at (x, y); -1 for a
// worker that compares nothing (every pixel is then near enough).
int ThresholdDistance(const CTavroDoc& doc, const CStepDesc& step, const CParamValues& values, int x, int y)
{
    double adArg[kMaxArgs] = {};
    StepArguments(step, values, adArg);
    if (const CEdgeOperator* pOp = EdgeOperatorOf(step.worker)) {
        const CEdgeOperator& op = *pOp;
        const int nAnchor = op.nSize / 2;
        const int x0 = x - nAnchor, y0 = y - nAnchor;
        int s1 = 0, s2 = 0;
        for (int i = 0; i < op.nSize; ++i)
            for (int j = 0; j < op.nSize; ++j) {
                const int v = Level(doc, x0 + i, y0 + j);
                s1 += op.anA[j * op.nSize + i] * v;
                s2 += op.anB[j * op.nSize + i] * v;
            }
        return std::abs(std::max(std::abs(s1), std::abs(s2)) - op.nThresholdScale * int(adArg[1]));
    }
    switch (step.worker) {
    case EWorker::ThresholdSplit:
        return std::abs(Level(doc, x, y) - int(adArg[2]));
    case EWorker::SmoothThreshold: {
        int s = 0;
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j)
                if (i != 0 || j != 0)
                    s += Level(doc, x + i, y + j);
        return std::abs(std::abs(s / 8 - Level(doc, x, y)) - int(adArg[1]));
    }
    default:
        return -1;
    }
}

bool IsFlat(const CExplainGrid& g)
{
    int nFirst = -1;
    for (int r = 0; r < g.nRows; ++r)
        for (int c = 0; c < g.nCols; ++c)
            if (g.Used(c, r)) {
                if (nFirst < 0)
                    nFirst = g.Level(c, r);
                else if (g.Level(c, r) != nFirst)
                    return false;
            }
    return true;
}

bool InsidePicture(const CExplainGrid& g, int nWidth, int nHeight)
{
    return g.nLeft >= 0 && g.nTop >= 0 && g.nLeft + g.nCols <= nWidth && g.nTop + g.nRows <= nHeight;
}

// How near a threshold a pixel must be, tried in turn: a picture with no pixel near its
// threshold still gets questions.
constexpr int kNearness[] = {12, 48, -1};
constexpr int kTries = 600;
} // namespace

std::vector<int> ExercisePanes(const CCommandDesc& cmd)
{
    std::vector<int> panes;
    for (int nPane = 0; nPane < 4; ++nPane) {
        const CStepDesc* pStep = cmd.StepFilling(nPane);
        if (pStep && AsksAbout(cmd, *pStep))
            panes.push_back(nPane);
    }
    return panes;
}

bool PickExercisePixel(const CTavroDoc& doc, const CCommandDesc& cmd, CExerciseRandom& random,
                       const std::vector<CPixelExplanation>& avoid, CPixelExplanation& expl)
{
    const std::vector<int> panes = ExercisePanes(cmd);
    const int W = doc.SourceWidth(), H = doc.SourceHeight();
    if (panes.empty() || W <= 0 || H <= 0)
        return false;
    const auto taken = [&](int nPane, int x, int y) {
        return std::any_of(avoid.begin(), avoid.end(), [&](const CPixelExplanation& e) {
            return e.nPane == nPane && e.x == x && e.y == y;
        });
    };
    // Drawn at random, each rule relaxed in turn when no draw meets it: a flat window only
    // once no other is to be found.
    for (const bool bFlatAllowed : {false, true})
        for (const int nNear : kNearness)
            for (int nTry = 0; nTry < kTries; ++nTry) {
                const int nPane = panes[std::size_t(random.Below(int(panes.size())))];
                const int x = random.Below(W), y = random.Below(H);
                if (taken(nPane, x, y) || doc.PaneCommand(nPane).nID != cmd.nID)
                    continue;
                CPixelExplanation candidate = ExplainPixel(doc, nPane, x, y);
                if (candidate.status != EExplainStatus::Explained)
                    continue;
                if (!candidate.grid.IsEmpty() &&
                    (!InsidePicture(candidate.grid, W, H) || (!bFlatAllowed && IsFlat(candidate.grid))))
                    continue;
                const int nDistance = ThresholdDistance(doc, *cmd.StepFilling(nPane), candidate.writer.values, x, y);
                if (nNear >= 0 && nDistance > nNear)
                    continue;
                expl = std::move(candidate);
                return true;
            }
    return false;
}

CExplainGrid ExerciseWindow(const CTavroDoc& doc, const CPixelExplanation& expl)
{
    if (!expl.grid.IsEmpty())
        return expl.grid;
    CExplainGrid g;
    g.nLeft = expl.x;
    g.nTop = expl.y;
    g.nCols = g.nRows = 1;
    g.nAnchorCol = g.nAnchorRow = 0;
    g.anLevel = {Level(doc, expl.x, expl.y)};
    g.abUsed = {true};
    return g;
}
