// The square's minimum (or maximum) is taken along the rows first and then along the columns:
// a clipped square is a range of columns times a range of rows, so the two passes give exactly
// the square's extreme. Both passes run over whole columns, which the compiler vectorises.
#include "ops/morphology.h"

#include "ops/explain_context.h"
#include "ops/operation_table.h"
#include "ops/output_columns.h"
#include "res/translate_mark.h"

#include <algorithm>

CLevelWindow MorphologyWindow(int x, int y, int nSize, int nWidth, int nHeight)
{
    const int r = nSize / 2;
    return {std::max(0, x - r), std::max(0, y - r), std::min(nWidth - 1, x + r), std::min(nHeight - 1, y + r)};
}

CLevelPlane LevelPlaneOf(const CGreyView& src)
{
    CLevelPlane plane{src.nWidth, src.nHeight, std::vector<std::uint8_t>(src.PixelCount())};
    const std::size_t n = src.PixelCount();
    for (std::size_t i = 0; i < n; ++i)
        plane.levels[i] = std::uint8_t(src.pPixels[i] & 0xFF);
    return plane;
}

namespace {
template <bool kMax>
inline std::uint8_t Pick(std::uint8_t a, std::uint8_t b)
{
    if constexpr (kMax)
        return a > b ? a : b;
    else
        return a < b ? a : b;
}

template <bool kMax>
CLevelPlane Filter(const CLevelPlane& in, int nSize)
{
    const int W = in.nWidth, H = in.nHeight, r = nSize / 2;
    const std::size_t nH = std::size_t(H);
    CLevelPlane across{W, H, std::vector<std::uint8_t>(in.levels.size())};
    // Along the rows: column x of the first pass is the extreme of source columns x-r .. x+r.
    for (int x = 0; x < W; ++x) {
        const CLevelWindow win = MorphologyWindow(x, 0, nSize, W, H);
        std::uint8_t* pDst = across.levels.data() + std::size_t(x) * nH;
        std::copy_n(in.levels.data() + std::size_t(win.x0) * nH, nH, pDst);
        for (int xs = win.x0 + 1; xs <= win.x1; ++xs) {
            const std::uint8_t* pSrc = in.levels.data() + std::size_t(xs) * nH;
            for (std::size_t y = 0; y < nH; ++y)
                pDst[y] = Pick<kMax>(pDst[y], pSrc[y]);
        }
    }
    // Along the columns: rows y-r .. y+r of the first pass, clipped at the ends.
    CLevelPlane out{W, H, std::vector<std::uint8_t>(in.levels.size())};
    for (int x = 0; x < W; ++x) {
        const std::uint8_t* pSrc = across.levels.data() + std::size_t(x) * nH;
        std::uint8_t* pDst = out.levels.data() + std::size_t(x) * nH;
        // The rows whose window the picture clips, at the top and at the bottom.
        auto clipped = [&](int y) {
            const CLevelWindow win = MorphologyWindow(0, y, nSize, 1, H);
            std::uint8_t v = pSrc[win.y0];
            for (int k = win.y0 + 1; k <= win.y1; ++k)
                v = Pick<kMax>(v, pSrc[k]);
            pDst[y] = v;
        };
        for (int y = 0; y < std::min(r, H); ++y)
            clipped(y);
        // The rest, one row offset of the window at a time over the whole run of rows.
        for (int y = r; y < H - r; ++y)
            pDst[y] = pSrc[y - r];
        for (int k = 1; k < nSize; ++k)
            for (int y = r; y < H - r; ++y)
                pDst[y] = Pick<kMax>(pDst[y], pSrc[y - r + k]);
        for (int y = std::max(r, H - r); y < H; ++y)
            clipped(y);
    }
    return out;
}

// Writes columns x0 .. x1-1 of a plane whose column 0 is the pane's column xPlane into the
// pane, column by column.
void WritePlane(const CLevelPlane& plane, int xPlane, int x0, int x1, CPaneColumns& out)
{
    for (int x = x0; x < x1; ++x) {
        const std::uint8_t* p = plane.levels.data() + std::size_t(x - xPlane) * std::size_t(plane.nHeight);
        COLORREF* pDst = out.Column(x);
        for (int y = 0; y < plane.nHeight; ++y)
            pDst[y] = GrayColor(p[y]);
        out.Written(x, 0, plane.nHeight);
    }
}

// a - b for planes where b never exceeds a.
CLevelPlane Difference(const CLevelPlane& a, const CLevelPlane& b)
{
    CLevelPlane d{a.nWidth, a.nHeight, std::vector<std::uint8_t>(a.levels.size())};
    for (std::size_t i = 0; i < a.levels.size(); ++i)
        d.levels[i] = std::uint8_t(a.levels[i] - b.levels[i]);
    return d;
}
} // namespace

CLevelPlane MinMaxFilter(const CLevelPlane& in, int nSize, bool bMax)
{
    return bMax ? Filter<true>(in, nSize) : Filter<false>(in, nSize);
}

CLevelPlane MorphologyPlane(const CLevelPlane& g, EMorphology kind, int nSize)
{
    switch (kind) {
    case EMorphology::Erode:
        return MinMaxFilter(g, nSize, false);
    case EMorphology::Dilate:
        return MinMaxFilter(g, nSize, true);
    case EMorphology::Gradient:
        return Difference(MinMaxFilter(g, nSize, true), MinMaxFilter(g, nSize, false));
    case EMorphology::Open:
        return MinMaxFilter(MinMaxFilter(g, nSize, false), nSize, true);
    case EMorphology::Close:
        return MinMaxFilter(MinMaxFilter(g, nSize, true), nSize, false);
    case EMorphology::TopHat:
        break;
    }
    return Difference(g, MinMaxFilter(MinMaxFilter(g, nSize, false), nSize, true));
}

void MorphologyPane(const CGreyView& src, EMorphology kind, int nSize, CPaneColumns& out)
{
    WritePlane(MorphologyPlane(LevelPlaneOf(src), kind, nSize), 0, 0, src.nWidth, out);
}

void MorphologyPaneColumns(const CGreyView& src, EMorphology kind, int nSize, CPaneColumns& out, int x0, int x1)
{
    if (x0 >= x1)
        return;
    // A result column reads the source columns up to r away (r = m / 2), and a second pass
    // reads the first pass's up to r further: so many columns either side of the range, clipped
    // to the picture, make a picture of their own that gives the range its own values. Where
    // the clip falls on the picture's border, the windows are clipped there as before.
    const bool bTwoPass = kind == EMorphology::Open || kind == EMorphology::Close || kind == EMorphology::TopHat;
    const int nReach = (bTwoPass ? 2 : 1) * std::max(0, nSize / 2);
    const int xa = std::max(0, x0 - nReach), xb = std::min(src.nWidth, x1 + nReach);
    const CGreyView part{src.Column(xa), xb - xa, src.nHeight};
    WritePlane(MorphologyPlane(LevelPlaneOf(part), kind, nSize), xa, x0, x1, out);
}

// --- Explanations and table entries ------------------------------------------------------------

namespace {
// The extreme of the source levels in the window of (x, y).
int WindowExtreme(const CExplainContext& e, int x, int y, int nSize, bool bMax)
{
    const CLevelWindow w = MorphologyWindow(x, y, nSize, e.Width(), e.Height());
    int v = e.Level(w.x0, w.y0);
    for (int xs = w.x0; xs <= w.x1; ++xs)
        for (int ys = w.y0; ys <= w.y1; ++ys)
            v = bMax ? std::max(v, e.Level(xs, ys)) : std::min(v, e.Level(xs, ys));
    return v;
}

QString WindowText(const CLevelWindow& w)
{
    return ExplainTr(QT_TRANSLATE_NOOP("Tavro", "窗口：第 %1..%2 列、第 %3..%4 行（m × m 方窗截在图内）"))
        .arg(w.x0)
        .arg(w.x1)
        .arg(w.y0)
        .arg(w.y1);
}

void ExplainMorphology(CExplainContext& e)
{
    const EMorphology kind = EMorphology(e.IntArg(1));
    const int m = e.IntArg(2), x = e.X(), y = e.Y();
    const CLevelWindow w = MorphologyWindow(x, y, m, e.Width(), e.Height());
    const bool bTwoPass = kind == EMorphology::Open || kind == EMorphology::Close || kind == EMorphology::TopHat;
    if (!bTwoPass) {
        e.SetGrid(w.x0, w.y0, w.x1 - w.x0 + 1, w.y1 - w.y0 + 1, x - w.x0, y - w.y0);
        e.Step(WindowText(w));
        const int E = WindowExtreme(e, x, y, m, false), D = WindowExtreme(e, x, y, m, true);
        int v = 0;
        if (kind != EMorphology::Dilate)
            e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "腐蚀：窗口中的最小值 E = %1")).arg(E));
        if (kind != EMorphology::Erode)
            e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "膨胀：窗口中的最大值 D = %1")).arg(D));
        if (kind == EMorphology::Erode)
            v = E;
        else if (kind == EMorphology::Dilate)
            v = D;
        else {
            v = D - E;
            e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "梯度 = D − E = %1 − %2 = %3")).arg(D).arg(E).arg(v));
        }
        e.Result(GrayColor(v), GrayResult(v));
        return;
    }
    // The second pass reads the first one's result in the window of (x, y); each of those values
    // came from a window of its own, so the source cells reach m - 1 further.
    const CLevelWindow wSource = MorphologyWindow(x, y, 2 * m - 1, e.Width(), e.Height());
    e.SetGrid(wSource.x0, wSource.y0, wSource.x1 - wSource.x0 + 1, wSource.y1 - wSource.y0 + 1, x - wSource.x0,
              y - wSource.y0);
    const bool bFirstMax = kind == EMorphology::Close;
    e.Step(WindowText(w));
    e.Step(bFirstMax ? ExplainTr(QT_TRANSLATE_NOOP("Tavro", "先膨胀：窗口中每个像素的膨胀值（各自窗口的最大值）："))
                     : ExplainTr(QT_TRANSLATE_NOOP("Tavro", "先腐蚀：窗口中每个像素的腐蚀值（各自窗口的最小值）：")));
    int v = 0;
    bool bFirst = true;
    for (int ys = w.y0; ys <= w.y1; ++ys) {
        QStringList row;
        for (int xs = w.x0; xs <= w.x1; ++xs) {
            const int n = WindowExtreme(e, xs, ys, m, bFirstMax);
            row.append(QString::number(n));
            v = bFirst ? n : bFirstMax ? std::min(v, n) : std::max(v, n);
            bFirst = false;
        }
        e.Step(QStringLiteral("    ") + row.join(QLatin1Char(' ')));
    }
    e.Step(bFirstMax ? ExplainTr(QT_TRANSLATE_NOOP("Tavro", "再腐蚀：其中的最小值 = %1（闭运算）")).arg(v)
                     : ExplainTr(QT_TRANSLATE_NOOP("Tavro", "再膨胀：其中的最大值 = %1（开运算）")).arg(v));
    if (kind == EMorphology::TopHat) {
        const int g = e.Level(x, y);
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "顶帽 = 原图灰度 − 开运算 = %1 − %2 = %3")).arg(g).arg(v).arg(g - v));
        v = g - v;
    }
    e.Result(GrayColor(v), GrayResult(v));
}

QRect MorphologyWindowOf(int x, int y, const double* a)
{
    const EMorphology kind = EMorphology(int(a[1]));
    const int m = int(a[2]);
    const bool bTwoPass = kind == EMorphology::Open || kind == EMorphology::Close || kind == EMorphology::TopHat;
    return bTwoPass ? CentredWindow(x, y, 2 * m - 1, 2 * m - 1) : CentredWindow(x, y, m, m);
}

// The levels a byte each, the first pass and the result, and the second pass's for the two-pass kinds.
const COperationDesc kMorphology{
    EWorker::Morphology, "Morphology", {"pane", "kind", "m"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) {
        COutputColumns pane(out, int(a[0]));
        MorphologyPane(GreyViewOf(src), EMorphology(int(a[1])), int(a[2]), pane);
    },
    MorphologyWindowOf, 5, ExplainMorphology, nullptr, nullptr,
    [](const CSourceView& src, CPaneOutput& out, const double* a, int x0, int x1) {
        COutputColumns pane(out, int(a[0]));
        MorphologyPaneColumns(GreyViewOf(src), EMorphology(int(a[1])), int(a[2]), pane, x0, x1);
    }};
TAVRO_OPERATION(kMorphology);
} // namespace
