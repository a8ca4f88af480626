// Where decoded rows go. BMP (and PNG) files store rows, the panes store columns (pixel (x, y) at
// y + x * H). Writing each row straight into the columns touches a new cache line for every
// pixel, so rows are gathered in a band of up to 1 MiB and written out as short column runs,
// which loads a large picture about twice as fast. Rows too wide for a band of two or more go
// straight into the columns.
#pragma once

#include "platform/bmp_format.h"

#include <cstddef>
#include <memory>

class CColumnSink
{
public:
    // pOut holds fmt's W x H pixels. With bClear, rows of a band that are never asked for are
    // written black (the caller has also filled pOut with black).
    CColumnSink(COLORREF* pOut, const CBmpFormat& fmt, bool bClear)
        : CColumnSink(pOut, fmt.nWidth, fmt.nHeight, fmt.bTopDown, bClear)
    {
    }
    // The same for any file of nWidth x nHeight pixels whose rows come top row first (bTopDown)
    // or bottom row first.
    CColumnSink(COLORREF* pOut, int nWidth, int nHeight, bool bTopDown, bool bClear);
    ~CColumnSink() = default;
    CColumnSink(const CColumnSink&) = delete;
    CColumnSink& operator=(const CColumnSink&) = delete;

    // Where stored row nRow (0 = the first row in the file) goes: its pixel x at
    // Row(nRow)[x * Step()]. Rows must be asked for in increasing order; a row asked for again
    // keeps what was written to it.
    COLORREF* Row(int nRow);
    std::size_t Step() const { return m_pBand ? 1 : m_nHeight; }
    // Writes out the band still held; call once after the last row.
    void Finish();

private:
    std::size_t PictureRow(int nRow) const { return std::size_t(m_bTopDown ? nRow : m_nHeight - 1 - nRow); }
    void WriteBand();

    COLORREF* const m_pOut;
    const std::size_t m_nWidth, m_nHeight;
    const bool m_bTopDown, m_bClear;
    int m_nBandRows = 0;
    std::unique_ptr<COLORREF[]> m_pBand;  // null: rows go straight into the columns
    int m_nFirst = 0;                     // stored row held in the band's first line
    bool m_bHolding = false;
};
