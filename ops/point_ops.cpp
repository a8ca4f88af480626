// Point operations: grey conversion, pseudo-colour and the threshold split. Each visits every
// pixel once, column by column, each column from the top.
#include "doc/image_document.h"

#include <array>
#include <cstdint>

namespace {
// Colour of level L on the blue - cyan - green - yellow - red scale. The falling components
// are 255 (64 - L) / 63 truncated toward zero, minus one, kept as a byte: exactly the ramp
// students compare against, including its uneven steps.
COLORREF PseudoColorOf(int L)
{
    if (L < 64)
        return RGB(0, 255 * L / 63, 255);
    if (L < 128)
        return RGB(0, 255, std::uint8_t(255 * (64 - L) / 63 - 1));
    if (L < 192)
        return RGB(255 * (L - 128) / 63, 255, 0);
    return RGB(255, std::uint8_t(255 * (192 - L) / 63 - 1), 0);
}

const std::array<COLORREF, 256>& PseudoColorTable()
{
    static const std::array<COLORREF, 256> s_table = [] {
        std::array<COLORREF, 256> table{};
        for (int L = 0; L < 256; ++L)
            table[L] = PseudoColorOf(L);
        return table;
    }();
    return s_table;
}
} // namespace

void CTavroDoc::ConvertToGray()
{
    const int W = SourceWidth(), H = SourceHeight();
    for (int x = 0; x < W; ++x) {
        COLORREF* pColumn = m_pPixels.get() + std::size_t(x) * std::size_t(H);
        for (int y = 0; y < H; ++y) {
            const int L = int(pColumn[y] & 0xFF);
            SetGray(0, x, y, L);
            pColumn[y] = COLORREF(L);
        }
    }
}

void CTavroDoc::PseudoColor(int nSrcPane, int nDstPane)
{
    const std::array<COLORREF, 256>& table = PseudoColorTable();
    const int W = SourceWidth(), H = SourceHeight();
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y)
            SetColor(nDstPane, x, y, table[GetGray(x, y, nSrcPane)]);
}

void CTavroDoc::ThresholdSplit(int nLightPane, int nDarkPane, int nThreshold)
{
    const int W = SourceWidth(), H = SourceHeight();
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < H; ++y) {
            const int L = GetGray(x, y, 0);
            SetGray(nLightPane, x, y, L >= nThreshold ? L : 0);
            SetGray(nDarkPane, x, y, L <= nThreshold ? L : 0);
        }
    }
}
