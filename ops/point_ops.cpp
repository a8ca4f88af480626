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

// Each worker produces a column at a time through plain pointers, which keeps the inner loops
// free of per-pixel calls, and echoes the column's writes in one go.

void CTavroDoc::ConvertToGray()
{
    const int W = SourceWidth(), H = SourceHeight();
    for (int x = 0; x < W; ++x) {
        COLORREF* pBuffer = m_pPixels.get() + std::size_t(x) * std::size_t(H);
        COLORREF* pPane = WriteColumn(0, x);
        for (int y = 0; y < H; ++y) {
            const COLORREF L = pBuffer[y] & 0xFF;
            pPane[y] = GrayColor(int(L));
            pBuffer[y] = L;
        }
        EchoColumnWrites(x, 0, H, {0});
    }
}

void CTavroDoc::PseudoColor(int nSrcPane, int nDstPane)
{
    const std::array<COLORREF, 256>& table = PseudoColorTable();
    const int W = SourceWidth(), H = SourceHeight();
    for (int x = 0; x < W; ++x) {
        const COLORREF* pSrc = ReadColumn(nSrcPane, x);
        COLORREF* pDst = WriteColumn(nDstPane, x);
        for (int y = 0; y < H; ++y)
            pDst[y] = table[pSrc[y] & 0xFF];
        EchoColumnWrites(x, 0, H, {nDstPane});
    }
}

void CTavroDoc::ThresholdSplit(int nLightPane, int nDarkPane, int nThreshold)
{
    const int W = SourceWidth(), H = SourceHeight();
    for (int x = 0; x < W; ++x) {
        const COLORREF* pSrc = ReadColumn(0, x);
        COLORREF* pLight = WriteColumn(nLightPane, x);
        COLORREF* pDark = WriteColumn(nDarkPane, x);
        for (int y = 0; y < H; ++y) {
            const int L = int(pSrc[y] & 0xFF);
            pLight[y] = GrayColor(L >= nThreshold ? L : 0);
            pDark[y] = GrayColor(L <= nThreshold ? L : 0);
        }
        EchoColumnWrites(x, 0, H, {nLightPane, nDarkPane});
    }
}
