// Region growing: the picture is split into regions of pixels whose levels lie within a
// threshold of their region's seed, grown breadth first through the four neighbours, and every
// region is painted in its seed's level.
#include "doc/image_document.h"
#include "ops/point_queue.h"
#include "platform/pixel_block.h"

#include <cstdlib>
#include <memory>
#include <new>

namespace {
// One run of region growing into one pane: the scratch it needs (a reached mark a pixel and
// a queue for the front of the region being grown) and its steps.
class CRegionGrowth
{
public:
    CRegionGrowth(CTavroDoc& doc, int nDstPane, int nThreshold)
        : m_doc(doc), m_nDstPane(nDstPane), m_nThreshold(nThreshold), m_W(doc.SourceWidth()),
          m_H(doc.SourceHeight()), m_nPixels(std::size_t(m_W) * std::size_t(m_H)),
          // The marks are kept column by column like the pixel buffer, so the seed search and
          // the neighbour tests walk memory in the order the picture is swept. Memory that
          // comes zeroed from the system: nothing is spent clearing it, and large blocks come on
          // huge pages, where the steps across columns cost fewer address translation misses.
          m_pReached(AllocateZeroedBytes(m_nPixels)),
          // The queue holds the front of one region at a time and grows with it.
          m_queue(4096, m_H), m_pSource(doc.SourceColumn(0))
    {
        if (!m_pReached)
            throw std::bad_alloc();
    }

    void Run()
    {
        CopySourceLevels();
        for (std::size_t nSeed = 0; FindNextSeed(nSeed); ++nSeed)
            GrowFrom(int(nSeed / std::size_t(m_H)), int(nSeed % std::size_t(m_H)));
    }

private:
    // Start from the source: a pixel that no region takes over keeps its own level.
    void CopySourceLevels()
    {
        for (int x = 0; x < m_W; ++x) {
            const COLORREF* pColumn = m_doc.SourceColumn(x);
            COLORREF* pDst = m_doc.PaneColumn(m_nDstPane, x);
            for (int y = 0; y < m_H; ++y)
                pDst[y] = GrayColor(int(pColumn[y] & 0xFF));
            m_doc.EchoColumn(m_nDstPane, x, 0, m_H);
        }
    }

    // Moves nSeed to the first pixel no region has reached yet, at or after it; false when
    // there is none. Marks are never cleared, so the next seed lies at or after the previous
    // one: the search resumes there instead of starting again from the top-left corner.
    bool FindNextSeed(std::size_t& nSeed) const
    {
        while (nSeed < m_nPixels && m_pReached[nSeed])
            ++nSeed;
        return nSeed < m_nPixels;
    }

    // Grows the region of seed (x, y) to its end, breadth first.
    void GrowFrom(int x, int y)
    {
        m_queue.Push(x, y);
        do {
            m_queue.Pop(x, y);
            const std::size_t i = std::size_t(y) + std::size_t(x) * std::size_t(m_H);
            m_pReached[i] = 1;
            // The destination holds the region's level here: the seed kept its own, and every
            // pixel that joined was given the level of the pixel that let it in. So each
            // candidate is compared with the seed, not with the neighbour it touches.
            const int v = m_doc.GetGray(x, y, m_nDstPane);
            // The region does not depend on this order, only the order of the writes the user
            // watches does: up, left, down, right.
            if (y > 0)
                Visit(x, y - 1, i - 1, v);
            if (x > 0)
                Visit(x - 1, y, i - std::size_t(m_H), v);
            if (y < m_H - 1)
                Visit(x, y + 1, i + 1, v);
            if (x < m_W - 1)
                Visit(x + 1, y, i + std::size_t(m_H), v);
        } while (!m_queue.IsEmpty());
    }

    // Neighbour (p, q), at index j, joins the region of level v when it is free and close enough.
    void Visit(int p, int q, std::size_t j, int v)
    {
        unsigned char& bReached = m_pReached[j];
        if (!bReached && std::abs(int(m_pSource[j] & 0xFF) - v) <= m_nThreshold) {
            m_doc.SetGray(m_nDstPane, p, q, v);
            bReached = 1;
            m_queue.Push(p, q);
        }
    }

    CTavroDoc& m_doc;
    const int m_nDstPane, m_nThreshold, m_W, m_H;
    const std::size_t m_nPixels;
    CByteBlock m_pReached;
    CPointQueue m_queue;
    const COLORREF* const m_pSource;
};
} // namespace

void CTavroDoc::RegionGrow(int nDstPane, int nThreshold)
{
    if (SourceWidth() == 0 || SourceHeight() == 0)
        return;
    CRegionGrowth(*this, nDstPane, nThreshold).Run();
}
