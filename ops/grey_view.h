// What the plain operations read and write. A picture is column-major COLORREF, the entry of
// (x, y) at y + x * H, and an operation reads only its grey level, the red byte. A result goes
// into a pane through a CPaneColumns: the operation fills rows of a column and then says which
// rows are final, so a pane that is watched can show them at once.
#pragma once

#include "platform/colorref.h"

#include <cstddef>
#include <vector>

struct CGreyView {
    const COLORREF* pPixels = nullptr;
    int nWidth = 0;
    int nHeight = 0;

    const COLORREF* Column(int x) const { return pPixels + std::size_t(x) * std::size_t(nHeight); }
    int Level(int x, int y) const { return int(Column(x)[y] & 0xFF); }
    std::size_t PixelCount() const { return std::size_t(nWidth) * std::size_t(nHeight); }
};

class CPaneColumns
{
public:
    virtual ~CPaneColumns() = default;
    // Rows 0 .. H-1 of column x, to be written in place.
    virtual COLORREF* Column(int x) = 0;
    // Rows y0 .. y0 + n - 1 of column x now hold their result.
    virtual void Written(int x, int y0, int n) = 0;
};

// A pane in memory: W x H colours, column-major, with nothing to tell anyone.
class CPaneBuffer : public CPaneColumns
{
public:
    CPaneBuffer(int nWidth, int nHeight, COLORREF cFill)
        : m_nHeight(nHeight), m_colors(std::size_t(nWidth) * std::size_t(nHeight), cFill) {}
    COLORREF* Column(int x) override { return m_colors.data() + std::size_t(x) * std::size_t(m_nHeight); }
    void Written(int, int, int) override {}
    const std::vector<COLORREF>& Colors() const { return m_colors; }
    CGreyView View(int nWidth) const { return {m_colors.data(), nWidth, m_nHeight}; }

private:
    int m_nHeight;
    std::vector<COLORREF> m_colors;
};
