/*
 * Manages one pane's column-major pixels: allocates, copies and shares them, and transposes parts
 * into row-major images. New blocks come in through Attach, which drops the previous one and keeps
 * the pointer and size in step. ShareBits moves the block to a shared owner, and MakeOwn copies it
 * out again before writing.
 */
#include "platform/pane_bitmap.h"

#include <algorithm>
#include <new>

bool CPaneBitmap::Create(int nWidth, int nHeight)
{
    DeleteObject();
    if (nWidth < 0 || nHeight < 0)
        return false;
    CPixelBlock p = AllocatePixels(std::size_t(nWidth) * std::size_t(nHeight));
    if (!p)
        return false;
    Attach(std::move(p), nWidth, nHeight);
    return true;
}

bool CPaneBitmap::CopyFrom(const CPaneBitmap& other)
{
    if (this == &other)
        return true;
    if (!other.HasBits()) {
        DeleteObject();
        return true;
    }
    // Shared pixels are never written over: the copy goes to a block of this bitmap's own.
    if (!m_pOwn || m_nWidth != other.m_nWidth || m_nHeight != other.m_nHeight) {
        // Lets go of the old block before allocating, so this bitmap does not hold two at once; a
        // failure therefore leaves it empty.
        DeleteObject();
        const std::size_t n = std::size_t(other.m_nWidth) * std::size_t(other.m_nHeight);
        CPixelBlock p = AllocatePixels(n);
        if (!p)
            return false;
        Attach(std::move(p), other.m_nWidth, other.m_nHeight);
    }
    std::copy_n(other.m_pBits, std::size_t(m_nWidth) * std::size_t(m_nHeight), m_pBits);
    return true;
}

void CPaneBitmap::Attach(CPixelBlock pBits, int nWidth, int nHeight)
{
    m_pShared.reset();
    m_pOwn = std::move(pBits);
    m_pBits = m_pOwn.get();
    // A null block gives an empty bitmap of size 0 x 0, whatever size was passed.
    m_nWidth = m_pBits ? nWidth : 0;
    m_nHeight = m_pBits ? nHeight : 0;
}

void CPaneBitmap::DeleteObject()
{
    m_pOwn.reset();
    m_pShared.reset();
    m_pBits = nullptr;
    m_nWidth = 0;
    m_nHeight = 0;
}

std::shared_ptr<COLORREF[]> CPaneBitmap::ShareBits()
{
    // Should the shared owner not be had, the block stays where it was.
    if (m_pOwn)
        m_pShared = std::move(m_pOwn);
    // m_pBits stays right, since only the ownership moved and not the pixels.
    return m_pShared;
}

bool CPaneBitmap::MakeOwn()
{
    if (!m_pShared)
        return true;
    CPixelBlock p = AllocatePixels(std::size_t(m_nWidth) * std::size_t(m_nHeight));
    if (!p)
        return false;
    // Has to come before Attach, which drops the shared block that m_pBits still points into.
    std::copy_n(m_pBits, std::size_t(m_nWidth) * std::size_t(m_nHeight), p.get());
    Attach(std::move(p), m_nWidth, m_nHeight);
    return true;
}

QImage CPaneBitmap::ToImage(const QRect& rcWanted) const
{
    const QRect rc = rcWanted & QRect(0, 0, m_nWidth, m_nHeight);
    if (!HasBits() || rc.isEmpty())
        return QImage();
    // When the image cannot be allocated it is null, and is returned so.
    QImage img(rc.size(), QImage::Format_RGB32);
    if (!img.isNull())
        CopyTo(img, QPoint(0, 0), rc);
    return img;
}

void CPaneBitmap::CopyTo(QImage& img, const QPoint& ptDst, const QRect& rcSrc) const
{
    // The corner left after clipping lands on ptDst: with a left edge of -5, column 0 goes to
    // ptDst.x().
    const QRect rc = rcSrc & QRect(0, 0, m_nWidth, m_nHeight);
    if (!HasBits() || rc.isEmpty())
        return;
    auto* const pBits = reinterpret_cast<QRgb*>(img.bits());
    // Counted in pixels, since rows may be longer than the visible width.
    const qsizetype nStride = img.bytesPerLine() / qsizetype(sizeof(QRgb));
    // Transpose in tiles, so that both the columns read and the rows written stay in cache.
    constexpr int kTile = 64;
    // A height of 100 gives tiles of rows 0 to 63 and 64 to 99.
    for (int ty = 0; ty < rc.height(); ty += kTile) {
        const int tyEnd = std::min(rc.height(), ty + kTile);
        for (int tx = 0; tx < rc.width(); tx += kTile) {
            const int txEnd = std::min(rc.width(), tx + kTile);
            for (int x = tx; x < txEnd; ++x) {
                const COLORREF* pColumn = Column(rc.left() + x) + rc.top();
                // Moving down a source column takes one step in memory, but a whole stride in the
                // image.
                QRgb* pDst = pBits + nStride * (ptDst.y() + ty) + (ptDst.x() + x);
                for (int y = ty; y < tyEnd; ++y, pDst += nStride)
                    *pDst = ColorRefToQRgb(pColumn[y]);
            }
        }
    }
}
