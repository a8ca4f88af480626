// Histogram plot and grey-level stretches. Every pass runs column by column, each column from
// the top; result columns are written straight into the pane and echoed column by column.
//
// Pixels are read straight from column-major storage (the pixel buffer for pane 0, the pane's
// bitmap otherwise) instead of through GetGray, which would test the pane on every pixel. The
// per-level results are worked out once into 256-entry tables, so each pixel costs one lookup.
#include "doc/image_document.h"
#include "ops/chart_palette.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {
using CLevelCounts = std::array<int, 256>;
using CLevelColors = std::array<COLORREF, 256>;

// The W x H grey source of pane nPane as one column-major array, or null when the pane has no
// bitmap of the document's size (its levels then come from GetGray, which reads 0 there).
const COLORREF* SourceColumns(const CTavroDoc& doc, int nPane, int W, int H)
{
    if (nPane == 0)
        return doc.SourceColumn(0);  // the buffer is column-major: column 0 starts it all
    const CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
    if (pBmp && pBmp->HasBits() && pBmp->Width() == W && pBmp->Height() == H)
        return pBmp->Bits();
    return nullptr;
}

// How often each level occurs in pane nPane. A uniform column would make every increment wait
// for the previous one to the same counter, so four tables take turns and are summed after.
CLevelCounts CountLevels(const CTavroDoc& doc, int nPane, int W, int H)
{
    CLevelCounts counts{};
    const COLORREF* pBits = SourceColumns(doc, nPane, W, H);
    if (!pBits) {
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y)
                ++counts[doc.GetGray(x, y, nPane)];
        return counts;
    }

    std::array<CLevelCounts, 4> part{};
    const std::size_t nPixels = std::size_t(W) * std::size_t(H);
    std::size_t i = 0;
    for (; i + 4 <= nPixels; i += 4) {
        ++part[0][pBits[i] & 0xFF];
        ++part[1][pBits[i + 1] & 0xFF];
        ++part[2][pBits[i + 2] & 0xFF];
        ++part[3][pBits[i + 3] & 0xFF];
    }
    for (; i < nPixels; ++i)
        ++part[0][pBits[i] & 0xFF];
    for (int L = 0; L < 256; ++L)
        counts[L] = part[0][L] + part[1][L] + part[2][L] + part[3][L];
    return counts;
}

// Pane 1 gets colour out[L] for every pixel of level L in pane 0.
void WriteMappedSource(CTavroDoc& doc, int W, int H, const CLevelColors& out)
{
    for (int x = 0; x < W; ++x) {
        const COLORREF* pSrcColumn = doc.SourceColumn(x);
        COLORREF* pDstColumn = doc.PaneColumn(1, x);
        for (int y = 0; y < H; ++y)
            pDstColumn[y] = out[pSrcColumn[y] & 0xFF];
        doc.EchoColumn(1, x, 0, H);
    }
}

int PeakCount(const CLevelCounts& counts)
{
    int nPeak = 0;
    for (int n : counts)
        nPeak = std::max(nPeak, n);
    return nPeak;
}
} // namespace

void CTavroDoc::PlotHistogram(int nSrcPane)
{
    const int W = SourceWidth(), H = SourceHeight();
    const int nDstPane = nSrcPane + 2;

    CLevelCounts heights = CountLevels(*this, nSrcPane, W, H);
    const int nPeak = PeakCount(heights);
    // Without a picture there is no peak and no column to draw.
    if (nPeak > 0) {
        // count * H is formed in 64 bits: a uniform picture of 1300 x 1300 already passes 2^31.
        for (int& h : heights)
            h = int(std::int64_t(h) * H / nPeak);
    }

    // Column x shows level 255 x / (W - 1), kept as a running sum of 255 per column (64 bits, so
    // that a very wide picture does not overflow it). A picture one column wide has no spread to
    // divide: its one column shows level 0, as the first column of every wider chart does.
    std::int64_t nLevelSum = 0;
    for (int x = 0; x < W; ++x, nLevelSum += 255) {
        const int L = W > 1 ? int(nLevelSum / (W - 1)) : 0;
        const int nTop = H - heights[L];
        COLORREF* pColumn = PaneColumn(nDstPane, x);
        std::fill(pColumn, pColumn + nTop, kChartBackground);
        std::fill(pColumn + nTop, pColumn + H, kChartBar);
        EchoColumn(nDstPane, x, 0, H);
    }
}

void CTavroDoc::LinearMap(int nInLow, int nInHigh, int nOutLow, int nOutHigh)
{
    const int W = SourceWidth(), H = SourceHeight();
    CLevelColors out{};
    for (int L = 0; L < 256; ++L) {
        int v;
        if (L < nInLow)
            v = nOutLow;
        else if (L > nInHigh)
            v = nOutHigh;
        else if (nInHigh == nInLow)
            v = nOutLow;  // an input range of one level: it maps to the low end, not to 0 / 0
        else
            v = nOutLow + (L - nInLow) * (nOutHigh - nOutLow) / (nInHigh - nInLow);
        out[L] = GrayColor(v);
    }

    WriteMappedSource(*this, W, H, out);
}

void CTavroDoc::AutoStretch(int nPercent)
{
    const int W = SourceWidth(), H = SourceHeight();
    // A level qualifies when its count reaches the cut t (count >= t); with no cut t is 0 and
    // every level does. lo and hi are the least and greatest qualifying level that occurs, which
    // the table gives as well as a pass over the pixels would. They stay lo > hi only for an
    // empty picture.
    const CLevelCounts counts = CountLevels(*this, 0, W, H);
    const std::int64_t t = std::int64_t(PeakCount(counts)) * nPercent / 100;
    int lo = 255, hi = 0;
    for (int L = 0; L < 256; ++L) {
        if (counts[L] > 0 && counts[L] >= t) {
            lo = std::min(lo, L);
            hi = std::max(hi, L);
        }
    }

    CLevelColors out{};
    for (int L = 0; L < 256; ++L) {
        int v = L;
        // With one qualifying level there is no range to stretch: the picture is copied as it
        // is rather than forced to black or white.
        if (hi > lo)
            v = std::clamp((L - lo) * 255 / (hi - lo), 0, 255);
        out[L] = GrayColor(v);
    }

    WriteMappedSource(*this, W, H, out);
}
