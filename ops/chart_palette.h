// The colours of every chart a worker draws into a pane (the histograms, the line counts):
// bars on a plain background.
#pragma once

#include "platform/colorref.h"

inline constexpr COLORREF kChartBackground = RGB(255, 255, 255);  // white
inline constexpr COLORREF kChartBar = RGB(0, 0, 255);             // blue
