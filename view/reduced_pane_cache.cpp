/*
 * Paints panes at a reduced zoom from cached images, one per pane, in which each pixel averages
 * the box of pane pixels it covers. Draw and Reduced both go through Prepare, which keeps or
 * restarts a pane's copy, then ColumnsFor, which turns the wanted area into a column range, then
 * BuildColumns, which fills the columns still missing. Prepare compares the bitmap's pointer, the
 * sizes and the zoom but not the pixels, so Invalidate must be called once pixels have changed.
 */
#include "view/reduced_pane_cache.h"

#include "doc/image_document.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace {
// A colour's three components spread over 21-bit lanes of one 64-bit word, so that a box's
// sum takes one addition a pixel: 1/32 adds 1024 pixels of at most 255 (261120 < 2^21).
inline std::uint64_t Spread(COLORREF c)
{
    const std::uint64_t v = c;
    // Red stays at bit 0, green moves from bit 8 to 21, blue from bit 16 to 42.
    return (v & 0xFF) | ((v & 0xFF00) << 13) | ((v & 0xFF0000) << 26);
}
constexpr std::uint64_t kLane = (std::uint64_t(1) << 21) - 1;

// Half the weight is added first, so the division rounds to nearest: a sum of 5 over weight 2
// gives (5 + 1) / 2 = 3.
inline QRgb Average(std::uint64_t sum, std::uint64_t nWeight)
{
    const std::uint64_t nHalf = nWeight / 2;
    const int r = int(((sum & kLane) + nHalf) / nWeight);
    const int g = int((((sum >> 21) & kLane) + nHalf) / nWeight);
    const int b = int((((sum >> 42) & kLane) + nHalf) / nWeight);
    return qRgb(r, g, b);
}

// How the content pixels of one axis of a pane take in the pane's pixels: content index c
// (from the pane's first content pixel) averages pane pixels with weights in units of 1/n of
// a pixel, its box [s d, (s + 1) d) against pixel g's [g n, (g + 1) n), clipped to the pane.
struct CTap {
    int nSrc, nWeight;
};

// sContent counts from the grid's start, the returned nSrc from the pane's. At zoom 2/3, content
// index 1 has the box [3, 6): pixel 1 covers [2, 4) and gets weight 1, pixel 2 covers [4, 6) and
// gets 2. Clipping keeps a neighbouring pane's pixels out, so at a pane's edge the weights may add
// up to less than d.
std::vector<CTap> TapsOf(const CZoom& zoom, int sContent, int gOrigin, int nLength)
{
    const std::int64_t n = zoom.nNum, d = zoom.nDen;
    const std::int64_t nBoxStart = std::int64_t(sContent) * d, nBoxEnd = nBoxStart + d;
    std::vector<CTap> taps;
    const std::int64_t gFirst = std::max<std::int64_t>(gOrigin, nBoxStart / n);
    const std::int64_t gLast = std::min<std::int64_t>(gOrigin + nLength - 1, (nBoxEnd + n - 1) / n - 1);
    for (std::int64_t g = gFirst; g <= gLast; ++g) {
        const std::int64_t nOverlap = std::min(nBoxEnd, (g + 1) * n) - std::max(nBoxStart, g * n);
        if (nOverlap > 0)
            taps.push_back({int(g - gOrigin), int(nOverlap)});
    }
    return taps;
}
} // namespace

CReducedPaneCache::CPaneCopy* CReducedPaneCache::Prepare(const CTavroDoc& doc, int nPane, const CZoom& zoom)
{
    // The unsigned cast rejects negative pane numbers with the same comparison.
    if (unsigned(nPane) >= 4u)
        return nullptr;
    const CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
    CPaneCopy& copy = m_aCopy[nPane];
    if (!pBmp || !pBmp->HasBits()) {
        copy = CPaneCopy();
        return nullptr;
    }
    const int W = doc.PaneWidth(), H = doc.PaneHeight();
    if (copy.pBitmap == pBmp && copy.zoom.nNum == zoom.nNum && copy.zoom.nDen == zoom.nDen && copy.nWidth == W &&
        copy.nHeight == H && !copy.img.isNull())
        return &copy;
    copy = CPaneCopy();
    copy.zoom = zoom;
    copy.pBitmap = pBmp;
    copy.nWidth = W;
    copy.nHeight = H;
    const QRect rcPane(doc.PaneOriginX(nPane), doc.PaneOriginY(nPane), std::min(W, pBmp->Width()),
                       std::min(H, pBmp->Height()));
    copy.rcContent = CViewTransform(zoom, QPoint()).PlaceOf(rcPane);
    if (copy.rcContent.isEmpty())
        return nullptr;
    copy.img = QImage(copy.rcContent.size(), QImage::Format_RGB32);
    // This flag tells lack of memory apart from a pane with nothing to show, since both return
    // null. The null image also makes the next call try again.
    if (copy.img.isNull()) {
        m_bShortOfMemory = true;
        return nullptr;
    }
    // The new image's pixels are undefined until built; abBuilt records which columns may be read.
    copy.abBuilt.assign(std::size_t(copy.rcContent.width()), false);
    return &copy;
}

// c0 and c1 are inclusive and count from the copy's left edge. The wanted rows matter just for the
// empty test, because columns are built at full height.
bool CReducedPaneCache::ColumnsFor(const CPaneCopy& copy, const QRect& rcWanted, int& c0, int& c1)
{
    const QRect rc = rcWanted & copy.rcContent;
    if (rc.isEmpty())
        return false;
    c0 = rc.left() - copy.rcContent.left();
    c1 = rc.right() - copy.rcContent.left();
    return true;
}

void CReducedPaneCache::BuildColumns(CPaneCopy& copy, int nPane, int c0, int c1)
{
    const CPaneBitmap& bmp = *copy.pBitmap;
    const int W = copy.rcContent.isEmpty() ? 0 : std::min(copy.nWidth, bmp.Width());
    const int H = std::min(copy.nHeight, bmp.Height());
    const int xOrigin = (nPane % 2) * copy.nWidth, yOrigin = (nPane / 2) * copy.nHeight;
    const int nRows = copy.rcContent.height();

    // The rows once for all columns: each pane row adds to at most two content rows.
    std::vector<int> anRow0(std::size_t(H), -1), anWeight0(std::size_t(H), 0);
    // Two slots are enough while the zoom is at most 1, as a pixel n wide cannot touch three boxes
    // of width d >= n. At 2/3, pixel 1 covers [2, 4) and is split between rows 0 and 1, weight 1
    // each.
    std::vector<int> anRow1(std::size_t(H), -1), anWeight1(std::size_t(H), 0);
    std::vector<std::uint64_t> anRowWeight(std::size_t(nRows), 0);
    for (int r = 0; r < nRows; ++r) {
        for (const CTap& tap : TapsOf(copy.zoom, copy.rcContent.top() + r, yOrigin, H)) {
            const std::size_t y = std::size_t(tap.nSrc);
            if (anRow0[y] < 0) {
                anRow0[y] = r;
                anWeight0[y] = tap.nWeight;
            } else {
                anRow1[y] = r;
                anWeight1[y] = tap.nWeight;
            }
            anRowWeight[std::size_t(r)] += std::uint64_t(tap.nWeight);
        }
    }
    // Whole pixels (1/d): each content row is one run of d pane rows, all of weight 1.
    const bool bWholeRows = copy.zoom.nNum == 1;

    std::vector<std::uint64_t> anSum(static_cast<std::size_t>(nRows));
    // bits() detaches the image if a copy of it is held elsewhere, so it is called before the
    // writing starts.
    uchar* const pBits = copy.img.bits();
    const qsizetype nStride = copy.img.bytesPerLine();
    for (int c = c0; c <= c1; ++c) {
        if (copy.abBuilt[std::size_t(c)])
            continue;
        std::fill(anSum.begin(), anSum.end(), 0);
        std::uint64_t nColumnWeight = 0;
        for (const CTap& tap : TapsOf(copy.zoom, copy.rcContent.left() + c, xOrigin, W)) {
            nColumnWeight += std::uint64_t(tap.nWeight);
            const COLORREF* pColumn = bmp.Column(tap.nSrc);
            const std::uint64_t nWx = std::uint64_t(tap.nWeight);
            // Every weight is 1 here, so runs are summed without multiplying; a run with row -1
            // belongs to no content row and is dropped.
            if (bWholeRows) {
                for (int y = 0; y < H;) {
                    const int r = anRow0[std::size_t(y)];
                    int yEnd = y + 1;
                    while (yEnd < H && anRow0[std::size_t(yEnd)] == r)
                        ++yEnd;
                    std::uint64_t nRun = 0;
                    for (int i = y; i < yEnd; ++i)
                        nRun += Spread(pColumn[i]);
                    if (r >= 0)
                        anSum[std::size_t(r)] += nRun;
                    y = yEnd;
                }
            } else {
                for (int y = 0; y < H; ++y) {
                    // Multiplying the packed word scales all three lanes at once. A full box
                    // weighs d * d, so 255 * d * d must stay below 2^21 or a lane carries into the
                    // next.
                    const std::uint64_t v = Spread(pColumn[y]) * nWx;
                    if (anRow0[std::size_t(y)] >= 0)
                        anSum[std::size_t(anRow0[std::size_t(y)])] += v * std::uint64_t(anWeight0[std::size_t(y)]);
                    if (anRow1[std::size_t(y)] >= 0)
                        anSum[std::size_t(anRow1[std::size_t(y)])] += v * std::uint64_t(anWeight1[std::size_t(y)]);
                }
            }
        }
        for (int r = 0; r < nRows; ++r) {
            // Dividing by the weight actually gathered keeps clipped edge pixels from turning
            // dark. A full box at 2/3 has 3 * 3 = 9.
            const std::uint64_t nWeight = nColumnWeight * anRowWeight[std::size_t(r)];
            auto* pDst = reinterpret_cast<QRgb*>(pBits + nStride * r) + c;
            *pDst = nWeight ? Average(anSum[std::size_t(r)], nWeight) : QRgb(0xFF000000);
        }
        copy.abBuilt[std::size_t(c)] = true;
    }
}

// Only the columns under rcView are sure to be filled in the returned image, whose pixel (0, 0) is
// the top-left of rcContent. The reference is to the cache's own image, which a later Prepare or
// Invalidate may replace.
const QImage& CReducedPaneCache::Reduced(const CTavroDoc& doc, int nPane, const CViewTransform& xf,
                                         const QRect& rcView)
{
    static const QImage s_none;
    CPaneCopy* pCopy = Prepare(doc, nPane, xf.Zoom());
    if (!pCopy)
        return s_none;
    int c0 = 0, c1 = -1;
    if (ColumnsFor(*pCopy, rcView.translated(xf.Scroll()), c0, c1))
        BuildColumns(*pCopy, nPane, c0, c1);
    return pCopy->img;
}

// Returns false, with nothing painted, when a needed column is missing and bMayBuild is off; the
// caller can then repeat the call with building allowed.
bool CReducedPaneCache::Draw(QPainter& painter, const CTavroDoc& doc, int nPane, const CViewTransform& xf,
                             const QRect& rcView, bool bMayBuild)
{
    CPaneCopy* pCopy = Prepare(doc, nPane, xf.Zoom());
    if (!pCopy)
        return true;  // nothing to draw
    const QRect rcWanted = rcView.translated(xf.Scroll()) & pCopy->rcContent;
    int c0 = 0, c1 = -1;
    if (!ColumnsFor(*pCopy, rcWanted, c0, c1))
        return true;
    if (bMayBuild) {
        BuildColumns(*pCopy, nPane, c0, c1);
    } else if (std::find(pCopy->abBuilt.begin() + c0, pCopy->abBuilt.begin() + c1 + 1, false) !=
               pCopy->abBuilt.begin() + c1 + 1) {
        return false;
    }
    // With scroll 100 and the copy starting at content column 80, view column 0 is content column
    // 100 and comes from image column 20.
    painter.drawImage(rcWanted.topLeft() - xf.Scroll(), pCopy->img,
                      rcWanted.translated(-pCopy->rcContent.topLeft()));
    return true;
}

void CReducedPaneCache::Invalidate()
{
    for (CPaneCopy& copy : m_aCopy)
        copy = CPaneCopy();
    m_bShortOfMemory = false;
}

// Leaves the memory flag as it is, since it may stem from another pane.
void CReducedPaneCache::Invalidate(int nPane)
{
    if (unsigned(nPane) < 4u)
        m_aCopy[nPane] = CPaneCopy();
}
