// Region growing: the picture is split into regions of pixels whose levels lie within a
// threshold of their region's seed, grown breadth first through the four neighbours, and every
// region is painted in its seed's level.
#include "ops/region_grow.h"

#include "ops/explain_context.h"
#include "ops/operation_table.h"
#include "ops/point_queue.h"
#include "platform/pixel_block.h"
#include "res/translate_mark.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {
// One run of region growing into one pane: the scratch it needs (a reached mark a pixel and
// a queue for the front of the region being grown) and its steps.
class CRegionGrowth
{
public:
    CRegionGrowth(const CSourceView& src, CPaneOutput& out, int nDstPane, int nThreshold)
        : m_src(src), m_out(out), m_nDstPane(nDstPane), m_nThreshold(nThreshold), m_W(src.Width()),
          m_H(src.Height()), m_nPixels(std::size_t(m_W) * std::size_t(m_H)),
          // The marks are kept column by column like the pixel buffer, so the seed search and
          // the neighbour tests walk memory in the order the picture is swept. Memory that
          // comes zeroed from the system: nothing is spent clearing it, and large blocks come on
          // huge pages, where the steps across columns cost fewer address translation misses.
          m_pReached(AllocateZeroedBytes(m_nPixels)),
          // The queue holds the front of one region at a time and grows with it.
          m_queue(4096, m_H), m_pSource(src.Column(0)),
          // Only a replay watches the queue; read once, so the loop does not ask per pixel.
          m_bTellFront(out.TellsQueueFront())
    {
        if (!m_pReached)
            throw std::bad_alloc();
        // The marks are read long before they are written, and a page first read is the
        // system's shared page of zeros: the first write to it then costs a fault that stops
        // every processor running this program's other threads (a third of a run on three
        // threads). Written first, each page comes as its own.
        std::memset(m_pReached.get(), 0, m_nPixels);
    }

    void Run()
    {
        // Each region is the same whatever order its pixels join in; only someone watching
        // the writes (or following the queue) sees that order, so only then is it kept.
        if (!m_out.IsWatched() && !m_bTellFront) {
            for (std::size_t nSeed = 0; FindNextSeed(nSeed); ++nSeed)
                FillFrom(nSeed);
            return;
        }
        CopySourceLevels();
        for (std::size_t nSeed = 0; FindNextSeed(nSeed); ++nSeed)
            GrowFrom(int(nSeed / std::size_t(m_H)), int(nSeed % std::size_t(m_H)));
    }

private:
    // Start from the source: a pixel that no region takes over keeps its own level.
    void CopySourceLevels()
    {
        for (int x = 0; x < m_W; ++x) {
            const COLORREF* pColumn = m_src.Column(x);
            COLORREF* pDst = m_out.PaneColumn(m_nDstPane, x);
            for (int y = 0; y < m_H; ++y)
                pDst[y] = GrayColor(int(pColumn[y] & 0xFF));
            m_out.EchoColumn(m_nDstPane, x, 0, m_H);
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
            if (m_bTellFront)
                m_out.NoteQueueFront(x, y);
            const std::size_t i = std::size_t(y) + std::size_t(x) * std::size_t(m_H);
            m_pReached[i] = 1;
            // The destination holds the region's level here: the seed kept its own, and every
            // pixel that joined was given the level of the pixel that let it in. So each
            // candidate is compared with the seed, not with the neighbour it touches. (The
            // source view sees the panes the output writes.)
            const int v = m_src.GetGray(x, y, m_nDstPane);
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

    // Whether the pixel at index j is free and within the threshold of level v.
    bool Joins(std::size_t j, int v) const
    {
        return !m_pReached[j] && std::abs(int(m_pSource[j] & 0xFF) - v) <= m_nThreshold;
    }

    // The region of the seed at index nSeed, found run by run down the columns: a run is
    // stretched up and down as far as it goes and painted, then the columns on either side
    // are searched beside it for the runs that touch it. Every pixel of the region is painted
    // once, the seed's own level included, so the copy of the source is not needed: a pixel no
    // earlier region took is a seed itself when the sweep comes to it.
    void FillFrom(std::size_t nSeed)
    {
        const std::size_t H = std::size_t(m_H);
        const int v = int(m_pSource[nSeed] & 0xFF);
        const COLORREF c = GrayColor(v);
        m_runs.clear();
        m_runs.push_back(nSeed);
        while (!m_runs.empty()) {
            const std::size_t i = m_runs.back();
            m_runs.pop_back();
            if (m_pReached[i])
                continue;
            const std::size_t x = i / H, nTop = x * H, nEnd = nTop + H;
            std::size_t nFirst = i, nLast = i;
            while (nFirst > nTop && Joins(nFirst - 1, v))
                --nFirst;
            while (nLast + 1 < nEnd && Joins(nLast + 1, v))
                ++nLast;
            const int y0 = int(nFirst - nTop), nRows = int(nLast - nFirst + 1);
            std::fill_n(m_pReached.get() + nFirst, nRows, static_cast<unsigned char>(1));
            std::fill_n(m_out.PaneColumn(m_nDstPane, int(x)) + y0, nRows, c);
            m_out.EchoColumn(m_nDstPane, int(x), y0, nRows);
            // One start for every run beside this one, in the columns to the left and right.
            if (x > 0)
                FindRunsBeside(nFirst - H, nLast - H, v);
            if (x + 1 < std::size_t(m_W))
                FindRunsBeside(nFirst + H, nLast + H, v);
        }
    }

    void FindRunsBeside(std::size_t nFirst, std::size_t nLast, int v)
    {
        bool bInRun = false;
        for (std::size_t j = nFirst; j <= nLast; ++j) {
            const bool bJoins = Joins(j, v);
            if (bJoins && !bInRun)
                m_runs.push_back(j);
            bInRun = bJoins;
        }
    }

    // Neighbour (p, q), at index j, joins the region of level v when it is free and close enough.
    void Visit(int p, int q, std::size_t j, int v)
    {
        unsigned char& bReached = m_pReached[j];
        if (!bReached && std::abs(int(m_pSource[j] & 0xFF) - v) <= m_nThreshold) {
            m_out.SetGray(m_nDstPane, p, q, v);
            bReached = 1;
            m_queue.Push(p, q);
        }
    }

    const CSourceView& m_src;
    CPaneOutput& m_out;
    const int m_nDstPane, m_nThreshold, m_W, m_H;
    const std::size_t m_nPixels;
    CByteBlock m_pReached;
    CPointQueue m_queue;
    std::vector<std::size_t> m_runs;  // the starts of runs still to stretch, for FillFrom
    const COLORREF* const m_pSource;
    const bool m_bTellFront;
};
} // namespace

void ops::RegionGrow(const CSourceView& src, CPaneOutput& out, int nDstPane, int nThreshold)
{
    if (src.Width() == 0 || src.Height() == 0)
        return;
    CRegionGrowth(src, out, nDstPane, nThreshold).Run();
}

// --- Explanation and table entry ---------------------------------------------------------------

namespace {
// Regions are grown as the operation grows them, seed after seed in the order of the sweep, and
// only until the pixel is reached: the regions whose seeds come after it are never walked.
void ExplainRegion(CExplainContext& e)
{
    const int W = e.Width(), H = e.Height();
    const int T = e.IntArg(1);
    const std::size_t nPixels = std::size_t(W) * std::size_t(H);
    const std::size_t nTarget = std::size_t(e.Y()) + std::size_t(e.X()) * std::size_t(H);
    const COLORREF* pSource = e.Source().Column(0);
    const auto level = [pSource](std::size_t i) { return int(pSource[i] & 0xFF); };
    std::vector<unsigned char> reached(nPixels, 0);
    // A region's pixels enter the queue once each; the queue starts over with every region, so
    // it grows only to the largest region walked.
    std::vector<std::uint32_t> queue;
    std::size_t nHead = 0, nSeed = 0, nParent = nPixels;
    int v = 0;
    bool bFound = false;
    while (!bFound) {
        if (nHead == queue.size()) {
            while (reached[nSeed])
                ++nSeed;  // the pixel itself is not reached yet, so this stops at it at the latest
            v = level(nSeed);
            if (nSeed == nTarget)
                break;
            nHead = 0;
            queue.clear();
            queue.push_back(std::uint32_t(nSeed));
        }
        const std::size_t i = queue[nHead++];
        reached[i] = 1;
        const int x = int(i / std::size_t(H)), y = int(i % std::size_t(H));
        const auto visit = [&](std::size_t j) {
            if (!bFound && !reached[j] && std::abs(level(j) - v) <= T) {
                reached[j] = 1;
                queue.push_back(std::uint32_t(j));
                if (j == nTarget) {
                    bFound = true;
                    nParent = i;
                }
            }
        };
        if (y > 0)
            visit(i - 1);
        if (x > 0)
            visit(i - std::size_t(H));
        if (y < H - 1)
            visit(i + 1);
        if (x < W - 1)
            visit(i + std::size_t(H));
    }

    const int x0 = std::max(e.X() - 1, 0), y0 = std::max(e.Y() - 1, 0);
    const int x1 = std::min(e.X() + 1, W - 1), y1 = std::min(e.Y() + 1, H - 1);
    e.SetGrid(x0, y0, x1 - x0 + 1, y1 - y0 + 1, e.X() - x0, e.Y() - y0);
    CExplainGrid& g = e.Grid();
    for (int c = 0; c < g.nCols; ++c)
        for (int r = 0; r < g.nRows; ++r)
            g.abUsed[std::size_t(r * g.nCols + c)] = x0 + c == e.X() || y0 + r == e.Y();
    const int L = level(nTarget);
    const int xSeed = int(nSeed / std::size_t(H)), ySeed = int(nSeed % std::size_t(H));
    if (!bFound) {
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "按列扫描（列从左到右，每列从上到下），(%1, %2) 是第一个还不属于任何区域的像素："
                                                    "它以自己的灰度 %3 开始一个新区域"))
                   .arg(e.X())
                   .arg(e.Y())
                   .arg(L));
    } else {
        const int xParent = int(nParent / std::size_t(H)), yParent = int(nParent % std::size_t(H));
        e.Explanation().aptSource = {QPoint(xSeed, ySeed), QPoint(xParent, yParent)};
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "所属区域的种子：(%1, %2)，灰度 %3（按列扫描时第一个还不属于任何区域的像素）"))
                   .arg(xSeed)
                   .arg(ySeed)
                   .arg(v));
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "由相邻的 (%1, %2) 引入区域：|%3 − %4| = %5 ≤ T = %6"))
                   .arg(xParent)
                   .arg(yParent)
                   .arg(L)
                   .arg(v)
                   .arg(std::abs(L - v))
                   .arg(T));
        e.Step(ExplainTr(QT_TRANSLATE_NOOP("Tavro", "区域中的每个像素都写成种子的灰度 %1")).arg(v));
    }
    e.Result(GrayColor(v), GrayResult(v));
}

// The value written comes from the pixel itself, or, while a replay follows the queue, from the
// queue's front (the replay outlines that instead). The reached marks take a byte a pixel; the
// queue holds one region's front and grows with it.
const COperationDesc kRegionGrow{
    EWorker::RegionGrow, "RegionGrow", {"pane", "T"},
    [](const CSourceView& src, CPaneOutput& out, const double* a) { ops::RegionGrow(src, out, int(a[0]), int(a[1])); },
    [](int x, int y, const double*) { return QRect(x, y, 1, 1); }, 1, ExplainRegion};
TAVRO_OPERATION(kRegionGrow);
} // namespace
