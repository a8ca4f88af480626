// Turning a 16- or 32-bit pixel into a colour. Each channel (at most 8 bits wide) is scaled
// from its own width to 8 bits over the full range, so the largest value of a channel is 255
// whatever its width: a 5-bit 31 is 255, not 248. Whatever a pixel holds outside the red, green
// and blue masks (alpha, or the top byte of 32-bit pixels) is not shown.
#pragma once

#include "platform/colorref.h"

#include <array>
#include <cstdint>
#include <vector>

class CBmpChannels
{
public:
    // Masks in the order red, green, blue; each empty or one run of up to 8 bits.
    CBmpChannels(const std::array<std::uint32_t, 3>& masks, int nBitCount);

    COLORREF Color16(std::uint32_t nPixel) const { return m_lut16[nPixel & 0xFFFFu]; }
    COLORREF Color32(std::uint32_t nPixel) const
    {
        return RGB(m_aChannel[0].Level(nPixel), m_aChannel[1].Level(nPixel), m_aChannel[2].Level(nPixel));
    }

    // The 8-bit level of value v of a channel whose largest value is nMax (0 < nMax <= 255):
    // the level nearest to v * 255 / nMax, halves rounded up.
    static int ScaleLevel(int v, int nMax) { return (2 * v * 255 + nMax) / (2 * nMax); }

private:
    struct CChannel {
        std::uint32_t nMask = 0;
        int nShift = 0;
        std::array<std::uint8_t, 256> levels = {};  // by the channel's value; all 0 for no mask
        int Level(std::uint32_t nPixel) const { return levels[(nPixel & nMask) >> nShift]; }
    };
    std::array<CChannel, 3> m_aChannel;
    std::vector<COLORREF> m_lut16;  // every 16-bit pixel's colour
};
