#include "ops/equalize.h"

std::array<int, 256> EqualizedLevels(const CLevelCounts64& counts)
{
    std::int64_t nTotal = 0;
    for (std::int64_t n : counts)
        nTotal += n;
    std::array<int, 256> levels{};
    if (nTotal == 0)
        return levels;  // no picture: nothing is ever looked up
    std::int64_t nBelow = 0;
    for (int k = 0; k < 256; ++k) {
        nBelow += counts[k];
        levels[k] = int((510 * nBelow + nTotal) / (2 * nTotal));
    }
    return levels;
}

void EqualizeHistogram(const CGreyView& src, CPaneColumns& out1, CPaneColumns& out2, CPaneColumns& out3)
{
    const int W = src.nWidth, H = src.nHeight;
    const CLevelCounts64 counts = CountGreyLevels(src);
    const std::array<int, 256> levels = EqualizedLevels(counts);

    std::array<COLORREF, 256> colors{};
    CLevelCounts64 resultCounts{};
    for (int L = 0; L < 256; ++L) {
        colors[L] = GrayColor(levels[L]);
        resultCounts[levels[L]] += counts[L];  // the result's histogram, without reading it back
    }
    for (int x = 0; x < W; ++x) {
        const COLORREF* pSrc = src.Column(x);
        COLORREF* pDst = out1.Column(x);
        for (int y = 0; y < H; ++y)
            pDst[y] = colors[pSrc[y] & 0xFF];
        out1.Written(x, 0, H);
    }
    DrawLevelChart(HistogramHeights(counts, H), W, H, out2);
    DrawLevelChart(HistogramHeights(resultCounts, H), W, H, out3);
}
