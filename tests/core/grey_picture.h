// Small grey pictures for the plain operations, written row by row as one reads them, and the
// panes those operations fill read back the same way.
#pragma once

#include "ops/grey_view.h"

#include <string>
#include <vector>

using CLevelRows = std::vector<std::vector<int>>;

// A colour no operation writes: whatever still holds it was left alone.
inline constexpr COLORREF kUntouched = RGB(1, 2, 3);
// How the level tables below show a pixel that was left alone.
inline constexpr int kLeft = -1;

// A picture of the given grey levels (levels[y][x]), stored column by column.
class CGreyPicture
{
public:
    explicit CGreyPicture(const CLevelRows& rows)
        : m_nHeight(int(rows.size())), m_nWidth(rows.empty() ? 0 : int(rows[0].size()))
    {
        for (int x = 0; x < m_nWidth; ++x)
            for (int y = 0; y < m_nHeight; ++y)
                m_pixels.push_back(GrayColor(rows[y][x]));
    }
    CGreyPicture(int nWidth, int nHeight, int nLevel)
        : CGreyPicture(CLevelRows(nHeight, std::vector<int>(nWidth, nLevel))) {}
    CGreyView View() const { return {m_pixels.data(), m_nWidth, m_nHeight}; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    CPaneBuffer NewPane() const { return CPaneBuffer(m_nWidth, m_nHeight, kUntouched); }

private:
    int m_nHeight, m_nWidth;
    std::vector<COLORREF> m_pixels;
};

// A pane's grey levels row by row; kLeft where it still holds kUntouched. A pixel that is
// neither grey nor untouched shows as -2, so no grey table can match it by accident.
inline CLevelRows LevelRows(const CPaneBuffer& pane, int nWidth, int nHeight)
{
    CLevelRows rows(nHeight, std::vector<int>(nWidth));
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
            const COLORREF c = pane.Colors()[std::size_t(y) + std::size_t(x) * nHeight];
            rows[y][x] = c == kUntouched ? kLeft : c == GrayColor(GetRValue(c)) ? GetRValue(c) : -2;
        }
    return rows;
}

// A chart pane row by row: '.' white, 'b' blue, 'r' red, '?' anything else.
inline std::vector<std::string> ChartRows(const CPaneBuffer& pane, int nWidth, int nHeight)
{
    std::vector<std::string> rows(nHeight, std::string(nWidth, '?'));
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
            const COLORREF c = pane.Colors()[std::size_t(y) + std::size_t(x) * nHeight];
            rows[y][x] = c == RGB(255, 255, 255) ? '.' : c == RGB(0, 0, 255) ? 'b' : c == RGB(255, 0, 0) ? 'r' : '?';
        }
    return rows;
}
