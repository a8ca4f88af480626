/*
 * Precomputes each channel's level table, then for 16-bit pixels a full colour table filled
 * through Color32, which reads those levels.
 */
#include "platform/bmp_channels.h"

#include <bit>

CBmpChannels::CBmpChannels(const std::array<std::uint32_t, 3>& masks, int nBitCount)
{
    for (int i = 0; i < 3; ++i) {
        CChannel& ch = m_aChannel[i];
        ch.nMask = masks[i];
        if (ch.nMask == 0)
            continue;
        // Mask 0x07E0 gives shift 5 and nMax 63; a zero mask would give shift 32, which is
        // undefined.
        ch.nShift = std::countr_zero(ch.nMask);
        const int nMax = int(ch.nMask >> ch.nShift);
        for (int v = 0; v <= nMax; ++v)
            ch.levels[v] = std::uint8_t(ScaleLevel(v, nMax));
    }
    if (nBitCount == 16) {
        m_lut16.resize(0x10000);
        for (std::uint32_t px = 0; px < 0x10000; ++px)
            m_lut16[px] = Color32(px);
    }
}
