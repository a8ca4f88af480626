// Colours as the program stores them: 0x00BBGGRR, red in the low byte.
#pragma once

#include <cstdint>

using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int r, int g, int b)
{
    return COLORREF(r & 0xFF) | (COLORREF(g & 0xFF) << 8) | (COLORREF(b & 0xFF) << 16);
}
constexpr int GetRValue(COLORREF c) { return int(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return int((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return int((c >> 16) & 0xFF); }

// A grey write stores the level in all three components. The level is neither clamped nor
// masked, as callers always pass 0..255.
constexpr COLORREF GrayColor(int nLevel)
{
    return COLORREF(nLevel) | (COLORREF(nLevel) << 8) | (COLORREF(nLevel) << 16);
}

// Qt's 0xAARRGGBB (QRgb) from a COLORREF and back.
constexpr std::uint32_t ColorRefToQRgb(COLORREF c)
{
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr COLORREF QRgbToColorRef(std::uint32_t rgb)
{
    return ((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16);
}
