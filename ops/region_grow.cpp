// Region growing: the picture is split into regions of pixels whose levels lie within a
// threshold of their region's seed, grown breadth first through the four neighbours, and every
// region is painted in its seed's level.
#include "doc/image_document.h"
#include "ops/point_queue.h"

#include <cstdlib>
#include <memory>

void CTavroDoc::RegionGrow(int nDstPane, int nThreshold)
{
    const int W = SourceWidth(), H = SourceHeight();
    if (W == 0 || H == 0)
        return;

    // Scratch for one run, 9 bytes a pixel: one reached mark and two queue coordinates. The
    // marks are kept column by column like the pixel buffer, so the seed search and the
    // neighbour tests walk memory in the order the picture is swept.
    const std::size_t nPixels = std::size_t(W) * std::size_t(H);
    std::unique_ptr<unsigned char[]> pReached(new unsigned char[nPixels]());
    // Every pixel is pushed exactly once in a run and each seed is taken out before anything
    // else goes in, so a queue of one entry per pixel never fills. (Pictures are refused at
    // load well below 2^31 pixels, so the count fits the queue's int.)
    CPointQueue queue(static_cast<int>(nPixels));
    const COLORREF* const pSource = m_pPixels.get();
    // Only a replay watches the queue; read once, so the loop does not look it up per pixel.
    const bool bTellFront = IsReplayCopy();

    // Start from the source: a pixel that no region takes over keeps its own level.
    for (int x = 0; x < W; ++x) {
        const COLORREF* pColumn = pSource + std::size_t(x) * std::size_t(H);
        COLORREF* pDst = PaneColumn(nDstPane, x);
        for (int y = 0; y < H; ++y)
            pDst[y] = GrayColor(int(pColumn[y] & 0xFF));
        EchoColumn(nDstPane, x, 0, H);
    }

    // Marks are never cleared, so the next seed lies at or after the previous one: the search
    // resumes there instead of starting again from the top-left corner.
    std::size_t nSeed = 0;
    for (;;) {
        if (queue.IsEmpty()) {
            while (nSeed < nPixels && pReached[nSeed])
                ++nSeed;
            if (nSeed == nPixels)
                break;
            queue.Push(int(nSeed / std::size_t(H)), int(nSeed % std::size_t(H)));
        }
        int x, y;
        queue.Pop(x, y);
        if (bTellFront)
            NoteQueueFront(x, y);
        const std::size_t i = std::size_t(y) + std::size_t(x) * std::size_t(H);
        pReached[i] = 1;
        // The destination holds the region's level here: the seed kept its own, and every pixel
        // that joined was given the level of the pixel that let it in. So each candidate is
        // compared with the seed, not with the neighbour it touches.
        const int v = GetGray(x, y, nDstPane);

        const auto visit = [&](int p, int q, std::size_t j) {
            if (!pReached[j] && std::abs(int(pSource[j] & 0xFF) - v) <= nThreshold) {
                SetGray(nDstPane, p, q, v);
                pReached[j] = 1;
                queue.Push(p, q);
            }
        };
        // The region does not depend on this order, only the order of the writes the user
        // watches does: up, left, down, right.
        if (y > 0)
            visit(x, y - 1, i - 1);
        if (x > 0)
            visit(x - 1, y, i - std::size_t(H));
        if (y < H - 1)
            visit(x, y + 1, i + 1);
        if (x < W - 1)
            visit(x + 1, y, i + std::size_t(H));
    }
}
