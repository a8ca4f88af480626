// The Hough command's operation: Sobel's edges at threshold T, written into pane 1 exactly as
// Sobel's own worker writes them there; the votes of its black pixels, drawn as the accumulator
// in pane 2; the strongest lines in red over the grey picture in pane 3. The edges are found
// once, into a scratch pane, so that the votes never depend on what pane 1 held before or on
// where a replay or a preview keeps its writes.
#include "ops/explain_context.h"
#include "ops/hough.h"
#include "ops/operation_table.h"
#include "ops/scratch_memory.h"
#include "ops/segment.h"
#include "res/translate_mark.h"

#include <vector>

namespace {

// The scratch pane of Sobel's edges; the accumulator, 180 x (2D + 1) counts, grows with the
// picture's sides rather than its area and is checked exactly before it is taken.
constexpr int kHoughScratchBytesPerPixel = 4;

// Takes the writes of an edge detector that nobody watches.
class CScratchOutput : public CPaneOutput
{
protected:
    void Echo(int, int, int, COLORREF) override {}
};

// Sobel's pane at threshold T over the picture, column by column; its border stays black and
// is never read as edges.
void SobelEdges(const CSourceView& src, int nThreshold, CPaneBitmap& bmpEdges)
{
    if (!bmpEdges.Create(src.Width(), src.Height()))
        throw std::bad_alloc();
    CPaneBitmap* apBitmap[4] = {nullptr, &bmpEdges, nullptr, nullptr};
    CScratchOutput out;
    out.BindPanes(apBitmap, src.Width(), src.Height());
    ops::DetectWith(src, out, ops::kSobel, 1, nThreshold);
}

struct CHoughRun {
    CPaneBitmap bmpEdges;
    CHoughAccumulator acc;
    std::vector<CHoughLine> lines;
};

void Transform(const CSourceView& src, int nThreshold, int nLines, CHoughRun& run)
{
    const int W = src.Width(), H = src.Height();
    ReserveScratch(std::int64_t(W) * H * 4 + CHoughAccumulator::ScratchBytes(W, H));
    SobelEdges(src, nThreshold, run.bmpEdges);
    run.acc.Vote(run.bmpEdges.Column(0), W, H);
    run.lines = run.acc.StrongestLines(nLines);
}

// a: the edge pane (1), T, k. The first two are the Sobel worker's own arguments, so that its
// explanation serves pane 1 as it is.
void RunHough(const CSourceView& src, CPaneOutput& out, const double* a)
{
    const int W = src.Width(), H = src.Height();
    if (W <= 0 || H <= 0)
        return;
    CHoughRun run;
    Transform(src, int(a[1]), int(a[2]), run);
    // Sobel's worker writes the centre of every 3 x 3 window, column by column, each column's
    // rows 1 .. H - 2 in one run; the border keeps what the pane held.
    for (int x = 1; x + 1 < W && H >= 3; ++x)
        out.SetColorRun(1, x, 1, run.bmpEdges.Column(x) + 1, H - 2);
    std::vector<COLORREF> column(static_cast<std::size_t>(H));
    for (int x = 0; x < W; ++x) {
        run.acc.AccumulatorColumn(x, column.data());
        out.SetColorRun(2, x, 0, column.data(), H);
    }
    for (int x = 0; x < W; ++x) {
        HoughLinesColumn(src.Column(0), W, H, run.lines, x, column.data());
        out.SetColorRun(3, x, 0, column.data(), H);
    }
}

QString CellText(const CHoughAccumulator& acc, int j, int r)
{
    return ExplainTr(QT_TRANSLATE_NOOP("Tavro", "单元 (j = %1, θ = %1°, r = %2，距原点 %3)"))
        .arg(j).arg(r).arg(r - acc.MaxDistance());
}

void ExplainHough(CExplainContext& e)
{
    const int W = e.Width(), H = e.Height(), x = e.X(), y = e.Y();
    if (e.Pane() == 1) {
        FindOperation(EWorker::DetectSobel)->fnExplain(e);
        return;
    }
    CHoughRun run;
    Transform(e.Source(), e.IntArg(1), e.IntArg(2), run);
    const CHoughAccumulator& acc = run.acc;
    const int D = acc.MaxDistance();
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "D = ceil(sqrt((W − 1)² + (H − 1)²)) = %1；每个边界点（Sobel 的黑点）为 180 个角度各投一票：r = floor(x·cos θ + y·sin θ + 0.5) + D"))
               .arg(D));
    if (e.Pane() == 2) {
        const int j = acc.CellAngle(x), r = acc.CellDistance(y);
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "第 %1 列 → j = %1 × 180 div W = %2；第 %3 行 → r = %3 × (2D + 1) div H = %4"))
                   .arg(x).arg(j).arg(y).arg(r));
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "%1：%2 票；最多的单元 %3 票")).arg(CellText(acc, j, r)).arg(acc.Votes(j, r)).arg(acc.MaxVotes()));
        const int nLevel = CHoughAccumulator::AccumulatorLevel(acc.Votes(j, r), acc.MaxVotes());
        e.Step(acc.MaxVotes() == 0 ? ExplainTr(QT_TRANSLATE_NOOP("Tavro", "没有边界点：全白"))
                                   : ExplainTr(QT_TRANSLATE_NOOP("Tavro", "255 − (255 × %1) div %2 = %3")).arg(acc.Votes(j, r)).arg(acc.MaxVotes()).arg(nLevel));
        e.Result(GrayColor(nLevel), GrayResult(nLevel));
        return;
    }
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "选出的直线：%1 条（峰值：票数 > 0 且不少于 j、r 各相差 2 以内的每个单元）")).arg(run.lines.size()));
    if (const CHoughLine* pLine = HoughLineAt(x, y, W, H, run.lines)) {
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "此像素在直线 %1 上（%2 票）：floor(%3·cos %4° + %5·sin %4° + 0.5) + D = %6"))
                   .arg(CellText(acc, pLine->nAngle, pLine->nDistance))
                   .arg(pLine->nVotes)
                   .arg(x).arg(pLine->nAngle).arg(y).arg(pLine->nDistance));
        e.Result(RGB(255, 0, 0), ExplainTr(QT_TRANSLATE_NOOP("Tavro", "写入红色 %1")).arg(ColorText(RGB(255, 0, 0))));
        return;
    }
    const int nLevel = e.Level(x, y);
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "此像素不在任何选出的直线上：原图的灰度 %1")).arg(nLevel));
    e.Result(GrayColor(nLevel), GrayResult(nLevel));
}

const COperationDesc kHoughLines{EWorker::HoughLines, "HoughLines", {"pane", "T", "k"}, RunHough, nullptr,
                                 kHoughScratchBytesPerPixel, ExplainHough};
TAVRO_OPERATION(kHoughLines);

} // namespace
