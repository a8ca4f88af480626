// One pane's picture: W x H colours, 8 bits a component, stored column by column (the entry of
// (x, y) is y + x*H) so that the operations, which sweep columns, write memory in order.
#pragma once

#include "platform/colorref.h"
#include "platform/pixel_block.h"

#include <QRect>
#include <QImage>

#include <cstddef>
#include <memory>
#include <utility>

class CPaneBitmap
{
public:
    CPaneBitmap() = default;
    CPaneBitmap(const CPaneBitmap&) = delete;
    CPaneBitmap& operator=(const CPaneBitmap&) = delete;

    // Makes a W x H bitmap filled with black (memory that comes black: nothing is written).
    // False (and no bitmap) when memory is short.
    bool Create(int nWidth, int nHeight);
    // Takes over a column-major array of nWidth * nHeight colours.
    void Attach(CPixelBlock pBits, int nWidth, int nHeight);
    // Makes this bitmap a copy of other (empty if other is), reusing its memory when the sizes
    // agree. False (and no bitmap) when memory is short.
    bool CopyFrom(const CPaneBitmap& other);
    // Frees the pixels; deleting an empty bitmap does nothing.
    void DeleteObject();
    void Swap(CPaneBitmap& other) noexcept
    {
        std::swap(m_pOwn, other.m_pOwn);
        std::swap(m_pShared, other.m_pShared);
        std::swap(m_pBits, other.m_pBits);
        std::swap(m_nWidth, other.m_nWidth);
        std::swap(m_nHeight, other.m_nHeight);
    }

    // The pixels as a block others may hold too: the bitmap keeps showing them, and whoever
    // writes them (or writes the bitmap) makes sure first that no one else would see it (see
    // MakeOwn). Null for a bitmap without bits; throws std::bad_alloc, with no effect, when
    // the block cannot be made shareable.
    std::shared_ptr<COLORREF[]> ShareBits();
    bool IsShared() const { return m_pShared != nullptr; }
    // Gives a bitmap that shares its pixels a copy of its own, so that it can be written
    // alone. False (and the bitmap unchanged) when memory is short.
    bool MakeOwn();

    bool HasBits() const { return m_pBits != nullptr; }
    // Whether the bitmap has pixels that only it holds, which it may write.
    bool HasOwnBits() const { return m_pOwn != nullptr; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    // Bits per pixel of a pane bitmap, as reported to the user.
    static constexpr int BitsPerPixel() { return 32; }

    COLORREF GetPixel(int x, int y) const { return m_pBits[Index(x, y)]; }
    void SetPixel(int x, int y, COLORREF c) { m_pBits[Index(x, y)] = c; }

    const COLORREF* Bits() const { return m_pBits; }
    COLORREF* Bits() { return m_pBits; }
    const COLORREF* Column(int x) const { return m_pBits + std::size_t(x) * std::size_t(m_nHeight); }
    COLORREF* Column(int x) { return m_pBits + std::size_t(x) * std::size_t(m_nHeight); }

    // The part rc (in pane coordinates, clipped to the bitmap) as a row-major RGB32 image.
    QImage ToImage(const QRect& rc) const;
    // Copies the part rcSrc (clipped to the bitmap) into the RGB32 image img at ptDst; the
    // caller makes sure it fits.
    void CopyTo(QImage& img, const QPoint& ptDst, const QRect& rcSrc) const;
    QImage ToImage() const { return ToImage(QRect(0, 0, m_nWidth, m_nHeight)); }

private:
    std::size_t Index(int x, int y) const
    {
        return std::size_t(y) + std::size_t(x) * std::size_t(m_nHeight);
    }

    // The pixels are in a block of the bitmap's own or in one it shares, never both; m_pBits
    // points at them.
    CPixelBlock m_pOwn;
    std::shared_ptr<COLORREF[]> m_pShared;
    COLORREF* m_pBits = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
