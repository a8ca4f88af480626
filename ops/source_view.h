// What an operation reads: the picture's size, its colours column by column (the pixel
// buffer), and the result panes as they stand, for an operation that reads one a step before
// wrote (the chart or the pseudo-colour of pane 1). A plain view of someone else's data: it
// owns nothing, and reading through it costs what reading the arrays would.
#pragma once

#include "platform/colorref.h"
#include "platform/pane_bitmap.h"

#include <cstddef>

// A pane without a bitmap, in place of a null one, so that a per-pixel read or write asks one
// question (HasBits) instead of two. Never given bits.
inline CPaneBitmap* EmptyPaneBitmap()
{
    static CPaneBitmap s_empty;
    return &s_empty;
}

class CSourceView
{
public:
    CSourceView() = default;
    // pPixels: W x H colours, column-major (null for none: the view is then 0 x 0);
    // apPane[0..3]: the pane bitmaps (pane 0 is the loaded bitmap), any of them null.
    CSourceView(const COLORREF* pPixels, int nWidth, int nHeight, const CPaneBitmap* const* apPane)
        : m_pPixels(pPixels), m_nWidth(pPixels ? nWidth : 0), m_nHeight(pPixels ? nHeight : 0)
    {
        for (int n = 0; n < 4; ++n)
            m_apPane[n] = apPane && apPane[n] ? apPane[n] : EmptyPaneBitmap();
    }

    // The picture's size; 0 x 0 without a pixel buffer, so that an operation writes nothing.
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    // Column x of the pixel buffer: entry y is pixel (x, y).
    const COLORREF* Column(int x) const { return m_pPixels + std::size_t(x) * std::size_t(m_nHeight); }
    // Grey level (the red byte) of (x, y): pane 0 from the pixel buffer, the others from their
    // bitmaps (0 for a pane without one). Coordinates are the caller's to keep in range.
    int GetGray(int x, int y, int nPane) const
    {
        if (nPane == 0)
            return int(Column(x)[y] & 0xFF);
        if (unsigned(nPane) < 4u && m_apPane[nPane]->HasBits())
            return int(m_apPane[nPane]->GetPixel(x, y) & 0xFF);
        return 0;
    }
    // Pane nPane's bitmap (one without bits for none), null for a number outside 0..3.
    const CPaneBitmap* Pane(int nPane) const { return unsigned(nPane) < 4u ? m_apPane[nPane] : nullptr; }

private:
    const COLORREF* m_pPixels = nullptr;
    int m_nWidth = 0, m_nHeight = 0;
    const CPaneBitmap* m_apPane[4] = {EmptyPaneBitmap(), EmptyPaneBitmap(), EmptyPaneBitmap(), EmptyPaneBitmap()};
};
