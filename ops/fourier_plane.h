// A picture's grey levels and their discrete Fourier transform in one buffer, transformed in
// place with FFTW. A real picture's spectrum is conjugate-symmetric, F(W - u, H - v) = conj F(u, v),
// so only the coefficients v = 0 .. H/2 of every column u are kept: half the memory and half
// the work of a full complex transform, with the other half read off by symmetry.
//
// Layout, column by column as the panes: real column x holds g(x, 0 .. H - 1) followed by one
// or two doubles of padding; the same bytes hold the coefficient column u = x after Forward.
#pragma once

#include "platform/colorref.h"

#include <complex>
#include <cstddef>
#include <cstdint>

// Bytes one plane of a W x H picture costs: H/2 + 1 coefficients of 16 bytes a column, about 8
// bytes a pixel (16 for a picture one pixel high).
std::int64_t FourierPlaneBytes(int nWidth, int nHeight);

class CFourierPlane
{
public:
    CFourierPlane() = default;
    ~CFourierPlane();
    CFourierPlane(const CFourierPlane&) = delete;
    CFourierPlane& operator=(const CFourierPlane&) = delete;

    // Room for a W x H picture (W, H >= 1). Throws std::bad_alloc when the memory cannot be had,
    // as every other allocation of a command does.
    void Allocate(int nWidth, int nHeight);
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    // Coefficients kept per column: v = 0 .. H/2.
    int HalfHeight() const { return m_nHeight / 2 + 1; }

    // Room for a W x H picture, its grey levels (red bytes, pixel (x, y) at y + x*H) as the
    // real values, and Forward: the picture's spectrum.
    void TransformGrey(const COLORREF* pPixels, int nWidth, int nHeight);
    double* RealColumn(int x) { return m_pData + std::size_t(x) * RealStride(); }
    const double* RealColumn(int x) const { return m_pData + std::size_t(x) * RealStride(); }
    std::complex<double>* HalfColumn(int u)
    {
        return reinterpret_cast<std::complex<double>*>(m_pData) + std::size_t(u) * std::size_t(HalfHeight());
    }
    const std::complex<double>* HalfColumn(int u) const
    {
        return reinterpret_cast<const std::complex<double>*>(m_pData) + std::size_t(u) * std::size_t(HalfHeight());
    }

    // Real values to F(u, v) = sum over x, y of value(x, y) e^(-2 pi i (u x / W + v y / H)).
    void Forward();
    // Coefficients of a conjugate-symmetric spectrum G to the real values
    // sum over u, v of G(u, v) e^(+2 pi i (u x / W + v y / H)), not divided by W*H. The
    // imaginary parts of the coefficients that are their own mirror (v = 0 or H/2 with u = 0 or
    // W/2) only ever reach the imaginary part of that sum, so they are ignored.
    void Inverse();

    // F(u, v) for any u in 0 .. W - 1, v in 0 .. H - 1, after Forward: the kept coefficient or
    // the conjugate of its mirror.
    std::complex<double> Coefficient(int u, int v) const
    {
        if (v < HalfHeight())
            return HalfColumn(u)[v];
        return std::conj(HalfColumn(u == 0 ? 0 : m_nWidth - u)[m_nHeight - v]);
    }

private:
    std::size_t RealStride() const { return 2 * std::size_t(HalfHeight()); }

    int m_nWidth = 0;
    int m_nHeight = 0;
    double* m_pData = nullptr;
};
