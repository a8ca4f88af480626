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

void EqualizeHistogram(const CGreyView& src, CPaneColumns& out)
{
    const int W = src.nWidth, H = src.nHeight;
    const std::array<int, 256> levels = EqualizedLevels(CountGreyLevels(src));
    std::array<COLORREF, 256> colors{};
    for (int L = 0; L < 256; ++L)
        colors[L] = GrayColor(levels[L]);
    for (int x = 0; x < W; ++x) {
        const COLORREF* pSrc = src.Column(x);
        COLORREF* pDst = out.Column(x);
        for (int y = 0; y < H; ++y)
            pDst[y] = colors[pSrc[y] & 0xFF];
        out.Written(x, 0, H);
    }
}
