/*
 * Turns numbers into text for the pixel explanations and records the steps, the grid and the
 * outcome. Numbers are shown with at most nine decimals, and where that rounding would make a
 * truncation or comparison look wrong, the exact value is added. SetGrid copies source levels into
 * the explanation, and ExplainTemplateSum then adds them up in the order the painting loop uses.
 */
#include "ops/explain_context.h"

#include "ops/chart_palette.h"
#include "res/translate_mark.h"

#include <QLocale>

#include <cmath>

QString ExactNumber(double d)
{
    // The shortest digits that read back as the same double.
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

QString ReadableNumber(double d)
{
    QString str = QString::number(d, 'f', 9);
    // Nine decimals are always printed, so the stripping stops at the point at the latest:
    // 4.500000000 becomes 4.5, and 100.000000000 becomes "100." and then 100.
    while (str.endsWith(QLatin1Char('0')))
        str.chop(1);
    if (str.endsWith(QLatin1Char('.')))
        str.chop(1);
    // A tiny negative that rounds to zero would otherwise be shown with a sign.
    if (str == QLatin1String("-0"))
        str = QStringLiteral("0");
    if (str.startsWith(QLatin1Char('-')))
        str.replace(0, 1, QChar(0x2212));
    return str;
}

QString ReadableSum(double a, double b)
{
    // A negative b is shown as a subtraction, so 5 and -2 read "5 − 2" instead of "5 + −2";
    // negative zero stays an addition.
    if (std::signbit(b) && b != 0.0)
        return QStringLiteral("%1 − %2").arg(ReadableNumber(a), ReadableNumber(-b));
    return QStringLiteral("%1 + %2").arg(ReadableNumber(a), ReadableNumber(b));
}

namespace {
// The double the readable text of d stands for.
double ReadBack(double d)
{
    return QString::number(d, 'f', 9).toDouble();
}
} // namespace

QString TruncatedNumber(double d)
{
    // 2.9999999999 reads as 3 but truncates to 2, so the exact value is added; 2.5 gives 2 either
    // way and stays short.
    if (std::trunc(ReadBack(d)) == std::trunc(d))
        return ReadableNumber(d);
    return ExplainTr(QT_TRANSLATE_NOOP("Tavro", "%1（精确值 %2：截断看的是没有写出的位）")).arg(ReadableNumber(d), ExactNumber(d));
}

QString ComparedNumber(double d, double dBound)
{
    const double r = ReadBack(d);
    // The shown value must lie on the same side of the bound as the real one, and equality counts
    // as a side of its own: 255 shown for a value just under 255 fails the first test.
    if ((r < dBound) == (d < dBound) && (r > dBound) == (d > dBound))
        return ReadableNumber(d);
    return ExplainTr(QT_TRANSLATE_NOOP("Tavro", "%1（精确值 %2：比较看的是没有写出的位）")).arg(ReadableNumber(d), ExactNumber(d));
}

QString ColorText(COLORREF c)
{
    return QStringLiteral("RGB(%1, %2, %3)").arg(GetRValue(c)).arg(GetGValue(c)).arg(GetBValue(c));
}

void ExplainChartRow(CExplainContext& e, int y, std::int64_t nBar, int nHeight)
{
    // The bar stands on the bottom row: with a height of 100 and a bar of 30, rows 70 .. 99 are
    // inside. A bar of 0 puts the top at 100, below every row.
    const std::int64_t nTop = nHeight - nBar;
    const bool bBar = y >= nTop;
    e.Step(bBar ? ExplainTr(QT_TRANSLATE_NOOP("Tavro", "第 %1 行 ≥ H − 柱高 = %2：在柱内")).arg(y).arg(nTop)
                : ExplainTr(QT_TRANSLATE_NOOP("Tavro", "第 %1 行 < H − 柱高 = %2：在柱外（背景）")).arg(y).arg(nTop));
    e.Result(bBar ? kChartBar : kChartBackground,
             bBar ? ExplainTr(QT_TRANSLATE_NOOP("Tavro", "写入柱的蓝色 %1")).arg(ColorText(kChartBar))
                  : ExplainTr(QT_TRANSLATE_NOOP("Tavro", "写入背景的白色 %1")).arg(ColorText(kChartBackground)));
}

QString GrayResult(int nLevel)
{
    return ExplainTr(QT_TRANSLATE_NOOP("Tavro", "写入灰度 %1：%2")).arg(nLevel).arg(ColorText(GrayColor(nLevel)));
}

void CExplainContext::SetGrid(int nLeft, int nTop, int nCols, int nRows, int nAnchorCol, int nAnchorRow)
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
    // Cells are stored row by row. Level does no range check, so the rectangle must lie inside the
    // picture; for a window, call Anchored first.
    for (int r = 0; r < nRows; ++r)
        for (int c = 0; c < nCols; ++c)
            g.anLevel[std::size_t(r * nCols + c)] = Level(nLeft + c, nTop + r);
    m_expl.rcSource = QRect(nLeft, nTop, nCols, nRows);
}

bool CExplainContext::Anchored(int nCols, int nRows)
{
    const int W = Width(), H = Height();
    const int x = m_expl.x, y = m_expl.y;
    // For 3 columns this allows x from 1 to W - 2; with W = 5, that is 1 .. 3.
    if (nCols <= W && nRows <= H && x >= nCols / 2 && x - nCols / 2 + nCols <= W && y >= nRows / 2 &&
        y - nRows / 2 + nRows <= H)
        return true;
    // The status and note are set here, so a caller that gets false only has to return.
    NotWritten(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "%1×%2 窗口的锚点到不了这里：此像素不被写入，保留此前的内容"))
                   .arg(nCols)
                   .arg(nRows));
    return false;
}

double ExplainTemplateSum(CExplainContext& e, const double* t)
{
    // Columns from the left, each from the top: the operation's order of the terms.
    double s = 0.0;
    e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "s = 0，按列（从左到右，每列从上到下）累加灰度 × 权值：")));
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const double L = double(e.Grid().Level(i, j));
            const double p = L * t[j * 3 + i];
            // The product and the new sum are kept as doubles and carried on unrounded; only their
            // text is shortened. The coordinates shown assume a grid that starts at (X - 1, Y -
            // 1).
            const double sNext = s + p;
            e.Step(QStringLiteral("(%1, %2)  %3 × %4 = %5    s = %6 = %7")
                       .arg(e.X() - 1 + i)
                       .arg(e.Y() - 1 + j)
                       .arg(ReadableNumber(L), ReadableNumber(t[j * 3 + i]), ReadableNumber(p), ReadableSum(s, p),
                            ReadableNumber(sNext)));
            s = sNext;
        }
    }
    return s;
}
