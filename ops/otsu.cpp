#include "ops/otsu.h"

#if defined(__FAST_MATH__)
#error "The variances must round every operation: build without -ffast-math."
#endif

COtsuResult OtsuThreshold(const CLevelCounts64& counts)
{
    std::int64_t nTotal = 0, nLevelSum = 0;
    for (int k = 0; k < 256; ++k) {
        nTotal += counts[k];
        nLevelSum += k * counts[k];
    }
    COtsuResult result;
    std::int64_t w0 = 0, m0 = 0;
    for (int T = 0; T < 256; ++T) {
        w0 += counts[T];
        m0 += T * counts[T];
        const std::int64_t w1 = nTotal - w0, m1 = nLevelSum - m0;
        double dVariance = 0.0;
        if (w0 != 0 && w1 != 0) {
            const double d = double(m0) / double(w0) - double(m1) / double(w1);
            dVariance = (double(w0) * double(w1)) * (d * d);
        }
        result.adVariance[T] = dVariance;
        if (dVariance > result.dMaxVariance) {  // strictly larger: the least T keeps a tie
            result.dMaxVariance = dVariance;
            result.nThreshold = T;
        }
    }
    return result;
}

void OtsuSplit(const CGreyView& src, CPaneColumns& out1, CPaneColumns& out2, CPaneColumns& out3)
{
    const int W = src.nWidth, H = src.nHeight;
    const CLevelCounts64 counts = CountGreyLevels(src);
    const COtsuResult otsu = OtsuThreshold(counts);

    for (int x = 0; x < W; ++x) {
        const COLORREF* pSrc = src.Column(x);
        COLORREF* pDst = out1.Column(x);
        for (int y = 0; y < H; ++y)
            pDst[y] = GrayColor(int(pSrc[y] & 0xFF) > otsu.nThreshold ? 255 : 0);
        out1.Written(x, 0, H);
    }

    CLevelHeights varianceHeights{};
    if (otsu.dMaxVariance > 0.0)
        for (int L = 0; L < 256; ++L)
            varianceHeights[L] = int((otsu.adVariance[L] * double(H)) / otsu.dMaxVariance);
    DrawLevelChart(varianceHeights, W, H, out2, otsu.nThreshold);
    DrawLevelChart(HistogramHeights(counts, H), W, H, out3, otsu.nThreshold);
}
