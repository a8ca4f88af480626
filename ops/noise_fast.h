// The noises for a run of pixels, eight at a time where the processor has AVX-512, with the
// same bits as the plain way on every pixel.
//
// Salt and pepper needs only the generator's draws, which are whole numbers, so eight lanes give
// the plain way's results outright. For Gaussian noise the fast way computes
// z = sqrt(-2 ln u1) cos(2 pi u2) with polynomials of known error, and takes the level from it
// only when every deviate within a margin of it gives the same level; a pixel too close to a
// rounding boundary to tell is computed with log, cos and sqrt as the plain way does. The map
// from z to the level is monotone, so agreement at the two ends of the margin settles every
// deviate in between, the C library's among them.
#pragma once

#include "platform/colorref.h"

#include <cstddef>
#include <cstdint>

enum class ENoisePath {
    Plain,  // a pixel at a time (for Gaussian noise the C library on each): any processor
    Avx512, // eight pixels at a time (AVX-512 F, DQ and VL)
};

// Whether this processor (and this build) can take the path.
bool NoisePathAvailable(ENoisePath path);
// The fastest path this processor can take.
ENoisePath BestNoisePath();

// How far the fast deviate may be from the C library's. The fast deviate is within 3e-11 of the
// exact value and the C library's within 2e-14 (see noise_fast.cpp); the margin is over three
// hundred times their sum, so no level rests on a bound that is only just met, and it still
// sends under one pixel in a million the plain way at sigma = 30.
inline constexpr double kGaussDeviateMargin = 1e-8;

// The noisy levels of n pixels: pSrc's grey level (the red byte) plus dSigma z, rounded half up
// and clamped to 0 .. 255, written as grey colours to pDst. Pixel p takes the generator's draws
// 2p + 1 and 2p + 2 counted from the state nState (u1 = 1 - u() first, then u2 = u()). Pixels
// the margin dMargin leaves in doubt are computed the plain way. Returns how many pixels were
// computed the plain way (on the plain path: all).
std::size_t GaussianNoiseRun(ENoisePath path, const COLORREF* pSrc, COLORREF* pDst, std::size_t n,
                             std::uint64_t nState, double dSigma, double dMargin = kGaussDeviateMargin);

// The fast deviates of n pairs (u1 in (0, 1], u2 in [0, 1)), for checking their error against
// the C library's; needs the AVX-512 path.
void FastGaussianDeviates(const double* pU1, const double* pU2, double* pZ, std::size_t n);

// Salt and pepper for n pixels: pixel p takes the generator's draw p + 1 counted from nState;
// the draw's top 53 bits below nBlack make it black, else below nWhite white, else it keeps
// pSrc's grey level.
void SaltPepperRun(ENoisePath path, const COLORREF* pSrc, COLORREF* pDst, std::size_t n, std::uint64_t nState,
                   std::uint64_t nBlack, std::uint64_t nWhite);
