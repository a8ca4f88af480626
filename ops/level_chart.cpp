// Level counts and the bar chart shared by the histogram-based commands.
#include "ops/level_chart.h"

#include "ops/chart_palette.h"

#include <algorithm>

namespace {
// Adds how often each level occurs in p[0 .. n-1] to counts. A flat column would make every
// increment wait for the previous one to the same counter, so four tables take turns and are
// summed after.
void AddLevels(const COLORREF* p, std::size_t n, CLevelCounts64& counts)
{
    std::array<CLevelCounts64, 4> part{};
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        ++part[0][p[i] & 0xFF];
        ++part[1][p[i + 1] & 0xFF];
        ++part[2][p[i + 2] & 0xFF];
        ++part[3][p[i + 3] & 0xFF];
    }
    for (; i < n; ++i)
        ++part[0][p[i] & 0xFF];
    for (int L = 0; L < 256; ++L)
        counts[L] += part[0][L] + part[1][L] + part[2][L] + part[3][L];
}
} // namespace

CLevelCounts64 CountGreyLevels(const CGreyView& src)
{
    CLevelCounts64 counts{};
    AddLevels(src.pPixels, src.PixelCount(), counts);
    return counts;
}

CLevelCounts64 CountPaneLevels(const CSourceView& src, int nPane, int x0, int x1)
{
    const int W = src.Width(), H = src.Height();
    x0 = std::max(x0, 0);
    x1 = std::min(x1, W);
    CLevelCounts64 counts{};
    if (x0 >= x1)
        return counts;
    const std::size_t nPixels = std::size_t(x1 - x0) * std::size_t(H);
    // Both are column-major, so columns x0 .. x1-1 are one run of memory.
    if (nPane == 0) {
        AddLevels(src.Column(x0), nPixels, counts);
        return counts;
    }
    const CPaneBitmap* pBmp = src.Pane(nPane);
    if (pBmp && pBmp->HasBits() && pBmp->Width() == W && pBmp->Height() == H) {
        AddLevels(pBmp->Column(x0), nPixels, counts);
        return counts;
    }
    for (int x = x0; x < x1; ++x)
        for (int y = 0; y < H; ++y)
            ++counts[src.GetGray(x, y, nPane)];
    return counts;
}

CLevelHeights HistogramHeights(const CLevelCounts64& counts, int nHeight)
{
    const std::int64_t nPeak = *std::max_element(counts.begin(), counts.end());
    CLevelHeights heights{};
    if (nPeak > 0)
        for (int L = 0; L < 256; ++L)
            heights[L] = int(counts[L] * nHeight / nPeak);
    return heights;
}

int ChartLevel(int x, int nWidth)
{
    return nWidth > 1 ? int(std::int64_t(255) * x / (nWidth - 1)) : 0;
}

void DrawLevelChart(const CLevelHeights& heights, int nWidth, int nHeight, CPaneColumns& out,
                    int nMarkLevel, int x0, int x1)
{
    if (x1 < 0 || x1 > nWidth)
        x1 = nWidth;
    for (int x = x0; x < x1; ++x) {
        const int nTop = nHeight - std::clamp(heights[ChartLevel(x, nWidth)], 0, nHeight);
        COLORREF* pColumn = out.Column(x);
        std::fill(pColumn, pColumn + nTop, kChartBackground);
        std::fill(pColumn + nTop, pColumn + nHeight, kChartBar);
        out.Written(x, 0, nHeight);
    }
    if (nMarkLevel < 0 || nMarkLevel > 255)
        return;
    for (int x = x0; x < x1; ++x) {
        if (ChartLevel(x, nWidth) != nMarkLevel)
            continue;
        COLORREF* pColumn = out.Column(x);
        std::fill(pColumn, pColumn + nHeight, kChartMark);
        out.Written(x, 0, nHeight);
    }
}
