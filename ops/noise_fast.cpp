#include "ops/noise_fast.h"

#include "ops/noise.h"

#include <cmath>

#if defined(__FAST_MATH__)
#error "The noise must round every operation: build without -ffast-math."
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define TAVRO_NOISE_AVX512 1
// g++ 12 takes the intrinsics' "any value" placeholder operands for uninitialised variables.
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#endif

namespace {
constexpr std::uint64_t kIncrement = 0x9E3779B97F4A7C15ull;

void PlainSaltPepper(const COLORREF* pSrc, COLORREF* pDst, std::size_t n, std::uint64_t nState, std::uint64_t nBlack,
                     std::uint64_t nWhite)
{
    CSplitMix64 gen(nState);
    for (std::size_t p = 0; p < n; ++p) {
        // Without branches: which way a draw goes cannot be foreseen.
        const std::uint64_t m = gen.Next() >> 11;
        const COLORREF nWhiteMask = 0u - COLORREF(m < nWhite), nKeepMask = ~nWhiteMask;
        const COLORREF nBlackMask = 0u - COLORREF(m < nBlack);
        const COLORREF c = (GrayColor(int(pSrc[p] & 0xFF)) & nKeepMask) | (GrayColor(255) & nWhiteMask);
        pDst[p] = c & ~nBlackMask;
    }
}

std::size_t PlainGaussian(const COLORREF* pSrc, COLORREF* pDst, std::size_t n, std::uint64_t nState, double dSigma)
{
    CSplitMix64 gen(nState);
    for (std::size_t p = 0; p < n; ++p) {
        const double u1 = 1.0 - gen.Uniform();
        const double u2 = gen.Uniform();
        pDst[p] = GrayColor(GaussianLevel(int(pSrc[p] & 0xFF), dSigma, GaussianDeviate(u1, u2)));
    }
    return n;
}

#if defined(TAVRO_NOISE_AVX512)
#define TAVRO_AVX512 __attribute__((target("avx512f,avx512dq,avx512vl,fma")))

// The deviate, eight at a time, and how far it can be from the exact one.
//
// ln u1: u1 = m 2^e with m in [0.75, 1.5); c = j / 16 is m rounded to sixteenths (j = 12 .. 24)
// and r = m / c - 1 (|r| <= 1/24; r = m - 1 exactly when c = 1), so ln u1 = e ln 2 + ln c +
// ln(1 + r), the last by its series to r^7. What the series leaves out is below |r|^8 / 7.6:
// relative to ln u1 at most 3.8e-12 when c = 1 (|r| <= 1/32), 3.9e-11 when e = 0 and c < 1
// (|ln u1| >= ln(32/31)), 4.3e-12 when e < 0 (|ln u1| >= ln(4/3)). The table's values and the
// roundings add under 1e-15 relative. sqrt(-2 ln u1) (the IEEE square root) then has half that
// relative error, at most 1.6e-11 absolute in the second case (where sqrt(-2 ln u1) < 0.76) and
// 1.9e-11 otherwise (where it is at most sqrt(106 ln 2) < 8.6).
//
// cos(2 pi u2) = sin(2 pi a) with w = u2 - round(u2) and a = 1/4 - |w|, both exact (multiples of
// 2^-53 below 1), |a| <= 1/4; sin by its series to a^17 (Taylor coefficients rounded to
// doubles): the series leaves out under 4.5e-14, the roundings under 1e-15.
//
// Together |z - exact| <= 8.6 * 5e-14 + 1.9e-11 < 3e-11. The C library's z, from log and cos
// within an ulp or two, its argument 6.283185307179586 u2 rounded twice (under 1e-15 away) and
// three more roundings, is within 2e-14 of the exact value.
struct CAvx512Tables {
    __m512d aInvLow, aInvHigh, aLogLow, aLogHigh;
};

TAVRO_AVX512 CAvx512Tables MakeTables()
{
    // Entry j mod 16 for c = j / 16, j = 12 .. 24: 1 / c and ln c. For c = 1 (entry 0) both are
    // exact, so r and ln(1 + r) keep their full relative accuracy next to u1 = 1.
    alignas(64) double adInv[16] = {}, adLog[16] = {};
    for (int j = 12; j <= 24; ++j) {
        adInv[j & 15] = 16.0 / double(j);
        adLog[j & 15] = std::log(double(j) / 16.0);
    }
    return {_mm512_load_pd(adInv), _mm512_load_pd(adInv + 8), _mm512_load_pd(adLog), _mm512_load_pd(adLog + 8)};
}

TAVRO_AVX512 inline __m512d Splat(double d)
{
    return _mm512_set1_pd(d);
}

TAVRO_AVX512 inline __m512d FastDeviate8(__m512d u1, __m512d u2, const CAvx512Tables& t)
{
    constexpr int kNear = _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC;
    // ln u1.
    const __m512d m = _mm512_getmant_pd(u1, _MM_MANT_NORM_p75_1p5, _MM_MANT_SIGN_src);
    __m512d e = _mm512_getexp_pd(u1);
    e = _mm512_mask_add_pd(e, _mm512_cmp_pd_mask(m, Splat(1.0), _CMP_LT_OQ), e, Splat(1.0));
    const __m512i j = _mm512_cvt_roundpd_epi64(_mm512_mul_pd(m, Splat(16.0)), kNear);
    const __m512d dInv = _mm512_permutex2var_pd(t.aInvLow, j, t.aInvHigh);
    const __m512d dLogC = _mm512_permutex2var_pd(t.aLogLow, j, t.aLogHigh);
    const __m512d r = _mm512_fmsub_pd(m, dInv, Splat(1.0));
    __m512d q = _mm512_fmadd_pd(Splat(1.0 / 7.0), r, Splat(-1.0 / 6.0));
    q = _mm512_fmadd_pd(q, r, Splat(1.0 / 5.0));
    q = _mm512_fmadd_pd(q, r, Splat(-1.0 / 4.0));
    q = _mm512_fmadd_pd(q, r, Splat(1.0 / 3.0));
    q = _mm512_fmadd_pd(q, r, Splat(-1.0 / 2.0));
    const __m512d dLog1p = _mm512_fmadd_pd(q, _mm512_mul_pd(r, r), r);
    const __m512d dLn = _mm512_fmadd_pd(e, Splat(0x1.62e42fefa39efp-1), _mm512_add_pd(dLogC, dLog1p));
    const __m512d dRadius = _mm512_sqrt_pd(_mm512_mul_pd(dLn, Splat(-2.0)));
    // cos(2 pi u2).
    const __m512d w = _mm512_sub_pd(u2, _mm512_roundscale_pd(u2, kNear));
    const __m512d a = _mm512_sub_pd(Splat(0.25), _mm512_abs_pd(w));
    const __m512d a2 = _mm512_mul_pd(a, a);
    __m512d s = _mm512_fmadd_pd(Splat(0x1.aaec32af93359p-4), a2, Splat(-0x1.6fadb9f155744p-1));
    s = _mm512_fmadd_pd(s, a2, Splat(0x1.e8f434d018d63p+1));
    s = _mm512_fmadd_pd(s, a2, Splat(-0x1.e3074fde8871fp+3));
    s = _mm512_fmadd_pd(s, a2, Splat(0x1.50783487ee782p+5));
    s = _mm512_fmadd_pd(s, a2, Splat(-0x1.32d2cce62bd86p+6));
    s = _mm512_fmadd_pd(s, a2, Splat(0x1.466bc6775aae2p+6));
    s = _mm512_fmadd_pd(s, a2, Splat(-0x1.4abbce625be53p+5));
    s = _mm512_fmadd_pd(s, a2, Splat(0x1.921fb54442d18p+2));
    return _mm512_mul_pd(dRadius, _mm512_mul_pd(a, s));
}

TAVRO_AVX512 inline __m512i Mix8(__m512i s)
{
    __m512i z = _mm512_xor_si512(s, _mm512_srli_epi64(s, 30));
    z = _mm512_mullo_epi64(z, _mm512_set1_epi64(std::int64_t(0xBF58476D1CE4E5B9ull)));
    z = _mm512_xor_si512(z, _mm512_srli_epi64(z, 27));
    z = _mm512_mullo_epi64(z, _mm512_set1_epi64(std::int64_t(0x94D049BB133111EBull)));
    return _mm512_xor_si512(z, _mm512_srli_epi64(z, 31));
}

// u(): the top 53 bits times 2^-53, both steps exact.
TAVRO_AVX512 inline __m512d Uniform8(__m512i nOutput)
{
    return _mm512_mul_pd(_mm512_cvtepu64_pd(_mm512_srli_epi64(nOutput, 11)), Splat(0x1.0p-53));
}

// floor(g + sigma z + 0.5) in the order written, each step rounded on its own (never fused).
TAVRO_AVX512 inline __m512d Level8(__m512d g, __m512d dSigma, __m512d z)
{
    constexpr int kNear = _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC;
    const __m512d dSum = _mm512_add_round_pd(g, _mm512_mul_round_pd(dSigma, z, kNear), kNear);
    return _mm512_roundscale_pd(_mm512_add_round_pd(dSum, Splat(0.5), kNear), _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
}

// Eight pixels from p on (the lanes of kLanes), drawing from nFirst and the next states.
// Masked loads and stores are slow on some processors, so whole runs of eight go without.
template <bool bMasked>
TAVRO_AVX512 inline std::size_t Avx512Eight(const COLORREF* pSrc, COLORREF* pDst, __mmask8 kLanes, __m512i nFirst,
                                            double dSigma, double dMargin, const CAvx512Tables& tables)
{
    const __m512d u1 = _mm512_sub_pd(Splat(1.0), Uniform8(Mix8(nFirst)));
    const __m512d u2 = Uniform8(Mix8(_mm512_add_epi64(nFirst, _mm512_set1_epi64(std::int64_t(kIncrement)))));
    const __m512d z = FastDeviate8(u1, u2, tables);
    const __m256i nSource = bMasked ? _mm256_maskz_loadu_epi32(kLanes, pSrc) : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pSrc));
    const __m512d g = _mm512_cvtepi32_pd(_mm256_and_si256(nSource, _mm256_set1_epi32(0xFF)));
    const __m512d dLow = Level8(g, Splat(dSigma), _mm512_sub_pd(z, Splat(dMargin)));
    const __m512d dHigh = Level8(g, Splat(dSigma), _mm512_add_pd(z, Splat(dMargin)));
    const __mmask8 kDoubt = _mm512_mask_cmp_pd_mask(kLanes, dLow, dHigh, _CMP_NEQ_UQ);
    const __m512d v = _mm512_min_pd(_mm512_max_pd(dLow, Splat(0.0)), Splat(255.0));
    const __m256i nGrey = _mm256_mullo_epi32(_mm512_cvttpd_epi32(v), _mm256_set1_epi32(0x010101));
    if (bMasked)
        _mm256_mask_storeu_epi32(pDst, kLanes, nGrey);
    else
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pDst), nGrey);
    if (!kDoubt)
        return 0;
    alignas(64) double adU1[8], adU2[8];
    _mm512_store_pd(adU1, u1);
    _mm512_store_pd(adU2, u2);
    std::size_t nPlain = 0;
    for (int l = 0; l < 8; ++l) {
        if (kDoubt & (1u << l)) {
            pDst[l] = GrayColor(GaussianLevel(int(pSrc[l] & 0xFF), dSigma, GaussianDeviate(adU1[l], adU2[l])));
            ++nPlain;
        }
    }
    return nPlain;
}

TAVRO_AVX512 std::size_t Avx512Gaussian(const COLORREF* pSrc, COLORREF* pDst, std::size_t n, std::uint64_t nState,
                                   double dSigma, double dMargin)
{
    const CAvx512Tables tables = MakeTables();
    // Lane l of the first eight pixels draws from states nState + (2l + 1) inc and + (2l + 2) inc.
    alignas(64) std::uint64_t anStart[8];
    for (int l = 0; l < 8; ++l)
        anStart[l] = nState + std::uint64_t(2 * l + 1) * kIncrement;
    __m512i nFirst = _mm512_load_si512(anStart);
    const __m512i nStep = _mm512_set1_epi64(std::int64_t(16 * kIncrement));
    std::size_t nPlain = 0, p = 0;
    for (; p + 8 <= n; p += 8) {
        nPlain += Avx512Eight<false>(pSrc + p, pDst + p, 0xFF, nFirst, dSigma, dMargin, tables);
        nFirst = _mm512_add_epi64(nFirst, nStep);
    }
    if (p < n)
        nPlain += Avx512Eight<true>(pSrc + p, pDst + p, __mmask8((1u << (n - p)) - 1), nFirst, dSigma, dMargin, tables);
    return nPlain;
}

TAVRO_AVX512 void Avx512SaltPepper(const COLORREF* pSrc, COLORREF* pDst, std::size_t n, std::uint64_t nState,
                                   std::uint64_t nBlack, std::uint64_t nWhite)
{
    // Lane l of the first eight pixels draws from state nState + (l + 1) inc.
    alignas(64) std::uint64_t anStart[8];
    for (int l = 0; l < 8; ++l)
        anStart[l] = nState + std::uint64_t(l + 1) * kIncrement;
    __m512i nDraw = _mm512_load_si512(anStart);
    const __m512i nStep = _mm512_set1_epi64(std::int64_t(8 * kIncrement));
    const __m512i nBlackBound = _mm512_set1_epi64(std::int64_t(nBlack));
    const __m512i nWhiteBound = _mm512_set1_epi64(std::int64_t(nWhite));
    std::size_t p = 0;
    for (; p + 8 <= n; p += 8) {
        const __m512i m = _mm512_srli_epi64(Mix8(nDraw), 11);
        nDraw = _mm512_add_epi64(nDraw, nStep);
        const __mmask8 kWhite = _mm512_cmplt_epu64_mask(m, nWhiteBound);
        const __mmask8 kBlack = _mm512_cmplt_epu64_mask(m, nBlackBound);
        const __m256i nLevel = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(pSrc + p)),
                                                _mm256_set1_epi32(0xFF));
        __m256i c = _mm256_mullo_epi32(nLevel, _mm256_set1_epi32(0x010101));
        c = _mm256_mask_mov_epi32(c, kWhite, _mm256_set1_epi32(std::int32_t(GrayColor(255))));
        c = _mm256_maskz_mov_epi32(__mmask8(~kBlack), c);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pDst + p), c);
    }
    // The foot of the run, under eight pixels: the state before draw p + 1 is nState + p inc.
    PlainSaltPepper(pSrc + p, pDst + p, n - p, nState + std::uint64_t(p) * kIncrement, nBlack, nWhite);
}

TAVRO_AVX512 void Avx512Deviates(const double* pU1, const double* pU2, double* pZ, std::size_t n)
{
    const CAvx512Tables tables = MakeTables();
    for (std::size_t p = 0; p < n; p += 8) {
        const __mmask8 kLanes = n - p >= 8 ? __mmask8(0xFF) : __mmask8((1u << (n - p)) - 1);
        // Lanes past the end compute from u1 = 1, u2 = 0, which is harmless.
        const __m512d u1 = _mm512_mask_loadu_pd(Splat(1.0), kLanes, pU1 + p);
        const __m512d u2 = _mm512_maskz_loadu_pd(kLanes, pU2 + p);
        _mm512_mask_storeu_pd(pZ + p, kLanes, FastDeviate8(u1, u2, tables));
    }
}
#endif
} // namespace

bool NoisePathAvailable(ENoisePath path)
{
    switch (path) {
    case ENoisePath::Plain:
        return true;
    case ENoisePath::Avx512:
#if defined(TAVRO_NOISE_AVX512)
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
               __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("fma");
#else
        return false;
#endif
    }
    return false;
}

ENoisePath BestNoisePath()
{
    static const ENoisePath best = NoisePathAvailable(ENoisePath::Avx512) ? ENoisePath::Avx512 : ENoisePath::Plain;
    return best;
}

std::size_t GaussianNoiseRun(ENoisePath path, const COLORREF* pSrc, COLORREF* pDst, std::size_t n,
                             std::uint64_t nState, double dSigma, double dMargin)
{
#if defined(TAVRO_NOISE_AVX512)
    if (path == ENoisePath::Avx512 && NoisePathAvailable(path))
        return Avx512Gaussian(pSrc, pDst, n, nState, dSigma, dMargin);
#endif
    (void)path;
    (void)dMargin;
    return PlainGaussian(pSrc, pDst, n, nState, dSigma);
}

void SaltPepperRun(ENoisePath path, const COLORREF* pSrc, COLORREF* pDst, std::size_t n, std::uint64_t nState,
                   std::uint64_t nBlack, std::uint64_t nWhite)
{
#if defined(TAVRO_NOISE_AVX512)
    if (path == ENoisePath::Avx512 && NoisePathAvailable(path)) {
        Avx512SaltPepper(pSrc, pDst, n, nState, nBlack, nWhite);
        return;
    }
#endif
    (void)path;
    PlainSaltPepper(pSrc, pDst, n, nState, nBlack, nWhite);
}

void FastGaussianDeviates(const double* pU1, const double* pU2, double* pZ, std::size_t n)
{
#if defined(TAVRO_NOISE_AVX512)
    if (NoisePathAvailable(ENoisePath::Avx512)) {
        Avx512Deviates(pU1, pU2, pZ, n);
        return;
    }
#endif
    // No fast path here: the plain deviates, which are exact.
    for (std::size_t p = 0; p < n; ++p)
        pZ[p] = GaussianDeviate(pU1[p], pU2[p]);
}
