/*
 * Manages a column-major pixel block whose width and height are both zero whenever there is no
 * block. Create and CopyFrom get new blocks and install them through Attach; ToImage and CopyTo
 * turn a clipped part into image rows.
 */
#include "platform/pane_bitmap.h"

#include <algorithm>
#include <new>

bool CPaneBitmap::Create(int nWidth, int nHeight)
{
    // Freed before the new allocation, so that the old and new pixels never take up memory
    // together.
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
    // Both sides must agree, not just the pixel count: going from 3 x 4 to 4 x 3 allocates again.
    if (!HasBits() || m_nWidth != other.m_nWidth || m_nHeight != other.m_nHeight) {
        DeleteObject();
        const std::size_t n = std::size_t(other.m_nWidth) * std::size_t(other.m_nHeight);
        CPixelBlock p = AllocatePixels(n);
        if (!p)
            return false;
        Attach(std::move(p), other.m_nWidth, other.m_nHeight);
    }
    std::copy_n(other.m_pBits.get(), std::size_t(m_nWidth) * std::size_t(m_nHeight), m_pBits.get());
    return true;
}

void CPaneBitmap::Attach(CPixelBlock pBits, int nWidth, int nHeight)
{
    m_pBits = std::move(pBits);
    m_nWidth = m_pBits ? nWidth : 0;
    m_nHeight = m_pBits ? nHeight : 0;
}

void CPaneBitmap::DeleteObject()
{
    m_pBits.reset();
    m_nWidth = 0;
    m_nHeight = 0;
}

QImage CPaneBitmap::ToImage(const QRect& rcWanted) const
{
    const QRect rc = rcWanted & QRect(0, 0, m_nWidth, m_nHeight);
    if (!HasBits() || rc.isEmpty())
        return QImage();
    QImage img(rc.size(), QImage::Format_RGB32);
    // An image that could not be allocated is null, and CopyTo would write through its null bits.
    if (!img.isNull())
        CopyTo(img, QPoint(0, 0), rc);
    return img;
}

void CPaneBitmap::CopyTo(QImage& img, const QPoint& ptDst, const QRect& rcSrc) const
{
    const QRect rc = rcSrc & QRect(0, 0, m_nWidth, m_nHeight);
    if (!HasBits() || rc.isEmpty())
        return;
    auto* const pBits = reinterpret_cast<QRgb*>(img.bits());
    // The stride in pixels, as pDst steps by QRgb: 400 bytes a line make 100.
    const qsizetype nStride = img.bytesPerLine() / qsizetype(sizeof(QRgb));
    // Transpose in tiles, so that both the columns read and the rows written stay in cache.
    constexpr int kTile = 64;
    for (int ty = 0; ty < rc.height(); ty += kTile) {
        const int tyEnd = std::min(rc.height(), ty + kTile);
        for (int tx = 0; tx < rc.width(); tx += kTile) {
            const int txEnd = std::min(rc.width(), tx + kTile);
            for (int x = tx; x < txEnd; ++x) {
                const COLORREF* pColumn = Column(rc.left() + x) + rc.top();
                // Offset y is the same on both sides: with rc.top() 10, y = 64 reads bitmap row 74
                // and writes image row ptDst.y() + 64.
                QRgb* pDst = pBits + nStride * (ptDst.y() + ty) + (ptDst.x() + x);
                for (int y = ty; y < tyEnd; ++y, pDst += nStride)
                    *pDst = ColorRefToQRgb(pColumn[y]);
            }
        }
    }
}
