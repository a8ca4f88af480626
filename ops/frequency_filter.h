// Filtering in the frequency domain: the picture's spectrum times a gain that depends only on
// the distance D(u, v) of the frequency from zero, transformed back. Low-pass gains keep the
// slow changes, high-pass gains (1 minus the low-pass one) keep the edges and fine texture.
#pragma once

#include "ops/fourier_plane.h"
#include "platform/colorref.h"

#include <cstdint>

enum class EFrequencyFilter : unsigned char { Ideal, Butterworth, Gaussian };

// D(u, v) = sqrt(du^2 + dv^2) with du = min(u, W - u), dv = min(v, H - v): frequencies beyond the
// middle are the negative ones, so the distance is to the nearest copy of zero.
int FrequencyOffset(int u, int nSize);
double FrequencyDistance(int u, int v, int nWidth, int nHeight);

// The gain at distance D (given as du and dv): low-pass ideal 1 for D <= D0 else 0, Butterworth
// 1 / (1 + (D / D0)^(2n)), Gaussian exp(-D^2 / (2 D0^2)); high-pass 1 minus that.
double FilterGain(EFrequencyFilter filter, bool bHighPass, int du, int dv, double dD0, int n);

// A low-pass result r rounds to the nearest level; a high-pass one is centred on 128, since it
// swings around 0.
int FilteredLevel(double r, bool bHighPass);

class CFrequencyFilter
{
public:
    // Bytes the computation holds for a W x H picture: the spectrum and one filtered plane.
    static std::int64_t ScratchBytes(int nWidth, int nHeight);

    // The spectrum of a W x H picture stored column by column (grey level = red byte); W, H >= 1.
    void Transform(const COLORREF* pPixels, int nWidth, int nHeight);
    // r = Re(inverse transform of F * gain) / (W * H), into Result.
    void Apply(EFrequencyFilter filter, bool bHighPass, double dD0, int n);
    double Result(int x, int y) const { return m_result.RealColumn(x)[y]; }
    // Column x of the pane the last Apply made, H grey colours.
    void ResultColumn(int x, COLORREF* pOut) const;

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bHighPass = false;
    CFourierPlane m_spectrum;
    CFourierPlane m_result;
};
