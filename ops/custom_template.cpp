/*
 * Slides a 3 x 3 window of user-chosen weights over a grey picture, turns each weighted sum into a
 * grey level, and can explain one such pixel term by term. The whole-picture entry point forwards
 * to the column-range one, which turns the weights into quotients once and picks a loop compiled
 * for the response. Weights are numbered by rows but summed by columns; the loop, the
 * single-window sum and the explanation all keep that order, because another order could round
 * differently. The table entry at the end unpacks a step's arguments for painting and explaining.
 */
#include "ops/custom_template.h"

#include "ops/explain_context.h"
#include "ops/operation_table.h"
#include "ops/output_columns.h"
#include "res/translate_mark.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__FAST_MATH__)
#error "The template sums must round every operation: build without -ffast-math."
#endif

void CustomTemplateWeights(const CCustomTemplate& tpl, double adWeight[9])
{
    // Each quotient is rounded on its own before any summing: with weight 1 and d = 9 a level is
    // multiplied by the double nearest 1/9, which can differ in the last bits from dividing the
    // finished sum by 9.
    for (int e = 0; e < 9; ++e)
        adWeight[e] = double(tpl.anWeight[e]) / double(tpl.nDivisor);
}

double CustomTemplateSum(const CGreyView& src, const double adWeight[9], int x, int y)
{
    double s = 0.0;
    // i is the column and j the row, so j * 3 + i picks from the row-by-row weights: i = 2, j = 0
    // is weight 2, the top right.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            s = s + double(src.Level(x + i, y + j)) * adWeight[j * 3 + i];
    return s;
}

namespace {
// The three ways a sum becomes a level, written so that the column loop below vectorises.
// Above 255 is 255, below 0 (or NaN, which finite weights never give) is 0.
inline double ClampLevel(double s)
{
    // The test is 0.0 < s because a NaN fails every comparison and so lands on the 0 side;
    // swapping the operands and results would let it through.
    s = 0.0 < s ? s : 0.0;
    return s < 255.0 ? s : 255.0;
}

template <ETemplateResponse kResponse>
inline double ResponseOf(double s)
{
    if constexpr (kResponse == ETemplateResponse::Clamped)
        return ClampLevel(s);
    else if constexpr (kResponse == ETemplateResponse::Absolute)
        return ClampLevel(std::fabs(s));
    else
        return ClampLevel(s + 128.0);
}

// The windows whose anchors fall in output columns x0 .. x1-1.
template <ETemplateResponse kResponse>
void ApplyColumns(const CGreyView& src, const double* t, CPaneColumns& out, int x0, int x1)
{
    const int W = src.nWidth, H = src.nHeight;
    const int nAnchors = H - 2;
    // The window starting at column x is written to column x + 1, so output columns x0 .. x1-1
    // need windows x0-1 .. x1-2, cut to those that fit. With W = 10, x0 = 0, x1 = 4 that is
    // windows 0 .. 2, which write columns 1 .. 3.
    const int xFirst = std::max(0, x0 - 1), xLast = std::min(W - 3, x1 - 2);
    if (xFirst > xLast)
        return;
    // Levels of three neighbouring source columns as doubles; each is made once and used for
    // the three windows that cover it.
    std::vector<double> levels(std::size_t(3) * std::size_t(H));
    double* ad[3] = {levels.data(), levels.data() + H, levels.data() + 2 * std::size_t(H)};
    auto load = [&](double* pDst, int x) {
        const COLORREF* p = src.Column(x);
        for (int y = 0; y < H; ++y)
            pDst[y] = double(int(p[y] & 0xFF));
    };
    // The loop loads only the third column of each window, so the first two must be in place
    // before it starts.
    load(ad[0], xFirst);
    load(ad[1], xFirst + 1);
    const double t0 = t[0], t1 = t[1], t2 = t[2], t3 = t[3], t4 = t[4], t5 = t[5], t6 = t[6],
                 t7 = t[7], t8 = t[8];
    for (int x = xFirst; x <= xLast; ++x) {
        load(ad[2], x + 2);
        const double* c0 = ad[0];
        const double* c1 = ad[1];
        const double* c2 = ad[2];
        // pDst begins at row 1: the window over rows y .. y + 2 belongs to its centre, row y + 1.
        COLORREF* pDst = out.Column(x + 1) + 1;
        for (int y = 0; y < nAnchors; ++y) {
            // Weights 0, 3, 6 are the template's left column, then 1, 4, 7 and 2, 5, 8. Each
            // addition stands alone so the rounding matches CustomTemplateSum; regrouping the
            // terms could change a level.
            double s = 0.0;
            s = s + c0[y] * t0;
            s = s + c0[y + 1] * t3;
            s = s + c0[y + 2] * t6;
            s = s + c1[y] * t1;
            s = s + c1[y + 1] * t4;
            s = s + c1[y + 2] * t7;
            s = s + c2[y] * t2;
            s = s + c2[y + 1] * t5;
            s = s + c2[y + 2] * t8;
            // The response is already within 0 .. 255, so the cast only drops the fraction: 254.9
            // gives 254.
            pDst[y] = GrayColor(int(ResponseOf<kResponse>(s)));
        }
        // The reported rows are 1 .. H - 2, the ones stored above.
        out.Written(x + 1, 1, nAnchors);
        // The buffers rotate by pointer: the middle and right columns become left and middle, and
        // the oldest is overwritten by the next load.
        double* pOldest = ad[0];
        ad[0] = ad[1];
        ad[1] = ad[2];
        ad[2] = pOldest;
    }
}
} // namespace

int CustomTemplateLevel(double s, ETemplateResponse response)
{
    switch (response) {
    case ETemplateResponse::Clamped:
        return int(ResponseOf<ETemplateResponse::Clamped>(s));
    case ETemplateResponse::Absolute:
        return int(ResponseOf<ETemplateResponse::Absolute>(s));
    case ETemplateResponse::Offset:
        break;
    }
    return int(ResponseOf<ETemplateResponse::Offset>(s));
}

void ApplyCustomTemplate(const CGreyView& src, const CCustomTemplate& tpl, ETemplateResponse response,
                         CPaneColumns& out)
{
    ApplyCustomTemplateColumns(src, tpl, response, out, 0, src.nWidth);
}

void ApplyCustomTemplateColumns(const CGreyView& src, const CCustomTemplate& tpl, ETemplateResponse response,
                                CPaneColumns& out, int x0, int x1)
{
    // Without one full window, or with a divisor of 0, nothing is written and the pane keeps its
    // content. The check has to come before the weights are divided.
    if (src.nWidth < 3 || src.nHeight < 3 || tpl.nDivisor == 0)
        return;
    double t[9];
    CustomTemplateWeights(tpl, t);
    switch (response) {
    case ETemplateResponse::Clamped:
        ApplyColumns<ETemplateResponse::Clamped>(src, t, out, x0, x1);
        break;
    case ETemplateResponse::Absolute:
        ApplyColumns<ETemplateResponse::Absolute>(src, t, out, x0, x1);
        break;
    case ETemplateResponse::Offset:
        ApplyColumns<ETemplateResponse::Offset>(src, t, out, x0, x1);
        break;
    }
}

// --- Explanation and table entry ---------------------------------------------------------------

namespace {
// The step's arguments: the pane, the response, w1 .. w9, d.
CCustomTemplate TemplateOfArgs(const double* a)
{
    CCustomTemplate tpl;
    for (int e = 0; e < 9; ++e)
        tpl.anWeight[e] = int(a[2 + e]);
    tpl.nDivisor = int(a[11]);
    return tpl;
}

void ExplainCustomTemplate(CExplainContext& e)
{
    if (!e.Anchored(3, 3))
        return;
    // The grid starts one pixel up and left of the asked pixel, with the anchor in its middle
    // cell. It must be filled before ExplainTemplateSum, which takes its levels from it.
    e.SetGrid(e.X() - 1, e.Y() - 1, 3, 3, 1, 1);
    const CCustomTemplate tpl = TemplateOfArgs(e.Args());
    double t[9];
    CustomTemplateWeights(tpl, t);
    CExplainWeights weights{ExplainTr(QT_TRANSLATE_NOOP("Tavro", "权值 wi / d")), {}};
    for (int i = 0; i < 9; ++i)
        weights.astrWeight.append(ReadableNumber(t[i]));
    e.Explanation().weights.append(weights);
    QStringList whole;
    for (int i = 0; i < 9; ++i)
        whole.append(QString::number(tpl.anWeight[i]));
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "模板 [%1; %2; %3] 除以 d = %4"))
               .arg(whole.mid(0, 3).join(QLatin1Char(' ')), whole.mid(3, 3).join(QLatin1Char(' ')),
                    whole.mid(6, 3).join(QLatin1Char(' ')))
               .arg(tpl.nDivisor));

    const double s = ExplainTemplateSum(e, t);
    const ETemplateResponse response = ETemplateResponse(e.IntArg(1));
    double r = s;
    switch (response) {
    case ETemplateResponse::Clamped:
        break;
    case ETemplateResponse::Absolute:
        r = std::fabs(s);
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "取绝对值：|s| = %1")).arg(ReadableNumber(r)));
        break;
    case ETemplateResponse::Offset:
        r = s + 128.0;
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "加 128：s + 128 = %1 + 128 = %2")).arg(ReadableNumber(s), ReadableNumber(r)));
        break;
    }
    double c = r;
    // These are the comparisons of ClampLevel, so a value of exactly 0 or 255 is also reported as
    // limited, though it does not change.
    if (!(0.0 < r)) {
        c = 0.0;
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "限幅：%1 ≤ 0，取 0")).arg(ComparedNumber(r, 0.0)));
    } else if (!(r < 255.0)) {
        c = 255.0;
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "限幅：%1 ≥ 255，取 255")).arg(ComparedNumber(r, 255.0)));
    } else {
        // The nearer bound is handed over, as it is the one that rounding the text could appear to
        // reach: 254.9999999999 reads as 255, so it is checked against 255.
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "限幅：0 < %1 < 255，不变")).arg(ComparedNumber(r, r < 127.5 ? 0.0 : 255.0)));
    }
    const int v = int(c);
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "向零截断为整数：%1 → %2")).arg(TruncatedNumber(c)).arg(v));
    e.Result(GrayColor(v), GrayResult(v));
}

QRect CustomTemplateWindow(int x, int y, const double*)
{
    return CentredWindow(x, y, 3, 3);
}

const COperationDesc kCustomTemplate{
    EWorker::CustomTemplate, "CustomTemplate",
    {"pane", "response", "w1", "w2", "w3", "w4", "w5", "w6", "w7", "w8", "w9", "d"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) {
        COutputColumns pane(out, int(a[0]));
        ApplyCustomTemplate(GreyViewOf(src), TemplateOfArgs(a), ETemplateResponse(int(a[1])), pane);
    },
    CustomTemplateWindow, 0, ExplainCustomTemplate, nullptr, nullptr,
    [](const CSourceView& src, CPaneOutput& out, const double* a, int x0, int x1) {
        COutputColumns pane(out, int(a[0]));
        ApplyCustomTemplateColumns(GreyViewOf(src), TemplateOfArgs(a), ETemplateResponse(int(a[1])), pane, x0, x1);
    }};
TAVRO_OPERATION(kCustomTemplate);
} // namespace
