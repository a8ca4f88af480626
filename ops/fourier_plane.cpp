// FFTW does the transforms. Its plans are made with FFTW_ESTIMATE: the planner picks its
// algorithm from the sizes alone, without timing trial runs, so the same picture gives the same
// bits on every run (a measured plan may differ from run to run, and so may its last bits).
// Buffers come from fftw_malloc, aligned the same way every time for the same reason.
#include "ops/fourier_plane.h"

#include <fftw3.h>

#include <mutex>
#include <new>

namespace {
// FFTW's planner keeps global state: making and destroying plans must not overlap, while
// running made plans on their own buffers may (reports and previews transform on threads).
std::mutex& PlannerMutex()
{
    static std::mutex mutex;
    return mutex;
}

// One plan made, run once and destroyed.
template <class MakePlan>
void RunOnce(MakePlan makePlan)
{
    fftw_plan plan;
    {
        std::lock_guard<std::mutex> lock(PlannerMutex());
        plan = makePlan();
    }
    if (!plan)
        throw std::bad_alloc();
    fftw_execute(plan);
    std::lock_guard<std::mutex> lock(PlannerMutex());
    fftw_destroy_plan(plan);
}
} // namespace

std::int64_t FourierPlaneBytes(int nWidth, int nHeight)
{
    return std::int64_t(nWidth) * 16 * (std::int64_t(nHeight) / 2 + 1);
}

CFourierPlane::~CFourierPlane()
{
    fftw_free(m_pData);
}

void CFourierPlane::Allocate(int nWidth, int nHeight)
{
    fftw_free(m_pData);
    m_pData = nullptr;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_pData = static_cast<double*>(fftw_malloc(sizeof(double) * std::size_t(nWidth) * RealStride()));
    if (!m_pData) {
        m_nWidth = m_nHeight = 0;
        throw std::bad_alloc();
    }
}

void CFourierPlane::TransformGrey(const COLORREF* pPixels, int nWidth, int nHeight)
{
    Allocate(nWidth, nHeight);
    for (int x = 0; x < m_nWidth; ++x) {
        const COLORREF* pSrc = pPixels + std::size_t(x) * std::size_t(m_nHeight);
        double* pDst = RealColumn(x);
        for (int y = 0; y < m_nHeight; ++y)
            pDst[y] = double(pSrc[y] & 0xFF);
    }
    Forward();
}

// The buffer is a W x H row-major array to FFTW, whose rows are our columns: the 2-D transform
// is the same in either reading, and FFTW halves the last dimension, here y.
void CFourierPlane::Forward()
{
    RunOnce([this] {
        return fftw_plan_dft_r2c_2d(m_nWidth, m_nHeight, m_pData, reinterpret_cast<fftw_complex*>(m_pData),
                                    FFTW_ESTIMATE);
    });
}

void CFourierPlane::Inverse()
{
    RunOnce([this] {
        return fftw_plan_dft_c2r_2d(m_nWidth, m_nHeight, reinterpret_cast<fftw_complex*>(m_pData), m_pData,
                                    FFTW_ESTIMATE);
    });
}
