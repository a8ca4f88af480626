// Lines through the top-left corner. The picture is binarised, and the dark pixels are counted
// on W + H straight lines from the corner: one to every pixel of the right edge (one pixel per
// column) and one to every pixel of the bottom edge (one pixel per row). The counts are shown
// as a bar chart over the angle and as a fan of the lines, darker for more dark pixels.
#include "ops/corner_lines.h"

#include "doc/image_document.h"
#include "platform/pixel_block.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>

namespace {
constexpr COLORREF kChartBackground = 0xFFFFFF;  // white
constexpr COLORREF kChartBar = 0xFF0000;         // blue

// Walks (i * nNum) div nDen for i = 0, 1, 2, ... with additions only: a line visits one pixel per
// step, and a division per pixel would cost more than everything else the search does. nNum is
// never negative.
// A picture one pixel wide (high) makes nDen = W - 1 (H - 1) zero. Every line of the right-edge
// (bottom-edge) family then has the single step i = 0, the corner, and the walk stays at 0
// instead of dividing by zero; the other family's lines still cover the picture. So every pixel
// is counted and drawn as usual and nothing outside the picture is touched.
class CLineWalk
{
public:
    CLineWalk(int nNum, int nDen)
        : m_nDen(nDen > 0 ? nDen : 1), m_nWhole(nDen > 0 ? nNum / nDen : 0),
          m_nPart(nDen > 0 ? nNum % nDen : 0)
    {
    }
    int Value() const { return m_nValue; }
    // Whether the division leaves no remainder: (i * nNum) / nDen is Value() itself.
    bool IsExact() const { return m_nRest == 0; }
    void Next()
    {
        m_nValue += m_nWhole;
        m_nRest += m_nPart;
        if (m_nRest >= m_nDen) {
            m_nRest -= m_nDen;
            ++m_nValue;
        }
    }

private:
    const int m_nDen, m_nWhole, m_nPart;
    int m_nValue = 0, m_nRest = 0;
};

int LargestEntry(const int* pEntries, int nCount)
{
    int nMax = 0;
    for (int e = 0; e < nCount; ++e)
        nMax = std::max(nMax, pEntries[e]);
    return nMax;
}
// One search: the map of the picture, the accumulator and the steps that fill them and draw
// the two panes.
class CCornerLineSearch
{
public:
    CCornerLineSearch(CTavroDoc& doc, int nPlotPane)
        : m_doc(doc), m_nPlotPane(nPlotPane), m_nFanPane(nPlotPane + 1), m_W(doc.SourceWidth()),
          m_H(doc.SourceHeight()),
          // Entry k (0 .. H - 1) belongs to the line to (W - 1, k) on the right edge, entry H + j
          // to the line to (j, H - 1) on the bottom edge. It holds counts, then bar heights, then
          // grey levels.
          m_nEntries(m_W + m_H), m_pAcc(new int[std::size_t(m_nEntries)]()),
          // One byte per pixel, column by column like the panes, so that the passes below walk
          // it in memory order: 1 for a dark pixel, 0 for a light one. Large maps come on huge
          // pages, where the lines' steps across columns cost fewer address translation misses.
          m_pMap(AllocateZeroedBytes(std::size_t(m_W) * std::size_t(m_H)))
    {
        if (!m_pMap)
            throw std::bad_alloc();
    }

    void Run(int nThreshold)
    {
        Binarise(nThreshold);
        CountDarkPixels();
        ScaleEntries(m_H);
        DrawChart();
        InvertToLevels();
        DrawFan();
    }

private:
    unsigned char& At(int x, int y) { return m_pMap[std::size_t(y) + std::size_t(x) * std::size_t(m_H)]; }

    void Binarise(int nThreshold)
    {
        const std::int64_t nDarkest = std::abs(std::int64_t(nThreshold));
        for (int x = 0; x < m_W; ++x) {
            const COLORREF* pColumn = m_doc.SourceColumn(x);
            unsigned char* pMapColumn = &At(x, 0);
            for (int y = 0; y < m_H; ++y)
                pMapColumn[y] = (pColumn[y] & 0xFF) <= nDarkest ? 1 : 0;
        }
    }

    // Counting is a sum, so the pixels may be visited in any order: the right-edge lines are
    // taken column by column, where line k is at row (x k) div (W - 1), in memory order.
    void CountDarkPixels()
    {
        int* const pAcc = m_pAcc.get();
        for (int x = 0; x < m_W; ++x) {
            const unsigned char* pMapColumn = &At(x, 0);
            CLineWalk row(x, m_W - 1);
            for (int k = 0; k < m_H; ++k, row.Next())
                pAcc[k] += pMapColumn[row.Value()];
        }
        for (int j = 0; j < m_W; ++j) {
            CLineWalk column(j, m_H - 1);
            int nCount = 0;
            for (int y = 0; y < m_H; ++y, column.Next())
                nCount += At(column.Value(), y);
            pAcc[m_H + j] += nCount;
        }
    }

    // Bar heights: the most dark pixels fill a column.
    void ScaleEntries(int nHeight)
    {
        const int nMax = LargestEntry(m_pAcc.get(), m_nEntries);
        if (nMax > 0)
            for (int e = 0; e < m_nEntries; ++e)
                m_pAcc[e] = int(std::int64_t(m_pAcc[e]) * nHeight / nMax);
    }

    void DrawChart()
    {
        for (int k = 0; k < m_W; ++k) {
            // On a picture more than twice as wide as high some columns get a negative angle,
            // and on one about two thousand times wider some map past the last line: there is
            // no line for them to show, so they stay white, as a column whose line has no dark
            // pixel does.
            const int a = CornerLineChartEntry(k, m_W, m_H);
            const int h = a >= 0 && a < m_nEntries ? m_pAcc[a] : 0;
            COLORREF* pColumn = m_doc.PaneColumn(m_nPlotPane, k);
            std::fill(pColumn, pColumn + (m_H - h), kChartBackground);
            std::fill(pColumn + (m_H - h), pColumn + m_H, kChartBar);
            m_doc.EchoColumn(m_nPlotPane, k, 0, m_H);
        }
    }

    // Grey levels: the line with the most dark pixels is black, one without any white.
    void InvertToLevels()
    {
        const int nMax = LargestEntry(m_pAcc.get(), m_nEntries);
        if (nMax > 0)
            for (int e = 0; e < m_nEntries; ++e)
                m_pAcc[e] = 255 - int(255 * std::int64_t(m_pAcc[e]) / nMax);
    }

    // The fan: each pixel is drawn once, by the first line that reaches it, right-edge lines
    // from the top row down, then bottom-edge lines from the left column on. So the corner
    // itself always shows the top row's level.
    // Which line is first needs no record of what is drawn. In column x the right-edge lines
    // sit at rows (x k) div (W - 1), which never fall as k grows and rise by at most one at a
    // time: line k is the first at its row exactly when line k - 1 is one row above it, and
    // together they cover rows 0 .. R(x) = (x (H - 1)) div (W - 1) and no other. Along row y the
    // bottom-edge lines do the same over the columns. So bottom-edge line j is the first at
    // (x, y) when y lies below R(x) and line j - 1 is a column to the left there.
    void DrawFan()
    {
        if (m_doc.HasEchoTarget())
            DrawRightEdgeLines();
        else
            DrawRightEdgeLinesByColumn();
        DrawBottomEdgeLines();
    }

    void DrawRightEdgeLines()
    {
        for (int k = 0; k < m_H; ++k) {
            CLineWalk row(k, m_W - 1), above(std::max(k - 1, 0), m_W - 1);
            for (int x = 0; x < m_W; ++x, row.Next(), above.Next())
                if (k == 0 || row.Value() != above.Value())
                    m_doc.SetGray(m_nFanPane, x, row.Value(), m_pAcc[k]);
        }
    }

    // The same pixels with the same levels, written down each column in memory order instead
    // of along the lines, for when no one watches the order. Row y of column x is reached first
    // by the smallest k with (x k) div (W - 1) = y, which is (y (W - 1)) / x rounded up; only
    // the corner is on column 0, first reached by line 0.
    void DrawRightEdgeLinesByColumn()
    {
        CLineWalk lastRow(m_H - 1, m_W - 1);
        for (int x = 0; x < m_W; ++x, lastRow.Next()) {
            COLORREF* pColumn = m_doc.PaneColumn(m_nFanPane, x);
            if (x == 0) {
                pColumn[0] = GrayColor(m_pAcc[0]);
                continue;
            }
            CLineWalk line(m_W - 1, x);
            for (int y = 0; y <= lastRow.Value(); ++y, line.Next())
                pColumn[y] = GrayColor(m_pAcc[line.Value() + (line.IsExact() ? 0 : 1)]);
        }
    }

    void DrawBottomEdgeLines()
    {
        std::unique_ptr<int[]> pLastRow(new int[std::size_t(m_W)]);
        CLineWalk lastRow(m_H - 1, m_W - 1);
        for (int x = 0; x < m_W; ++x, lastRow.Next())
            pLastRow[x] = lastRow.Value();
        for (int j = 0; j < m_W; ++j) {
            CLineWalk column(j, m_H - 1), left(std::max(j - 1, 0), m_H - 1);
            for (int y = 0; y < m_H; ++y, column.Next(), left.Next()) {
                const int x = column.Value();
                if (y > pLastRow[x] && (j == 0 || x != left.Value()))
                    m_doc.SetGray(m_nFanPane, x, y, m_pAcc[m_H + j]);
            }
        }
    }

    CTavroDoc& m_doc;
    const int m_nPlotPane, m_nFanPane, m_W, m_H, m_nEntries;
    std::unique_ptr<int[]> m_pAcc;
    CByteBlock m_pMap;
};
} // namespace

int CornerLineChartEntry(int nColumn, int nWidth, int nHeight)
{
    const std::int64_t W = nWidth, H = nHeight;
    // The columns 0 .. W - 1 are spread over the W + H lines. A chart one column wide has only
    // column 0, which shows the first line, as it does in every chart.
    const std::int64_t idx = W > 1 ? std::int64_t(nColumn) * (W + H - 1) / (W - 1) : 0;
    double dTheta;
    if (idx < H) {
        dTheta = std::atan(double(idx) / double(W));
    } else {
        const std::int64_t nDen = idx + H - W;
        dTheta = nDen == 0 ? std::atan(std::numeric_limits<double>::infinity())
                           : std::atan(double(H) / double(nDen));
    }
    // Degrees with pi taken as 3.14, then 0 .. 90 degrees spread over the columns.
    const double a = dTheta * 57.324840764331206 * double(W - 1) * 0.011111111111111112;
    return int(a);
}

void CTavroDoc::FindCornerLines(int nPlotPane, int nThreshold)
{
    if (SourceWidth() == 0 || SourceHeight() == 0)
        return;
    CCornerLineSearch(*this, nPlotPane).Run(nThreshold);
}
