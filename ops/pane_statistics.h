// The numbers a student compares panes by: the grey levels' range, mean, standard deviation,
// how many distinct levels occur, their histogram, and the peak signal-to-noise ratio of one
// pane against another. A grey level is the red component, as every operation reads it.
#pragma once

#include "platform/pane_bitmap.h"

#include <array>
#include <cstdint>

struct CPaneStatistics {
    std::int64_t nPixels = 0;
    int nMin = 0, nMax = 0;
    double dMean = 0;
    double dStdDev = 0;  // of the whole pane (divided by the number of pixels)
    int nLevels = 0;     // distinct levels that occur
    std::array<std::int64_t, 256> anCount{};
};

// The statistics of every pixel of bmp; all zero for a bitmap without pixels.
CPaneStatistics ComputePaneStatistics(const CPaneBitmap& bmp);

// 10 log10(255² / MSE) in decibels, the mean squared difference of the grey levels of two
// bitmaps of one size; +infinity when they are the same, NaN when the sizes differ or either
// has no pixels.
double GreyPsnr(const CPaneBitmap& a, const CPaneBitmap& b);
