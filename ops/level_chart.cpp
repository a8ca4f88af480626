// Level counts and the bar chart shared by the histogram-based commands.
#include "ops/level_chart.h"

#include "ops/chart_palette.h"

#include <algorithm>

CLevelCounts64 CountGreyLevels(const CGreyView& src)
{
    // A flat column would make every increment wait for the previous one to the same counter,
    // so four tables take turns and are summed after.
    std::array<CLevelCounts64, 4> part{};
    const std::size_t n = src.PixelCount();
    const COLORREF* p = src.pPixels;
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        ++part[0][p[i] & 0xFF];
        ++part[1][p[i + 1] & 0xFF];
        ++part[2][p[i + 2] & 0xFF];
        ++part[3][p[i + 3] & 0xFF];
    }
    for (; i < n; ++i)
        ++part[0][p[i] & 0xFF];
    CLevelCounts64 counts{};
    for (int L = 0; L < 256; ++L)
        counts[L] = part[0][L] + part[1][L] + part[2][L] + part[3][L];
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
                    int nMarkLevel)
{
    for (int x = 0; x < nWidth; ++x) {
        const int nTop = nHeight - std::clamp(heights[ChartLevel(x, nWidth)], 0, nHeight);
        COLORREF* pColumn = out.Column(x);
        std::fill(pColumn, pColumn + nTop, kChartBackground);
        std::fill(pColumn + nTop, pColumn + nHeight, kChartBar);
        out.Written(x, 0, nHeight);
    }
    if (nMarkLevel < 0 || nMarkLevel > 255)
        return;
    for (int x = 0; x < nWidth; ++x) {
        if (ChartLevel(x, nWidth) != nMarkLevel)
            continue;
        COLORREF* pColumn = out.Column(x);
        std::fill(pColumn, pColumn + nHeight, kChartMark);
        out.Written(x, 0, nHeight);
    }
}
