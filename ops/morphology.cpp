// The square's minimum (or maximum) is taken along the rows first and then along the columns:
// a clipped square is a range of columns times a range of rows, so the two passes give exactly
// the square's extreme. Both passes run over whole columns, which the compiler vectorises.
#include "ops/morphology.h"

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

// Writes a plane into a pane, column by column.
void WritePlane(const CLevelPlane& plane, CPaneColumns& out)
{
    for (int x = 0; x < plane.nWidth; ++x) {
        const std::uint8_t* p = plane.levels.data() + std::size_t(x) * std::size_t(plane.nHeight);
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

void ErodeDilate(const CGreyView& src, int nSize, CPaneColumns& out1, CPaneColumns& out2, CPaneColumns& out3)
{
    const CLevelPlane g = LevelPlaneOf(src);
    const CLevelPlane eroded = MinMaxFilter(g, nSize, false);
    WritePlane(eroded, out1);
    const CLevelPlane dilated = MinMaxFilter(g, nSize, true);
    WritePlane(dilated, out2);
    WritePlane(Difference(dilated, eroded), out3);
}

void OpenClose(const CGreyView& src, int nSize, CPaneColumns& out1, CPaneColumns& out2, CPaneColumns& out3)
{
    const CLevelPlane g = LevelPlaneOf(src);
    const CLevelPlane opened = MinMaxFilter(MinMaxFilter(g, nSize, false), nSize, true);
    WritePlane(opened, out1);
    WritePlane(MinMaxFilter(MinMaxFilter(g, nSize, true), nSize, false), out2);
    WritePlane(Difference(g, opened), out3);
}
