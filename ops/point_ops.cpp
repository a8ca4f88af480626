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
        COLORREF* pSource = WritableSourceColumn(x);
        COLORREF* pShown = PaneColumn(0, x);
        for (int y = 0; y < H; ++y) {
            const COLORREF L = pSource[y] & 0xFF;
            pShown[y] = GrayColor(int(L));
            pSource[y] = L;
        }
        EchoColumn(0, x, 0, H);
    }
}

void CTavroDoc::PseudoColor(int nSrcPane, int nDstPane)
{
    const std::array<COLORREF, 256>& table = PseudoColorTable();
    const int W = SourceWidth(), H = SourceHeight();
    for (int x = 0; x < W; ++x) {
        COLORREF* pDst = PaneColumn(nDstPane, x);
        if (nSrcPane == 0) {
            const COLORREF* pSrc = SourceColumn(x);
            for (int y = 0; y < H; ++y)
                pDst[y] = table[pSrc[y] & 0xFF];
        } else {
            for (int y = 0; y < H; ++y)
                pDst[y] = table[GetGray(x, y, nSrcPane)];
        }
        EchoColumn(nDstPane, x, 0, H);
    }
}

void CTavroDoc::ThresholdSplit(int nLightPane, int nDarkPane, int nThreshold)
{
    const int W = SourceWidth(), H = SourceHeight();
    for (int x = 0; x < W; ++x) {
        const COLORREF* pSrc = SourceColumn(x);
        COLORREF* pLight = PaneColumn(nLightPane, x);
        COLORREF* pDark = PaneColumn(nDarkPane, x);
        for (int y = 0; y < H; ++y) {
            const int L = int(pSrc[y] & 0xFF);
            pLight[y] = GrayColor(L >= nThreshold ? L : 0);
            pDark[y] = GrayColor(L <= nThreshold ? L : 0);
        }
        EchoColumn(nLightPane, x, 0, H);
        EchoColumn(nDarkPane, x, 0, H);
    }
}
