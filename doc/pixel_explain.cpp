// The explanation of one pixel, worker by worker. Each part works the pixel out on its own from
// the pixel buffer, with the worker's templates (CTavroDoc::WorkerTemplate, EdgeOperator), its
// arguments (StepArguments) and its order of operations; the explanation tests hold every
// part to the pane the worker wrote.
#include "doc/pixel_explain.h"

#include "doc/command_values.h"
#include "ops/chart_palette.h"
#include "ops/corner_lines.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {
using CLevelCounts = std::array<std::int64_t, 256>;
using CLevelTable = std::array<int, 256>;

QString Tr(const char* pszText)
{
    // The context has to match the one in the QT_TRANSLATE_NOOP marks, or the marked strings are
    // not found at run time. A text without a translation comes back unchanged.
    return QCoreApplication::translate("Tavro", pszText);
}

QString ColorText(COLORREF c)
{
    return QStringLiteral("RGB(%1, %2, %3)").arg(GetRValue(c)).arg(GetGValue(c)).arg(GetBValue(c));
}

QString GrayResult(int nLevel)
{
    return Tr(QT_TRANSLATE_NOOP("Tavro", "写入灰度 %1：%2")).arg(nLevel).arg(ColorText(GrayColor(nLevel)));
}

// What the pixel is made from, and how it is set on the explanation.
class CExplainer
{
public:
    // Needs a writer with a command and a valid step, because both are dereferenced in the
    // initialiser list; ExplainPixel returns early when there is none. The document and the
    // explanation are held by reference and must outlive this object.
    CExplainer(const CTavroDoc& doc, CPixelExplanation& expl)
        : m_doc(doc), m_expl(expl), m_nWidth(doc.SourceWidth()), m_nHeight(doc.SourceHeight()),
          m_cmd(*expl.writer.pCmd), m_step(m_cmd.aStep[expl.writer.nStep])
    {
        StepArguments(m_step, expl.writer.values, m_adArg);
    }

    void Explain();

private:
    // Drops any fraction, which suits panes, thresholds and sizes. The template factor a is read
    // from m_adArg directly for that reason.
    int Arg(int i) const { return int(m_adArg[i]); }
    // The low byte of a COLORREF is its red component, which for a grey pixel is the level. There
    // is no bounds check, so callers keep x and y inside the picture.
    int Source(int x, int y) const { return int(m_doc.SourceColumn(x)[y] & 0xFF); }
    void Step(const QString& str) { m_expl.astrSteps.append(str); }
    void NotWritten(const QString& strWhy)
    {
        // Steps added before this call stay in the list, but the text functions show the note
        // alone unless the status is Explained.
        m_expl.status = EExplainStatus::NotWritten;
        m_expl.strNote = strWhy;
    }
    void Result(COLORREF c, const QString& strHow)
    {
        m_expl.status = EExplainStatus::Explained;
        m_expl.color = c;
        m_expl.strResult = strHow;
    }
    void SetGrid(int nLeft, int nTop, int nCols, int nRows, int nAnchorCol, int nAnchorRow);
    // Whether the window of nCols x nRows anchored at (nCols/2, nRows/2) can be centred on the
    // pixel; says so otherwise.
    bool Anchored(int nCols, int nRows);

    void ExplainTemplate(EWorker worker);
    void ExplainThresholdSmoothing();
    void ExplainMedian();
    void ExplainEdges(EWorker worker);
    void ExplainThresholdSplit();
    void ExplainRegion();
    // The line search's dark-pixel counts, from the source.
    struct CLineCounts {
        // The greatest level that still counts as dark, which is |T|.
        std::int64_t nDarkest = 0;
        std::vector<std::int64_t> counts;  // per line, right-edge lines first
        std::int64_t nMax = 0;
        std::int64_t Height(int e, int H) const;  // the chart's bar height of line e
    };
    void ExplainLines();
    CLineCounts CountLines() const;
    QString LineText(int e) const;
    int FanLineAt(std::int64_t x, std::int64_t y) const;
    void ExplainLineChart(const CLineCounts& lines);
    void ExplainLineFan(const CLineCounts& lines);
    void ExplainChart();
    void ExplainLevelMap();
    void ExplainPseudoColor();
    void ExplainGray();

    CLevelCounts SourceCounts() const;
    // How the automatic stretch finds its ends: the source's counts, their peak, the cut t and
    // the least and greatest level whose count reaches it (lo > hi for none).
    struct CStretchEnds {
        CLevelCounts counts;
        std::int64_t nPeak, t;
        int lo, hi;
    };
    CStretchEnds StretchEnds(int nPercent) const;
    // The level table of a LinearMap or AutoStretch step with arguments a; the lines saying how
    // its ends were found go to pSteps when given.
    CLevelTable MapTable(const CStepDesc& step, const double* a, QStringList* pSteps) const;
    QString MapLevelText(const CStepDesc& step, const double* a, int L) const;

    const CTavroDoc& m_doc;
    CPixelExplanation& m_expl;
    const int m_nWidth, m_nHeight;  // the picture's
    // Must stay declared before m_step: members are initialised in the order of declaration, and
    // the step is taken out of m_cmd.
    const CCommandDesc& m_cmd;
    const CStepDesc& m_step;
    double m_adArg[kMaxArgs] = {};
};

// Copies a rectangle of source levels into the explanation, row by row: in a grid 3 wide, column 0
// of row 2 is entry 6. The rectangle must lie inside the picture. Every cell starts as used; the
// median and the region explanation change the marks afterwards, so they have to call this first.
void CExplainer::SetGrid(int nLeft, int nTop, int nCols, int nRows, int nAnchorCol, int nAnchorRow)
{
    CExplainGrid& g = m_expl.grid;
    g.nLeft = nLeft;
    g.nTop = nTop;
    g.nCols = nCols;
    g.nRows = nRows;
    g.nAnchorCol = nAnchorCol;
    g.nAnchorRow = nAnchorRow;
    g.anLevel.assign(std::size_t(nCols * nRows), 0);
    g.abUsed.assign(std::size_t(nCols * nRows), true);
    for (int r = 0; r < nRows; ++r)
        for (int c = 0; c < nCols; ++c)
            g.anLevel[std::size_t(r * nCols + c)] = Source(nLeft + c, nTop + r);
    m_expl.rcSource = QRect(nLeft, nTop, nCols, nRows);
}

bool CExplainer::Anchored(int nCols, int nRows)
{
    const int W = m_nWidth, H = m_nHeight;
    const int x = m_expl.x, y = m_expl.y;
    // An even size puts the anchor right of the middle: 4 columns reach from x - 2 to x + 1, so in
    // a picture 10 wide x may run from 2 to 8. Windows larger than the picture fail at once.
    if (nCols <= W && nRows <= H && x >= nCols / 2 && x - nCols / 2 + nCols <= W && y >= nRows / 2 &&
        y - nRows / 2 + nRows <= H)
        return true;
    // The message gives rows before columns, the reverse of this method's parameters.
    NotWritten(Tr(QT_TRANSLATE_NOOP("Tavro", "%1×%2 窗口的锚点到不了这里：此像素不被写入，保留此前的内容"))
                   .arg(nRows)
                   .arg(nCols));
    return false;
}

// --- Templates ------------------------------------------------------------------------------

void CExplainer::ExplainTemplate(EWorker worker)
{
    const double dA = m_adArg[1];
    double t[9];
    CTavroDoc::WorkerTemplate(worker, dA, t);
    // The grid is read without bounds checks, so border pixels have to leave here. For them the
    // explanation is that nothing was written.
    if (!Anchored(3, 3))
        return;
    SetGrid(m_expl.x - 1, m_expl.y - 1, 3, 3, 1, 1);

    CExplainWeights weights{Tr(QT_TRANSLATE_NOOP("Tavro", "权值（缩放后）")), {}};
    // The weights are appended in the template's row order, the same order as the grid's levels,
    // so ExplanationText can use one index for both.
    for (double w : t)
        weights.astrWeight.append(ExactNumber(w));
    m_expl.weights.append(weights);

    switch (worker) {
    case EWorker::SharpenLap4:
    case EWorker::SharpenLap8:
    case EWorker::SharpenLap8W: {
        double tBase[9];
        CTavroDoc::WorkerTemplate(worker, 0.0, tBase);  // the centre is then 0 x c + 1
        double tScaled[9];
        CTavroDoc::WorkerTemplate(worker, 1.0, tScaled);  // 1 x c + 1: c is the Laplacian's centre
        // With a = 1 the centre weight is c + 1, so taking 1 away gives the unscaled centre c. If
        // tScaled[4] is 5, c is 4, and for a = 0.5 the text reads 0.5 × 4 = 2, 2 + 1 = 3.
        const double dCentre = tScaled[4] - 1.0;
        Step(Tr(QT_TRANSLATE_NOOP("Tavro", "权值 = a × 拉普拉斯模板，a = %1；中心再加 1：%1 × %2 = %3，%3 + 1 = %4"))
                 .arg(ExactNumber(dA), ExactNumber(dCentre), ExactNumber(dA * dCentre), ExactNumber(t[4])));
        break;
    }
    case EWorker::SmoothLowPass:
        Step(Tr(QT_TRANSLATE_NOOP("Tavro", "权值 = 模板 [1 2 1; 2 4 2; 1 2 1] × 0.0625")));
        break;
    case EWorker::SmoothNeighbor:
        Step(Tr(QT_TRANSLATE_NOOP("Tavro", "权值 = 八个邻点各 0.125，中心 0")));
        break;
    // Of the workers that Explain sends here, SmoothWeighted is the one left for this case. With a
    // = 0.0625 the neighbours take 8a = 0.5 together and the centre keeps 0.5.
    default:
        Step(Tr(QT_TRANSLATE_NOOP("Tavro", "权值：八个邻点各 a = %1，中心 1 − 8a = 1 − %2 = %3"))
                 .arg(ExactNumber(dA), ExactNumber(dA * 8.0), ExactNumber(t[4])));
        break;
    }

    // Columns from the left, each from the top: the worker's order of the terms.
    double s = 0.0;
    Step(Tr(QT_TRANSLATE_NOOP("Tavro", "s = 0，按列（从左到右，每列从上到下）累加灰度 × 权值：")));
    // The order matters because floating-point addition rounds at each step. Another order could
    // end just below a whole number instead of on it, and the truncation further down would then
    // give a level one lower.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const double L = double(m_expl.grid.Level(i, j));
            // The sum runs by columns but the template is stored by rows, hence j * 3 + i: the top
            // right cell (i = 2, j = 0) takes t[2].
            const double p = L * t[j * 3 + i];
            const double sNext = s + p;
            Step(QStringLiteral("(%1, %2)  %3 × %4 = %5    s = %6 + %5 = %7")
                     .arg(m_expl.x - 1 + i)
                     .arg(m_expl.y - 1 + j)
                     .arg(ExactNumber(L), ExactNumber(t[j * 3 + i]), ExactNumber(p), ExactNumber(s),
                          ExactNumber(sNext)));
            s = sNext;
        }
    }
    double c = s;
    // Limits the sum to 0..255 before the conversion to int: -3.5 becomes 0 and 260.25 becomes
    // 255. Written as a negated comparison, the test also sends a NaN to 0.
    if (!(0.0 < s)) {
        c = 0.0;
        Step(Tr(QT_TRANSLATE_NOOP("Tavro", "限幅：s = %1 ≤ 0，取 0")).arg(ExactNumber(s)));
    } else if (!(s < 255.0)) {
        c = 255.0;
        Step(Tr(QT_TRANSLATE_NOOP("Tavro", "限幅：s = %1 ≥ 255，取 255")).arg(ExactNumber(s)));
    } else {
        Step(Tr(QT_TRANSLATE_NOOP("Tavro", "限幅：0 < s = %1 < 255，不变")).arg(ExactNumber(s)));
    }
    // The conversion truncates and does not round, so 99.9 gives 99. After the limits above the
    // level is within 0..255.
    const int v = int(c);
    Step(Tr(QT_TRANSLATE_NOOP("Tavro", "向零截断为整数：%1 → %2")).arg(ExactNumber(c)).arg(v));
    Result(GrayColor(v), GrayResult(v));
}

// --- Threshold smoothing and medians ---------------------------------------------------------

void CExplainer::ExplainThresholdSmoothing()
{
    const int T = Arg(1);
    if (!Anchored(3, 3))
        return;
    SetGrid(m_expl.x - 1, m_expl.y - 1, 3, 3, 1, 1);
    const CExplainGrid& g = m_expl.grid;
    int s = 0;
    QStringList terms;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (i != 1 || j != 1) {
                s += g.Level(i, j);
                terms.append(QString::number(g.Level(i, j)));
            }
    // Integer division drops the remainder. A sum of 803 gives 100; with a centre of 90 the
    // difference is 10, and for T = 10 that is not below the threshold, so the mean 100 is
    // written.
    const int nMean = s / 8;
    const int f = g.Level(1, 1);
    const int d = std::abs(nMean - f);
    // The difference lies in 0..255, so limiting T to 0..256 cannot change the comparison. At 0
    // every pixel takes the mean, at 256 every pixel keeps its centre. The texts still quote T as
    // it was given.
    const int nT = std::clamp(T, 0, 256);
    Step(Tr(QT_TRANSLATE_NOOP("Tavro", "八个邻点之和 = %1 = %2")).arg(terms.join(QStringLiteral(" + "))).arg(s));
    Step(Tr(QT_TRANSLATE_NOOP("Tavro", "均值 = %1 / 8，取整 = %2")).arg(s).arg(nMean));
    Step(Tr(QT_TRANSLATE_NOOP("Tavro", "与中心之差 |%1 − %2| = %3")).arg(nMean).arg(f).arg(d));
    int v;
    if (d < nT) {
        v = f;
        Step(Tr(QT_TRANSLATE_NOOP("Tavro", "%1 < T = %2：保留中心的灰度 %3")).arg(d).arg(T).arg(f));
    } else {
        v = nMean;
        Step(Tr(QT_TRANSLATE_NOOP("Tavro", "%1 ≥ T = %2：写入均值 %3")).arg(d).arg(T).arg(nMean));
    }
    Result(GrayColor(v), GrayResult(v));
}

void CExplainer::ExplainMedian()
{
    const int nRows = Arg(1), nCols = Arg(2);
    const bool bRect = Arg(3) != 0;
    // The arguments come as rows, then columns, while Anchored and SetGrid take columns first;
    // mixing them up would go unnoticed with square windows.
    if (nRows < 1 || nCols < 1 || !Anchored(nCols, nRows))
        return;
    SetGrid(m_expl.x - nCols / 2, m_expl.y - nRows / 2, nCols, nRows, nCols / 2, nRows / 2);
    std::vector<int> values;
    for (int i = 0; i < nCols; ++i) {
        for (int j = 0; j < nRows; ++j) {
            // A cross uses the anchor's column and row, which makes nRows + nCols - 1 values: 5
            // for 3×3, where the rectangle has 9. Cells left out are marked unused so that the
            // printed grid shows a dot for them.
            const bool bUsed = bRect || i == nCols / 2 || j == nRows / 2;
            m_expl.grid.abUsed[std::size_t(j * nCols + i)] = bUsed;
            if (bUsed)
                values.push_back(m_expl.grid.Level(i, j));
        }
    }
    const auto join = [](const std::vector<int>& v) {
        QStringList parts;
        for (int n : v)
            parts.append(QString::number(n));
        return parts.join(QStringLiteral(", "));
    };
    Step((bRect ? Tr(QT_TRANSLATE_NOOP("Tavro", "矩形窗 %1×%2 的 %3 个值，按窗口顺序（列从左到右，每列从上到下）：%4"))
                : Tr(QT_TRANSLATE_NOOP("Tavro", "十字窗 %1×%2 的 %3 个值，按窗口顺序（列从左到右，每列从上到下）：%4")))
             .arg(nRows)
             .arg(nCols)
             .arg(values.size())
             .arg(join(values)));
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    Step(Tr(QT_TRANSLATE_NOOP("Tavro", "从小到大排序：%1")).arg(join(sorted)));
    // With an odd count this is the true middle: 9 values give index 4, the fifth. With an even
    // count it is the upper of the two middle values: 4 values give index 2, the third, and no
    // average is taken.
    const std::size_t nMiddle = sorted.size() / 2;
    const int v = sorted[nMiddle];
    Step(Tr(QT_TRANSLATE_NOOP("Tavro", "中间的一个（第 %1 个）：%2")).arg(nMiddle + 1).arg(v));
    Result(GrayColor(v), GrayResult(v));
}

// --- Segmentation ------------------------------------------------------------------------------

void CExplainer::ExplainEdges(EWorker worker)
{
    CEdgeOperator op;
    // The operator supplies the window size, both templates and the threshold's scale, so one
    // method serves all six edge detectors.
    CTavroDoc::EdgeOperator(worker, op);
    const int n = op.nSize, T = Arg(1);
    if (!Anchored(n, n))
        return;
    // With an even size the anchor lies right of and below the centre: for n = 2 it is the lower
    // right cell, and the window starts at (x - 1, y - 1).
    SetGrid(m_expl.x - n / 2, m_expl.y - n / 2, n, n, n / 2, n / 2);
    const int* apTemplate[2] = {op.anA, op.anB};
    std::int64_t as[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        CExplainWeights weights{k == 0 ? Tr(QT_TRANSLATE_NOOP("Tavro", "模板 A")) : Tr(QT_TRANSLATE_NOOP("Tavro", "模板 B")), {}};
        for (int e = 0; e < n * n; ++e)
            weights.astrWeight.append(QString::number(apTemplate[k][e]));
        m_expl.weights.append(weights);
        QStringList terms;
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                // The templates are stored row by row, like the grid, although the terms are
                // listed by columns.
                const int w = apTemplate[k][j * n + i];
                as[k] += std::int64_t(m_expl.grid.Level(i, j)) * w;
                // Terms with weight 0 are left out of the text; they add nothing to the response,
                // so the sum shown still holds.
                if (w != 0)
                    terms.append(QStringLiteral("%1×(%2)").arg(m_expl.grid.Level(i, j)).arg(w));
            }
        }
        Step((k == 0 ? Tr(QT_TRANSLATE_NOOP("Tavro", "模板 A 的响应 s1 = %1 = %2"))
                     : Tr(QT_TRANSLATE_NOOP("Tavro", "模板 B 的响应 s2 = %1 = %2")))
                 .arg(terms.join(QStringLiteral(" + ")))
                 .arg(as[k]));
    }
    // The stronger response decides, whatever its sign: s1 = -120 and s2 = 90 give m = 120. With a
    // scale of 4 and T = 30 the threshold is also 120, and equality counts as an edge, so the
    // pixel is black.
    const std::int64_t m = std::max(std::abs(as[0]), std::abs(as[1]));
    const int nThreshold = op.nThresholdScale * T;
    Step(Tr(QT_TRANSLATE_NOOP("Tavro", "较大的绝对值 m = max(|%1|, |%2|) = %3")).arg(as[0]).arg(as[1]).arg(m));
    Step(Tr(QT_TRANSLATE_NOOP("Tavro", "门限 = %1 × T = %1 × %2 = %3")).arg(op.nThresholdScale).arg(T).arg(nThreshold));
    if (m < nThreshold) {
        Step(Tr(QT_TRANSLATE_NOOP("Tavro", "%1 < %2：不是边界")).arg(m).arg(nThreshold));
        Result(GrayColor(255), Tr(QT_TRANSLATE_NOOP("Tavro", "写入白色 %1")).arg(ColorText(GrayColor(255))));
    } else {
        Step(Tr(QT_TRANSLATE_NOOP("Tavro", "%1 ≥ %2：边界")).arg(m).arg(nThreshold));
        Result(GrayColor(0), Tr(QT_TRANSLATE_NOOP("Tavro", "写入黑色 %1")).arg(ColorText(GrayColor(0))));
    }
}

void CExplainer::ExplainThresholdSplit()
{
    const int nLight = Arg(0), T = Arg(2);
    SetGrid(m_expl.x, m_expl.y, 1, 1, 0, 0);
    const int L = Source(m_expl.x, m_expl.y);
    Step(Tr(QT_TRANSLATE_NOOP("Tavro", "原图灰度 L = %1，分割门限 T = %2")).arg(L).arg(T));
    int v;
    // Argument 0 names the light pane, and a pixel of any other pane is explained as the dark
    // part. A level equal to T is kept in both: for T = 100, level 100 gives 100 and 100, while
    // level 120 gives 120 in the light pane and 0 in the dark one.
    if (m_expl.nPane == nLight) {
        v = L >= T ? L : 0;
        Step(L >= T ? Tr(QT_TRANSLATE_NOOP("Tavro", "浅色部分：%1 ≥ %2，保留灰度 %1")).arg(L).arg(T)
                    : Tr(QT_TRANSLATE_NOOP("Tavro", "浅色部分：%1 < %2，写入 0")).arg(L).arg(T));
        Step(L <= T ? Tr(QT_TRANSLATE_NOOP("Tavro", "（深色部分窗格得到 %1）")).arg(L)
                    : Tr(QT_TRANSLATE_NOOP("Tavro", "（深色部分窗格得到 0）")));
    } else {
        v = L <= T ? L : 0;
        Step(L <= T ? Tr(QT_TRANSLATE_NOOP("Tavro", "深色部分：%1 ≤ %2，保留灰度 %1")).arg(L).arg(T)
                    : Tr(QT_TRANSLATE_NOOP("Tavro", "深色部分：%1 > %2，写入 0")).arg(L).arg(T));
        Step(L >= T ? Tr(QT_TRANSLATE_NOOP("Tavro", "（浅色部分窗格得到 %1）")).arg(L)
                    : Tr(QT_TRANSLATE_NOOP("Tavro", "（浅色部分窗格得到 0）")));
    }
    Result(GrayColor(v), GrayResult(v));
}

// Regions are grown as the worker grows them, seed after seed in the order of the sweep, and
// only until the pixel is reached: the regions whose seeds come after it are never walked.
void CExplainer::ExplainRegion()
{
    const int W = m_nWidth, H = m_nHeight;
    const int T = Arg(1);
    const std::size_t nPixels = std::size_t(W) * std::size_t(H);
    // Pixels are numbered down the columns, so (3, 7) in a picture 100 high is 307. Counting this
    // number upwards is the order of the sweep.
    const std::size_t nTarget = std::size_t(m_expl.y) + std::size_t(m_expl.x) * std::size_t(H);
    // Reads the whole picture through column 0, so it relies on the columns lying end to end with
    // H entries each.
    const auto level = [this](std::size_t i) { return int(m_doc.SourceColumn(0)[i] & 0xFF); };
    std::vector<unsigned char> reached(nPixels, 0);
    // A region's pixels enter the queue once each; the queue starts over with every region, so
    // it grows only to the largest region walked.
    std::vector<std::uint32_t> queue;
    // nSeed moves forward and never back, because a reached pixel stays reached. nParent starts at
    // nPixels, which is no pixel's number.
    std::size_t nHead = 0, nSeed = 0, nParent = nPixels;
    int v = 0;
    bool bFound = false;
    while (!bFound) {
        // An empty or used-up queue means that no region is being grown, so the sweep looks for
        // the next seed.
        if (nHead == queue.size()) {
            while (reached[nSeed])
                ++nSeed;  // the pixel itself is not reached yet, so this stops at it at the latest
            // Later pixels are compared with this seed level and not with the neighbour that led
            // to them, so a region cannot drift: with a seed of 100 and T = 10, a pixel of 110
            // joins but the 120 beside it does not.
            v = level(nSeed);
            // The sweep came to the pixel before any region did, so it is a seed itself. bFound
            // stays false, and the text below tells the two cases apart by that.
            if (nSeed == nTarget)
                break;
            nHead = 0;
            queue.clear();
            queue.push_back(std::uint32_t(nSeed));
        }
        const std::size_t i = queue[nHead++];
        // This marks the seed before any neighbour is visited. Later entries were marked when they
        // were queued, so no pixel enters the queue twice.
        reached[i] = 1;
        const int x = int(i / std::size_t(H)), y = int(i % std::size_t(H));
        const auto visit = [&](std::size_t j) {
            // Once the pixel is found the remaining visits do nothing, which keeps nParent at the
            // neighbour that brought it in.
            if (!bFound && !reached[j] && std::abs(level(j) - v) <= T) {
                reached[j] = 1;
                queue.push_back(std::uint32_t(j));
                if (j == nTarget) {
                    bFound = true;
                    nParent = i;
                }
            }
        };
        // The border tests are needed because the numbers run on from one column to the next:
        // above row 0, i - 1 would be the bottom pixel of the column to the left. The order of the
        // four visits can change which neighbour is named as the parent, but not which pixels the
        // region takes.
        if (y > 0)
            visit(i - 1);
        if (x > 0)
            visit(i - std::size_t(H));
        if (y < H - 1)
            visit(i + 1);
        if (x < W - 1)
            visit(i + std::size_t(H));
    }

    // The 3×3 neighbourhood is cut off at the picture's edges and the anchor moves with it: at (0,
    // 0) the grid is 2×2 with its anchor in cell (0, 0), provided the picture is at least that
    // large.
    const int x0 = std::max(m_expl.x - 1, 0), y0 = std::max(m_expl.y - 1, 0);
    const int x1 = std::min(m_expl.x + 1, W - 1), y1 = std::min(m_expl.y + 1, H - 1);
    SetGrid(x0, y0, x1 - x0 + 1, y1 - y0 + 1, m_expl.x - x0, m_expl.y - y0);
    // Regions grow through the four direct neighbours, so the diagonal cells are marked unused.
    for (int c = 0; c < m_expl.grid.nCols; ++c)
        for (int r = 0; r < m_expl.grid.nRows; ++r)
            m_expl.grid.abUsed[std::size_t(r * m_expl.grid.nCols + c)] = x0 + c == m_expl.x || y0 + r == m_expl.y;
    const int L = level(nTarget);
    const int xSeed = int(nSeed / std::size_t(H)), ySeed = int(nSeed % std::size_t(H));
    if (!bFound) {
        Step(Tr(QT_TRANSLATE_NOOP("Tavro", "按列扫描（列从左到右，每列从上到下），(%1, %2) 是第一个还不属于任何区域的像素："
                                           "它以自己的灰度 %3 开始一个新区域"))
                 .arg(m_expl.x)
                 .arg(m_expl.y)
                 .arg(L));
    } else {
        const int xParent = int(nParent / std::size_t(H)), yParent = int(nParent % std::size_t(H));
        // The seed comes first, then the parent; both are the same point when the pixel touches
        // its seed.
        m_expl.aptSource = {QPoint(xSeed, ySeed), QPoint(xParent, yParent)};
        Step(Tr(QT_TRANSLATE_NOOP("Tavro", "所属区域的种子：(%1, %2)，灰度 %3（按列扫描时第一个还不属于任何区域的像素）"))
                 .arg(xSeed)
                 .arg(ySeed)
                 .arg(v));
        Step(Tr(QT_TRANSLATE_NOOP("Tavro", "由相邻的 (%1, %2) 引入区域：|%3 − %4| = %5 ≤ T = %6"))
                 .arg(xParent)
                 .arg(yParent)
                 .arg(L)
                 .arg(v)
                 .arg(std::abs(L - v))
                 .arg(T));
        Step(Tr(QT_TRANSLATE_NOOP("Tavro", "区域中的每个像素都写成种子的灰度 %1")).arg(v));
    }
    Result(GrayColor(v), GrayResult(v));
}

// The lines through the top-left corner: entry k < H is the line to (W - 1, k), entry H + j the
// line to (j, H - 1); the counts of dark pixels on every line decide the bar heights.
namespace {
// The line search's integer step: point i of a line that rises nNum over nDen.
std::int64_t LineStep(std::int64_t i, std::int64_t nNum, std::int64_t nDen)
{
    // The division truncates: on a line to row 30 over 100 columns, point 50 lies in row 50 × 30 /
    // 100 = 15. A picture one pixel wide or high gives nDen = 0, and all points then fall on 0.
    return nDen > 0 ? i * nNum / nDen : 0;
}
} // namespace

// The dark pixels of every line from the top-left corner, counted as the search counts them:
// lines 0 .. H - 1 end on the right edge, lines H .. W + H - 1 on the bottom edge.
CExplainer::CLineCounts CExplainer::CountLines() const
{
    const int W = m_nWidth, H = m_nHeight;
    CLineCounts lines;
    // The absolute value is used, so -60 and 60 count the same pixels as dark.
    lines.nDarkest = std::abs(std::int64_t(Arg(1)));
    // The bottom right corner is the end of two entries, H - 1 and W + H - 1. The first is walked
    // by columns and the second by rows, so their counts can differ.
    lines.counts.assign(std::size_t(W + H), 0);
    std::vector<unsigned char> dark(std::size_t(W) * std::size_t(H));
    // The test against the threshold is made once per pixel here; the two sweeps below then read
    // just this mask.
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y)
            dark[std::size_t(y) + std::size_t(x) * std::size_t(H)] = Source(x, y) <= lines.nDarkest ? 1 : 0;
    // A line to the right edge takes one pixel in each column, W in all. The row never goes past
    // k, so the index stays inside the mask.
    for (int x = 0; x < W; ++x)
        for (int k = 0; k < H; ++k)
            lines.counts[std::size_t(k)] += dark[std::size_t(LineStep(x, k, W - 1)) + std::size_t(x) * std::size_t(H)];
    // A line to the bottom edge takes one pixel in each row, H in all, with the roles of x and y
    // exchanged.
    for (int j = 0; j < W; ++j)
        for (int y = 0; y < H; ++y)
            lines.counts[std::size_t(H + j)] += dark[std::size_t(y) + std::size_t(LineStep(y, j, H - 1)) * std::size_t(H)];
    lines.nMax = *std::max_element(lines.counts.begin(), lines.counts.end());
    return lines;
}

std::int64_t CExplainer::CLineCounts::Height(int e, int H) const
{
    // The greatest count is scaled to the full height H: 40 dark pixels of at most 80 give 100 in
    // a picture 200 high. When no line has a dark pixel the count itself, 0, is returned and
    // nothing is divided by zero.
    return nMax > 0 ? counts[std::size_t(e)] * H / nMax : counts[std::size_t(e)];
}

QString CExplainer::LineText(int e) const
{
    const int W = m_nWidth, H = m_nHeight;
    // In a picture 50 wide and 100 high, entry 99 ends at (49, 99) and entry 100 starts the bottom
    // edge at (0, 99).
    return e < H ? Tr(QT_TRANSLATE_NOOP("Tavro", "从左上角到右边 (%1, %2) 的直线")).arg(W - 1).arg(e)
                 : Tr(QT_TRANSLATE_NOOP("Tavro", "从左上角到下边 (%1, %2) 的直线")).arg(e - H).arg(H - 1);
}

void CExplainer::ExplainLines()
{
    const CLineCounts lines = CountLines();
    Step(Tr(QT_TRANSLATE_NOOP("Tavro", "暗像素：原图灰度 ≤ |T| = %1；%2 条直线中暗像素最多的有 %3 个"))
             .arg(lines.nDarkest)
             .arg(lines.counts.size())
             .arg(lines.nMax));
    // Argument 0 is the chart's pane; a pixel of any other pane belongs to the fan. The counts are
    // worked out once and handed to whichever is explained.
    if (m_expl.nPane == Arg(0))
        ExplainLineChart(lines);
    else
        ExplainLineFan(lines);
}

// The chart: the column's angle, its accumulator and the bar's height.
void CExplainer::ExplainLineChart(const CLineCounts& lines)
{
    const int W = m_nWidth, H = m_nHeight;
    const int nEntries = W + H;
    const int k = m_expl.x;
    // The entry comes from the function in ops/corner_lines.h, while the angle below is worked out
    // again for the text alone. A change to the chart's angle has to be made in both places.
    const int a = CornerLineChartEntry(k, W, H);
    // Spreads the columns over all W + H entries: column 0 gives 0 and column W - 1 gives W + H -
    // 1. A picture one column wide uses entry 0.
    const std::int64_t idx = W > 1 ? std::int64_t(k) * (W + H - 1) / (W - 1) : 0;
    // The angle as the chart takes it, written out; the entry is the chart's own.
    const double dTheta = idx < H ? std::atan(double(idx) / double(W)) : std::atan(double(H) / double(idx + H - W));
    // The factor is 180 / 3.14 and not 180 / π, so atan(1) comes out as about 45.02° instead of
    // 45°. The text names this value of π.
    const double dDegrees = dTheta * 57.324840764331206;
    Step(Tr(QT_TRANSLATE_NOOP("Tavro", "第 %1 列：直线序号 %1 × (W + H − 1) / (W − 1) = %2（整数除法）")).arg(k).arg(idx));
    Step((idx < H ? Tr(QT_TRANSLATE_NOOP("Tavro", "角度 θ = atan(%1 / W) = %2°（π 取 3.14）"))
                  : Tr(QT_TRANSLATE_NOOP("Tavro", "角度 θ = atan(H / (%1 + H − W)) = %2°（π 取 3.14）")))
             .arg(idx)
             .arg(QString::number(dDegrees, 'f', 4)));
    Step(Tr(QT_TRANSLATE_NOOP("Tavro", "0° 到 90° 分布在各列上：θ × (W − 1) / 90 = %1，取整：第 %2 个累加器"))
             .arg(ExactNumber(dDegrees * double(W - 1) * 0.011111111111111112))
             .arg(a));
    std::int64_t h = 0;
    // An entry outside the W + H lines has no count to read; the height stays 0 and the whole
    // column is background.
    if (a >= 0 && a < nEntries) {
        h = lines.Height(a, H);
        Step(Tr(QT_TRANSLATE_NOOP("Tavro", "第 %1 个累加器：%2，上面有 %3 个暗像素")).arg(a).arg(LineText(a)).arg(lines.counts[std::size_t(a)]));
        Step(Tr(QT_TRANSLATE_NOOP("Tavro", "柱高 = %1 × H / %2 = %1 × %3 / %2 = %4")).arg(lines.counts[std::size_t(a)]).arg(lines.nMax).arg(H).arg(h));
    } else {
        Step(Tr(QT_TRANSLATE_NOOP("Tavro", "没有这条直线：柱高 0")));
    }
    // Bars stand on the bottom row: with H = 200 and h = 50 they cover rows 150 to 199. A height
    // of 0 covers none, because y is at most H - 1.
    const bool bBar = m_expl.y >= H - h;
    Step(bBar ? Tr(QT_TRANSLATE_NOOP("Tavro", "第 %1 行 ≥ H − 柱高 = %2：在柱内")).arg(m_expl.y).arg(H - h)
              : Tr(QT_TRANSLATE_NOOP("Tavro", "第 %1 行 < H − 柱高 = %2：在柱外（背景）")).arg(m_expl.y).arg(H - h));
    Result(bBar ? kChartBar : kChartBackground,
           bBar ? Tr(QT_TRANSLATE_NOOP("Tavro", "写入柱的蓝色 %1")).arg(ColorText(kChartBar))
                : Tr(QT_TRANSLATE_NOOP("Tavro", "写入背景的白色 %1")).arg(ColorText(kChartBackground)));
}

// The line of the fan a pixel lies on: the first that reaches it draws it, right-edge lines
// from the top row down, then bottom-edge lines from the left column on; -1 for none.
int CExplainer::FanLineAt(std::int64_t x, std::int64_t y) const
{
    const int W = m_nWidth, H = m_nHeight;
    if (x == 0 || W == 1) {
        if (y == 0)
            return 0;
    } else {
        // Rounds y × (W - 1) / x up, which gives the smallest k whose line has come down to row y
        // in column x. With W = 101, pixel (50, 15) gives (1500 + 49) / 50 = 30, and 50 × 30 / 100
        // is 15 again; k = 29 would give 14. The smallest k is the line drawn first.
        const std::int64_t k = (y * (W - 1) + x - 1) / x;
        // A pixel too steep for any right-edge line gives k >= H and falls through to the
        // bottom-edge lines.
        if (k < H && LineStep(x, k, W - 1) == y)
            return int(k);
    }
    if (y == 0 || H == 1) {
        if (x == 0)
            return H;
    } else {
        // The same rounding up with the axes exchanged finds the leftmost bottom-edge line that
        // reaches column x in row y.
        const std::int64_t j = (x * (H - 1) + y - 1) / y;
        if (j < W && LineStep(y, j, H - 1) == x)
            return int(H + j);
    }
    return -1;
}

// The fan: the line the pixel lies on, its count, and the level that count gives.
void CExplainer::ExplainLineFan(const CLineCounts& lines)
{
    const int W = m_nWidth, H = m_nHeight;
    const int e = FanLineAt(m_expl.x, m_expl.y);
    if (e < 0) {
        NotWritten(Tr(QT_TRANSLATE_NOOP("Tavro", "没有直线经过这个像素：它不被写入")));
        return;
    }
    // The line with the greatest count has height H exactly, so this is H when any line has a dark
    // pixel and 0 otherwise.
    std::int64_t nMaxHeight = 0;
    for (int i = 0; i < W + H; ++i)
        nMaxHeight = std::max(nMaxHeight, lines.Height(i, H));
    const std::int64_t h = lines.Height(e, H);
    // More dark pixels make a darker line: h = 50 of 200 gives 255 - 63 = 192, and the tallest
    // gives 0. Without dark pixels the level is the height itself, which is then 0.
    const int v = nMaxHeight > 0 ? 255 - int(255 * h / nMaxHeight) : int(h);
    // Stores the line's end on the edge, so the explanation points at where the line leads.
    m_expl.aptSource = {e < H ? QPoint(W - 1, e) : QPoint(e - H, H - 1)};
    Step(Tr(QT_TRANSLATE_NOOP("Tavro", "此像素在%1上，它是第一条经过这里的直线")).arg(LineText(e)));
    Step(Tr(QT_TRANSLATE_NOOP("Tavro", "这条直线上有 %1 个暗像素：柱高 %1 × %2 / %3 = %4")).arg(lines.counts[std::size_t(e)]).arg(H).arg(lines.nMax).arg(h));
    if (nMaxHeight > 0)
        Step(Tr(QT_TRANSLATE_NOOP("Tavro", "灰度 = 255 − 255 × %1 / %2（最高的柱）= %3")).arg(h).arg(nMaxHeight).arg(v));
    else
        Step(Tr(QT_TRANSLATE_NOOP("Tavro", "没有暗像素：灰度为柱高 %1")).arg(h));
    Result(GrayColor(v), GrayResult(v));
}

// --- Histogram and grey-level stretches ------------------------------------------------------

CLevelCounts CExplainer::SourceCounts() const
{
    const int W = m_nWidth, H = m_nHeight;
    CLevelCounts counts{};
    for (int x = 0; x < W; ++x) {
        const COLORREF* p = m_doc.SourceColumn(x);
        for (int y = 0; y < H; ++y)
            ++counts[p[y] & 0xFF];
    }
    return counts;
}

CExplainer::CStretchEnds CExplainer::StretchEnds(int nPercent) const
{
    // lo and hi start crossed at 255 and 0, so the first level that qualifies sets both, and lo >
    // hi remains if none does.
    CStretchEnds ends{SourceCounts(), 0, 0, 255, 0};
    ends.nPeak = *std::max_element(ends.counts.begin(), ends.counts.end());
    ends.t = ends.nPeak * nPercent / 100;
    for (int L = 0; L < 256; ++L) {
        // The test for a count above 0 is needed because t can be 0: a peak of 15 at 5 percent
        // gives 75 / 100 = 0, and without it empty levels would pass and stretch the ends to 0 and
        // 255.
        if (ends.counts[L] > 0 && ends.counts[L] >= ends.t) {
            ends.lo = std::min(ends.lo, L);
            ends.hi = std::max(ends.hi, L);
        }
    }
    return ends;
}

CLevelTable CExplainer::MapTable(const CStepDesc& step, const double* a, QStringList* pSteps) const
{
    CLevelTable out{};
    if (step.worker == EWorker::LinearMap) {
        const int nInLow = int(a[0]), nInHigh = int(a[1]), nOutLow = int(a[2]), nOutHigh = int(a[3]);
        for (int L = 0; L < 256; ++L) {
            // The order of the tests protects the division: it is reached just when nInLow <= L <=
            // nInHigh and the two differ, so the divisor is positive. Input 50..150 to output
            // 0..255 takes 100 to 50 × 255 / 100 = 127. A falling output works too: 255..0 takes
            // 100 to 255 - 127 = 128, as the quotient is truncated towards zero.
            if (L < nInLow)
                out[L] = nOutLow;
            else if (L > nInHigh)
                out[L] = nOutHigh;
            else if (nInHigh == nInLow)
                out[L] = nOutLow;
            else
                out[L] = nOutLow + (L - nInLow) * (nOutHigh - nOutLow) / (nInHigh - nInLow);
        }
        return out;
    }
    const CStretchEnds ends = StretchEnds(int(a[0]));
    const int lo = ends.lo, hi = ends.hi;
    for (int L = 0; L < 256; ++L)
        out[L] = hi > lo ? std::clamp((L - lo) * 255 / (hi - lo), 0, 255) : L;
    if (pSteps) {
        pSteps->append(Tr(QT_TRANSLATE_NOOP("Tavro", "原图中像素最多的灰度有 %1 个；门限 t = %1 × %2 / 100 = %3"))
                           .arg(ends.nPeak)
                           .arg(int(a[0]))
                           .arg(ends.t));
        if (lo <= hi)
            pSteps->append(Tr(QT_TRANSLATE_NOOP("Tavro", "像素数 ≥ t 的灰度中，最小 lo = %1（%2 个），最大 hi = %3（%4 个）"))
                               .arg(lo)
                               .arg(ends.counts[lo])
                               .arg(hi)
                               .arg(ends.counts[hi]));
    }
    return out;
}

QString CExplainer::MapLevelText(const CStepDesc& step, const double* a, int L) const
{
    // The tests below repeat MapTable's in the same order, so that the sentence chosen fits the
    // number taken from the table. A change to one has to be made in the other.
    const CLevelTable out = MapTable(step, a, nullptr);
    if (step.worker == EWorker::LinearMap) {
        const int nInLow = int(a[0]), nInHigh = int(a[1]), nOutLow = int(a[2]), nOutHigh = int(a[3]);
        if (L < nInLow)
            return Tr(QT_TRANSLATE_NOOP("Tavro", "%1 < %2（输入下限）：→ 输出下限 %3")).arg(L).arg(nInLow).arg(out[L]);
        if (L > nInHigh)
            return Tr(QT_TRANSLATE_NOOP("Tavro", "%1 > %2（输入上限）：→ 输出上限 %3")).arg(L).arg(nInHigh).arg(out[L]);
        if (nInHigh == nInLow)
            return Tr(QT_TRANSLATE_NOOP("Tavro", "输入范围只有一个灰度：→ 输出下限 %1")).arg(out[L]);
        return Tr(QT_TRANSLATE_NOOP("Tavro", "%1 + (%2 − %3) × (%4 − %1) / (%5 − %3) = %6（整数除法）"))
            .arg(nOutLow)
            .arg(L)
            .arg(nInLow)
            .arg(nOutHigh)
            .arg(nInHigh)
            .arg(out[L]);
    }
    const CStretchEnds ends = StretchEnds(int(a[0]));
    const int lo = ends.lo, hi = ends.hi;
    // Shows the quotient before the limit as well as the final level, since the two differ for
    // levels outside lo..hi.
    if (hi > lo)
        return Tr(QT_TRANSLATE_NOOP("Tavro", "(%1 − %2) × 255 / (%3 − %2) = %4，限于 0..255：%5"))
            .arg(L)
            .arg(lo)
            .arg(hi)
            .arg((L - lo) * 255 / (hi - lo))
            .arg(out[L]);
    return Tr(QT_TRANSLATE_NOOP("Tavro", "只有一个灰度够数，没有可拉伸的范围：保持 %1")).arg(out[L]);
}

void CExplainer::ExplainLevelMap()
{
    SetGrid(m_expl.x, m_expl.y, 1, 1, 0, 0);
    const int L = Source(m_expl.x, m_expl.y);
    QStringList how;
    // For a stretch this also collects the sentences on how the ends were found; for a linear map
    // the list stays empty, as its ends are plain arguments.
    const CLevelTable out = MapTable(m_step, m_adArg, &how);
    Step(Tr(QT_TRANSLATE_NOOP("Tavro", "原图灰度 L = %1")).arg(L));
    for (const QString& str : how)
        Step(str);
    Step(Tr(QT_TRANSLATE_NOOP("Tavro", "灰度表 %1 → %2：%3")).arg(L).arg(out[L]).arg(MapLevelText(m_step, m_adArg, L)));
    Result(GrayColor(out[L]), GrayResult(out[L]));
}

void CExplainer::ExplainChart()
{
    const int W = m_nWidth, H = m_nHeight;
    const int nSrc = Arg(0);
    const int x = m_expl.x, y = m_expl.y;
    // Spreads 256 levels over the width: in a picture 511 wide, column 255 shows 255 × 255 / 510 =
    // 127. Wider pictures repeat levels in neighbouring columns, and pictures narrower than 256
    // skip some.
    const int L = W > 1 ? int(std::int64_t(255) * x / (W - 1)) : 0;
    CLevelCounts counts{};
    QString strFrom;
    if (nSrc == 0) {
        counts = SourceCounts();
    } else {
        // A chart of a pane the same command mapped from the source: its counts follow from the
        // source's counts through the level table, whatever has been written into the pane since.
        const CStepDesc* pMap = nullptr;
        double aMap[kMaxArgs] = {};
        // Looks just at steps before the chart's own, since the chart saw what they had left. If
        // several mapped the pane, the last one wins.
        for (int s = 0; s < m_expl.writer.nStep; ++s)
            for (int nPane : m_cmd.aStep[s].anPane)
                if (nPane == nSrc && (m_cmd.aStep[s].worker == EWorker::LinearMap ||
                                      m_cmd.aStep[s].worker == EWorker::AutoStretch))
                    pMap = &m_cmd.aStep[s];
        if (pMap) {
            StepArguments(*pMap, m_expl.writer.values, aMap);
            const CLevelTable out = MapTable(*pMap, aMap, nullptr);
            const CLevelCounts source = SourceCounts();
            QStringList from;
            for (int M = 0; M < 256; ++M) {
                // Levels that map to the same value add up: if 100 and 101 both become 127, entry
                // 127 gets both counts. The mapped level is used as an index, so the table's
                // values have to lie in 0..255.
                counts[std::size_t(out[M])] += source[M];
                if (out[M] == L && source[M] > 0)
                    from.append(QStringLiteral("%1 (%2)").arg(M).arg(source[M]));
            }
            strFrom = from.isEmpty() ? Tr(QT_TRANSLATE_NOOP("Tavro", "没有原图灰度映射到它"))
                                     : Tr(QT_TRANSLATE_NOOP("Tavro", "由原图灰度（个数）%1 映射而来")).arg(from.join(QStringLiteral(", ")));
        } else {
            // Without such a step the counts are taken from the pane as it stands now.
            for (int i = 0; i < W; ++i)
                for (int j = 0; j < H; ++j)
                    ++counts[std::size_t(m_doc.GetGray(i, j, nSrc))];
        }
    }
    const std::int64_t nPeak = *std::max_element(counts.begin(), counts.end());
    // The most frequent level reaches the full height H: a count of 300 against a peak of 1200
    // gives 50 in a picture 200 high. The other branch avoids dividing by a peak of 0.
    const std::int64_t h = nPeak > 0 ? counts[L] * H / nPeak : counts[L];
    Step(Tr(QT_TRANSLATE_NOOP("Tavro", "第 %1 列表示灰度 255 × %1 / (W − 1) = %2（取整）")).arg(x).arg(L));
    const QString strCount = (strFrom.isEmpty() ? Tr(QT_TRANSLATE_NOOP("Tavro", "窗格 %1 中灰度 %2 的像素有 %3 个"))
                                                : Tr(QT_TRANSLATE_NOOP("Tavro", "窗格 %1 中灰度 %2 的像素有 %3 个：%4")))
                                 .arg(nSrc)
                                 .arg(L)
                                 .arg(counts[L]);
    // The fourth marker exists in one of the two texts only, so it is filled separately; Qt warns
    // when arg finds no marker to replace.
    Step(strFrom.isEmpty() ? strCount : strCount.arg(strFrom));
    Step(Tr(QT_TRANSLATE_NOOP("Tavro", "最多的灰度有 %1 个：柱高 = %2 × %3 / %1 = %4")).arg(nPeak).arg(counts[L]).arg(H).arg(h));
    const bool bBar = y >= H - h;
    Step(bBar ? Tr(QT_TRANSLATE_NOOP("Tavro", "第 %1 行 ≥ H − 柱高 = %2：在柱内")).arg(y).arg(H - h)
              : Tr(QT_TRANSLATE_NOOP("Tavro", "第 %1 行 < H − 柱高 = %2：在柱外（背景）")).arg(y).arg(H - h));
    Result(bBar ? kChartBar : kChartBackground,
           bBar ? Tr(QT_TRANSLATE_NOOP("Tavro", "写入柱的蓝色 %1")).arg(ColorText(kChartBar))
                : Tr(QT_TRANSLATE_NOOP("Tavro", "写入背景的白色 %1")).arg(ColorText(kChartBackground)));
}

// --- Point operations --------------------------------------------------------------------------

void CExplainer::ExplainPseudoColor()
{
    const int nSrc = Arg(0);
    // The grid holds source levels, so it is set when pane 0 was coloured. For another pane the
    // level is read from that pane as it stands now, and no grid is shown.
    if (nSrc == 0)
        SetGrid(m_expl.x, m_expl.y, 1, 1, 0, 0);
    const int L = nSrc == 0 ? Source(m_expl.x, m_expl.y) : m_doc.GetGray(m_expl.x, m_expl.y, nSrc);
    Step(Tr(QT_TRANSLATE_NOOP("Tavro", "窗格 %1 的灰度 L = %2")).arg(nSrc).arg(L));
    COLORREF c;
    if (L < 64) {
        c = RGB(0, 255 * L / 63, 255);
        Step(Tr(QT_TRANSLATE_NOOP("Tavro", "L < 64（蓝 → 青）：(0, 255 × %1 / 63, 255) = (0, %2, 255)")).arg(L).arg(GetGValue(c)));
    } else if (L < 128) {
        // The value runs from -1 at level 64 to -256 at level 127, and its low 8 bits turn that
        // into blue falling from 255 to 0. Level 96 gives -129 - 1 = -130, which is stored as 126.
        const int b = 255 * (64 - L) / 63 - 1;
        c = RGB(0, 255, std::uint8_t(b));
        Step(Tr(QT_TRANSLATE_NOOP("Tavro", "64 ≤ L < 128（青 → 绿）：蓝 = 255 × (64 − %1) / 63 − 1 = %2，取低 8 位 = %3"))
                 .arg(L)
                 .arg(b)
                 .arg(GetBValue(c)));
    } else if (L < 192) {
        c = RGB(255 * (L - 128) / 63, 255, 0);
        Step(Tr(QT_TRANSLATE_NOOP("Tavro", "128 ≤ L < 192（绿 → 黄）：(255 × (%1 − 128) / 63, 255, 0) = (%2, 255, 0)")).arg(L).arg(GetRValue(c)));
    } else {
        // Green falls from 255 to 0 in the same way: level 192 gives -1, stored as 255, and level
        // 255 gives -256, stored as 0.
        const int g = 255 * (192 - L) / 63 - 1;
        c = RGB(255, std::uint8_t(g), 0);
        Step(Tr(QT_TRANSLATE_NOOP("Tavro", "L ≥ 192（黄 → 红）：绿 = 255 × (192 − %1) / 63 − 1 = %2，取低 8 位 = %3"))
                 .arg(L)
                 .arg(g)
                 .arg(GetGValue(c)));
    }
    Result(c, Tr(QT_TRANSLATE_NOOP("Tavro", "写入 %1")).arg(ColorText(c)));
}

void CExplainer::ExplainGray()
{
    SetGrid(m_expl.x, m_expl.y, 1, 1, 0, 0);
    const int L = Source(m_expl.x, m_expl.y);
    Step(Tr(QT_TRANSLATE_NOOP("Tavro", "灰度 = 原图颜色的红色分量 R = %1；三个分量都写成它")).arg(L));
    Result(GrayColor(L), GrayResult(L));
}

void CExplainer::Explain()
{
    // Workers that differ just in their template share one method and pass their own value along
    // to fetch it. There is no default case, so a worker added to CTavroDoc::RunStep needs an
    // entry here too, or its pixels get no steps and no result.
    switch (m_step.worker) {
    case EWorker::SharpenLap4:
    case EWorker::SharpenLap8:
    case EWorker::SharpenLap8W:
    case EWorker::SmoothLowPass:
    case EWorker::SmoothNeighbor:
    case EWorker::SmoothWeighted:
        ExplainTemplate(m_step.worker);
        break;
    case EWorker::SmoothThreshold: ExplainThresholdSmoothing(); break;
    case EWorker::MedianFilter: ExplainMedian(); break;
    case EWorker::DetectRoberts:
    case EWorker::DetectHorzEdge:
    case EWorker::DetectVertEdge:
    case EWorker::DetectSurfaceFit:
    case EWorker::DetectPrewitt:
    case EWorker::DetectSobel:
        ExplainEdges(m_step.worker);
        break;
    case EWorker::ThresholdSplit: ExplainThresholdSplit(); break;
    case EWorker::RegionGrow: ExplainRegion(); break;
    case EWorker::FindCornerLines: ExplainLines(); break;
    case EWorker::PlotHistogram: ExplainChart(); break;
    case EWorker::LinearMap:
    case EWorker::AutoStretch:
        ExplainLevelMap();
        break;
    case EWorker::PseudoColor: ExplainPseudoColor(); break;
    case EWorker::ConvertToGray: ExplainGray(); break;
    case EWorker::None: break;
    }
}

QString WriterTitle(const CPaneWriter& writer, int nPane)
{
    const CCommandDesc& cmd = *writer.pCmd;
    QString strTitle = PlainMenuText(Tr(cmd.pszMenuText));
    for (const CCaptionDesc& caption : cmd.aStep[writer.nStep].aCaption) {
        if (caption.nPane != nPane)
            continue;
        const QString strCaption = FormatCaption(cmd, caption, writer.values).trimmed();
        // A caption that is blank or merely repeats the title so far is left out; others follow
        // after a dot, and the parameters come last in brackets.
        if (!strCaption.isEmpty() && strCaption != strTitle)
            strTitle += QStringLiteral(" · ") + strCaption;
    }
    if (cmd.ParamCount() > 0)
        strTitle += QStringLiteral(" (") + ParamTokens(cmd, writer.values) + QLatin1Char(')');
    return strTitle;
}
} // namespace

CPaneWriter PaneWriter(const CTavroDoc& doc, int nPane)
{
    const CCommandCall& call = doc.PaneCommand(nPane);
    CPaneWriter writer;
    const CCommandDesc* pCmd = FindCommandDesc(call.nID);
    if (!pCmd)
        return writer;
    // A command may write a pane in several steps. The last one that lists it is kept, since that
    // step's pixels are what the pane shows.
    for (int nStep = 0; nStep < pCmd->StepCount(); ++nStep)
        for (int n : pCmd->aStep[nStep].anPane)
            if (n == nPane)
                writer.nStep = nStep;
    // Relies on nStep starting out negative. The command is filled in when a step was found, so a
    // caller can test pCmd alone and then use the step and the values.
    if (writer.nStep >= 0) {
        writer.pCmd = pCmd;
        writer.values = call.values;
    }
    return writer;
}

QString ExactNumber(double d)
{
    // Gives the fewest digits that read back as the same double, so 0.0625 stays 0.0625 and a
    // rounding error in a sum becomes visible instead of being hidden by a fixed number of places.
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

CPixelExplanation ExplainPixel(const CTavroDoc& doc, int nPane, int x, int y)
{
    CPixelExplanation expl;
    expl.nPane = nPane;
    expl.x = x;
    expl.y = y;
    const CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
    // The missing bitmap is tested first, because the later tests dereference it. Coordinates are
    // checked against the pane here, and the explainer does not check them again.
    if (!pBmp || !pBmp->HasBits() || x < 0 || y < 0 || x >= pBmp->Width() || y >= pBmp->Height()) {
        expl.status = EExplainStatus::OutOfRange;
        expl.strNote = Tr(QT_TRANSLATE_NOOP("Tavro", "窗格 %1 在 (%2, %3) 没有像素")).arg(nPane).arg(x).arg(y);
        return expl;
    }
    // The explainer reads the source at the pane's coordinates, so the sizes must agree; this test
    // is what keeps those reads inside the picture.
    if (!doc.HasSourcePixels() || doc.SourceWidth() != pBmp->Width() || doc.SourceHeight() != pBmp->Height()) {
        expl.status = EExplainStatus::NoPicture;
        expl.strNote = Tr(QT_TRANSLATE_NOOP("Tavro", "没有可供说明的原图像素"));
        return expl;
    }
    // Must be set before the explainer is constructed, since its constructor takes the command,
    // the step and the values from expl.writer.
    expl.writer = PaneWriter(doc, nPane);
    if (!expl.writer.pCmd) {
        expl.status = EExplainStatus::NoWriter;
        expl.strNote = nPane == 0 ? Tr(QT_TRANSLATE_NOOP("Tavro", "窗格 0 是打开的原图：还没有命令写过它"))
                                  : Tr(QT_TRANSLATE_NOOP("Tavro", "窗格 %1 还没有被任何命令写过")).arg(nPane);
        return expl;
    }
    expl.strTitle = WriterTitle(expl.writer, nPane);
    CExplainer(doc, expl).Explain();
    return expl;
}

QString ExplanationHeading(const CPixelExplanation& expl)
{
    QStringList lines;
    // The title is missing when the explanation ended before a writer was found; the heading is
    // then the pane and the position alone.
    if (!expl.strTitle.isEmpty())
        lines.append(expl.strTitle);
    lines.append(Tr(QT_TRANSLATE_NOOP("Tavro", "窗格 %1 (%2, %3)")).arg(expl.nPane).arg(expl.x).arg(expl.y));
    return lines.join(QLatin1Char('\n'));
}

QString ExplanationBody(const CPixelExplanation& expl)
{
    // Any status other than Explained has a reason in place of a result, so steps gathered before
    // it are not shown.
    if (expl.status != EExplainStatus::Explained)
        return expl.strNote;
    return (expl.astrSteps + QStringList{expl.strResult}).join(QLatin1Char('\n'));
}

QString ExplanationText(const CPixelExplanation& expl)
{
    QStringList lines{ExplanationHeading(expl)};
    // Leaves before the grid and the weights are printed, even if some had been set, so the text
    // is the heading and the reason.
    if (expl.status != EExplainStatus::Explained) {
        lines.append(expl.strNote);
        return lines.join(QLatin1Char('\n'));
    }
    const CExplainGrid& g = expl.grid;
    // Explanations of charts and line fans set no grid, and this part is then skipped.
    if (!g.IsEmpty()) {
        lines.append(Tr(QT_TRANSLATE_NOOP("Tavro", "原图 (%1, %2) 起 %3×%4 的灰度（[ ] 为锚点，· 为不计入的格）："))
                         .arg(g.nLeft)
                         .arg(g.nTop)
                         .arg(g.nCols)
                         .arg(g.nRows));
        for (int r = 0; r < g.nRows; ++r) {
            QString strRow;
            for (int c = 0; c < g.nCols; ++c) {
                const QString strLevel = g.Used(c, r) ? QString::number(g.Level(c, r)) : QStringLiteral("·");
                // Both forms are five characters wide for levels of up to three digits, so the
                // brackets around the anchor do not shift the columns.
                strRow += c == g.nAnchorCol && r == g.nAnchorRow ? QStringLiteral("[%1]").arg(strLevel, 3)
                                                                 : QStringLiteral(" %1 ").arg(strLevel, 3);
            }
            // Each set of weights continues the same text line, so a weight stands in the same row
            // as the level it multiplies. An edge operator has two sets, a smoothing or sharpening
            // template one.
            for (const CExplainWeights& weights : expl.weights) {
                strRow += QStringLiteral("   |");
                // Weights are padded to five characters; a longer number is printed in full and
                // makes its row wider.
                for (int c = 0; c < g.nCols; ++c)
                    strRow += QStringLiteral(" %1").arg(weights.astrWeight.value(r * g.nCols + c), 5);
            }
            lines.append(strRow);
        }
        if (!expl.weights.isEmpty()) {
            QStringList titles;
            for (const CExplainWeights& weights : expl.weights)
                titles.append(weights.strTitle);
            // The titles follow in the same order and with the same separator as the blocks of
            // weights above them.
            lines.append(Tr(QT_TRANSLATE_NOOP("Tavro", "右侧：%1")).arg(titles.join(QStringLiteral(" | "))));
        }
    }
    lines.append(ExplanationBody(expl));
    return lines.join(QLatin1Char('\n'));
}
