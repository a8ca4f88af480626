// The kernels are written once, as plain loops over a column, and compiled three times: for the
// processor every build runs on, and for AVX2 and AVX-512, each form entered only where the
// processor has it. A loop holds nothing but per-row steps in a fixed order, so the vectoriser
// only runs more rows side by side; each row's bytes are the same in every form. The one-pass
// median column and the stores that go straight to memory are written out for AVX2 and AVX-512
// by hand, with the same steps per row.
#include "ops/column_kernels.h"

#include <algorithm>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#define TAVRO_X86_PATHS 1
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
// GCC 12 takes the undefined lanes its own AVX-512 widening and broadcast intrinsics start from
// for values used before they are set (fixed in GCC 13).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#define TAVRO_TARGET_AVX2 __attribute__((target("avx2")))
#if defined(__clang__)
#define TAVRO_TARGET_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512dq")))
#else
// GCC keeps to 256-bit vectors in its own loops unless asked for the whole register.
#define TAVRO_TARGET_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512dq,prefer-vector-width=512")))
#endif
#else
#define TAVRO_X86_PATHS 0
#endif

#define TAVRO_KERNEL_BODY inline __attribute__((always_inline))

namespace {

using Level8 = std::uint8_t;

// By value and as plain comparisons: the vectoriser turns these into byte min and max.
TAVRO_KERNEL_BODY Level8 Min(Level8 a, Level8 b)
{
    return a < b ? a : b;
}

TAVRO_KERNEL_BODY Level8 Max(Level8 a, Level8 b)
{
    return a > b ? a : b;
}

TAVRO_KERNEL_BODY Level8 Median3(Level8 a, Level8 b, Level8 c)
{
    return Max(Min(a, b), Min(Max(a, b), c));
}

// The grey colour of a level: the same three bytes as GrayColor, as one multiplication the
// vectoriser takes.
TAVRO_KERNEL_BODY COLORREF GreyOf(std::uint32_t nLevel)
{
    return nLevel * 0x010101u;
}

TAVRO_KERNEL_BODY void LevelsBody(const COLORREF* __restrict p, int n, Level8* __restrict pLevel)
{
    for (int y = 0; y < n; ++y)
        pLevel[y] = Level8(p[y]);
}

TAVRO_KERNEL_BODY void SortTriplesBody(const Level8* __restrict pLevel, int n, Level8* __restrict pLo,
                                       Level8* __restrict pMid, Level8* __restrict pHi)
{
    for (int y = 0; y < n; ++y) {
        const Level8 a = pLevel[y], b = pLevel[y + 1], c = pLevel[y + 2];
        const Level8 t = Min(a, b), u = Max(a, b);
        const Level8 v = Max(t, c);
        pLo[y] = Min(t, c);
        pMid[y] = Min(u, v);
        pHi[y] = Max(u, v);
    }
}

TAVRO_KERNEL_BODY void MedianBody(const Level8* __restrict pLo0, const Level8* __restrict pMid0,
                                  const Level8* __restrict pHi0, const Level8* __restrict pLo1,
                                  const Level8* __restrict pMid1, const Level8* __restrict pHi1,
                                  const Level8* __restrict pLo2, const Level8* __restrict pMid2,
                                  const Level8* __restrict pHi2, int n, Level8* __restrict pOut)
{
    for (int y = 0; y < n; ++y) {
        const Level8 maxLo = Max(Max(pLo0[y], pLo1[y]), pLo2[y]);
        const Level8 minHi = Min(Min(pHi0[y], pHi1[y]), pHi2[y]);
        const Level8 medMid = Median3(pMid0[y], pMid1[y], pMid2[y]);
        pOut[y] = Median3(maxLo, medMid, minHi);
    }
}

// Every sum is at most 255 x kMaxWeightSum in magnitude, so 16 bits hold it exactly.
TAVRO_KERNEL_BODY void WholeWeightBody(const Level8* __restrict c0, const Level8* __restrict c1,
                                       const Level8* __restrict c2, int n, const std::int16_t* anWeight,
                                       int nShift, Level8* __restrict pOut)
{
    const std::int16_t w0 = anWeight[0], w1 = anWeight[1], w2 = anWeight[2];
    const std::int16_t w3 = anWeight[3], w4 = anWeight[4], w5 = anWeight[5];
    const std::int16_t w6 = anWeight[6], w7 = anWeight[7], w8 = anWeight[8];
    for (int y = 0; y < n; ++y) {
        const std::int16_t s = std::int16_t(
            std::int16_t(c0[y] * w0) + std::int16_t(c0[y + 1] * w3) + std::int16_t(c0[y + 2] * w6) +
            std::int16_t(c1[y] * w1) + std::int16_t(c1[y + 1] * w4) + std::int16_t(c1[y + 2] * w7) +
            std::int16_t(c2[y] * w2) + std::int16_t(c2[y + 1] * w5) + std::int16_t(c2[y + 2] * w8));
        const std::int16_t q = std::int16_t(s >> nShift);
        pOut[y] = Level8(q < 0 ? 0 : q > 255 ? 255 : q);
    }
}

TAVRO_KERNEL_BODY void GreyBody(const Level8* __restrict pLevel, int n, COLORREF* __restrict pOut)
{
    for (int y = 0; y < n; ++y)
        pOut[y] = GreyOf(pLevel[y]);
}

// One side of the threshold split. The bounds come cut to where the comparisons still mean what
// they did (see SplitColumn) and as grey colours, which order as their levels do.
TAVRO_KERNEL_BODY void LightBody(const COLORREF* __restrict p, int n, std::int32_t nFrom, COLORREF* __restrict pOut)
{
    for (int y = 0; y < n; ++y) {
        const std::int32_t g = std::int32_t(GreyOf(p[y] & 0xFFu));
        pOut[y] = COLORREF(g >= nFrom ? g : 0);
    }
}

TAVRO_KERNEL_BODY void DarkBody(const COLORREF* __restrict p, int n, std::int32_t nTo, COLORREF* __restrict pOut)
{
    for (int y = 0; y < n; ++y) {
        const std::int32_t g = std::int32_t(GreyOf(p[y] & 0xFFu));
        pOut[y] = COLORREF(g <= nTo ? g : 0);
    }
}

// Both sides in one pass, for two columns apart (a pane's columns and the scratch columns are
// either one column or apart).
TAVRO_KERNEL_BODY void SplitBody(const COLORREF* __restrict p, int n, std::int32_t nFrom, std::int32_t nTo,
                                 COLORREF* __restrict pLight, COLORREF* __restrict pDark)
{
    for (int y = 0; y < n; ++y) {
        const std::int32_t g = std::int32_t(GreyOf(p[y] & 0xFFu));
        pLight[y] = COLORREF(g >= nFrom ? g : 0);
        pDark[y] = COLORREF(g <= nTo ? g : 0);
    }
}

// One entry point per kernel and form.
#define TAVRO_KERNEL_FORMS(Suffix, Target)                                                                \
    Target void Levels##Suffix(const COLORREF* p, int n, Level8* pLevel) { LevelsBody(p, n, pLevel); }   \
    Target void SortTriples##Suffix(const Level8* pLevel, int n, Level8* pLo, Level8* pMid, Level8* pHi) \
    {                                                                                                     \
        SortTriplesBody(pLevel, n, pLo, pMid, pHi);                                                       \
    }                                                                                                     \
    Target void Median##Suffix(const kernels::CSortedTriples& a, const kernels::CSortedTriples& b,        \
                               const kernels::CSortedTriples& c, int n, Level8* pOut)                     \
    {                                                                                                     \
        MedianBody(a.pLo, a.pMid, a.pHi, b.pLo, b.pMid, b.pHi, c.pLo, c.pMid, c.pHi, n, pOut);            \
    }                                                                                                     \
    Target void WholeWeight##Suffix(const Level8* c0, const Level8* c1, const Level8* c2, int n,          \
                                    const std::int16_t* anWeight, int nShift, Level8* pOut)               \
    {                                                                                                     \
        WholeWeightBody(c0, c1, c2, n, anWeight, nShift, pOut);                                           \
    }                                                                                                     \
    Target void Grey##Suffix(const Level8* pLevel, int n, COLORREF* pOut) { GreyBody(pLevel, n, pOut); } \
    Target void Split##Suffix(const COLORREF* p, int n, std::int32_t nFrom, std::int32_t nTo,             \
                              COLORREF* pLight, COLORREF* pDark)                                          \
    {                                                                                                     \
        if (pLight != pDark) {                                                                            \
            SplitBody(p, n, nFrom, nTo, pLight, pDark);                                                   \
            return;                                                                                       \
        }                                                                                                 \
        LightBody(p, n, nFrom, pLight);                                                                   \
        DarkBody(p, n, nTo, pDark);                                                                       \
    }

// The median column as the separate kernels make it, for the plain form.
TAVRO_KERNEL_BODY void MedianColumnBody(const kernels::CSortedTriples& a, const kernels::CSortedTriples& b,
                                        const COLORREF* pNext, int n, const kernels::CSortedTriples& c,
                                        Level8* pScratch, COLORREF* pOut)
{
    Level8* pMedian = pScratch + n + 2;
    LevelsBody(pNext, n + 2, pScratch);
    SortTriplesBody(pScratch, n, c.pLo, c.pMid, c.pHi);
    MedianBody(a.pLo, a.pMid, a.pHi, b.pLo, b.pMid, b.pHi, c.pLo, c.pMid, c.pHi, n, pMedian);
    GreyBody(pMedian, n, pOut);
}

TAVRO_KERNEL_FORMS(Portable, )
#if TAVRO_X86_PATHS
TAVRO_KERNEL_FORMS(Avx2, TAVRO_TARGET_AVX2)
TAVRO_KERNEL_FORMS(Avx512, TAVRO_TARGET_AVX512)
#endif

#undef TAVRO_KERNEL_FORMS

#if TAVRO_X86_PATHS
// The streamed stores: whole aligned vectors go straight to memory; the rows before the first
// 64-byte line of the column and after its last whole vector go through the cache as above.
inline int RowsBeforeLine(const COLORREF* p)
{
    return int((64 - (reinterpret_cast<std::uintptr_t>(p) & 63)) & 63) / int(sizeof(COLORREF));
}

TAVRO_TARGET_AVX512 inline __m512i Load512(const void* p)
{
    return _mm512_loadu_si512(p);
}

TAVRO_TARGET_AVX2 inline __m256i Load256(const void* p)
{
    return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

TAVRO_TARGET_AVX2 inline void Store256(void* p, __m256i v)
{
    _mm256_storeu_si256(static_cast<__m256i*>(p), v);
}

// The grey colour of each colour's red byte in one byte shuffle: the byte copied into the green
// and blue places, the top byte cleared. A level widened to 32 bits is such a colour too.
inline __m128i GreyShuffle()
{
    return _mm_setr_epi8(0, 0, 0, -128, 4, 4, 4, -128, 8, 8, 8, -128, 12, 12, 12, -128);
}

TAVRO_TARGET_AVX512 inline __m512i GreyColours512(__m512i c)
{
    return _mm512_shuffle_epi8(c, _mm512_broadcast_i32x4(GreyShuffle()));
}

TAVRO_TARGET_AVX2 inline __m256i GreyColours256(__m256i c)
{
    return _mm256_shuffle_epi8(c, _mm256_broadcastsi128_si256(GreyShuffle()));
}

TAVRO_TARGET_AVX512 void GreyStreamAvx512(const Level8* pLevel, int n, COLORREF* pOut)
{
    int y = std::min(n, RowsBeforeLine(pOut));
    GreyBody(pLevel, y, pOut);
    for (; y + 16 <= n; y += 16) {
        const __m512i v = _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pLevel + y)));
        _mm512_stream_si512(reinterpret_cast<__m512i*>(pOut + y), GreyColours512(v));
    }
    GreyBody(pLevel + y, n - y, pOut + y);
    _mm_sfence();
}

TAVRO_TARGET_AVX2 void GreyStreamAvx2(const Level8* pLevel, int n, COLORREF* pOut)
{
    int y = std::min(n, RowsBeforeLine(pOut));
    GreyBody(pLevel, y, pOut);
    for (; y + 8 <= n; y += 8) {
        const __m256i v = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pLevel + y)));
        _mm256_stream_si256(reinterpret_cast<__m256i*>(pOut + y), GreyColours256(v));
    }
    GreyBody(pLevel + y, n - y, pOut + y);
    _mm_sfence();
}

template <bool kLight>
TAVRO_TARGET_AVX512 void SplitSideStreamAvx512(const COLORREF* p, int n, std::int32_t nBound, COLORREF* pOut)
{
    auto plain = [nBound](const COLORREF* pFrom, int nRows, COLORREF* pTo) {
        if constexpr (kLight)
            LightBody(pFrom, nRows, nBound, pTo);
        else
            DarkBody(pFrom, nRows, nBound, pTo);
    };
    int y = std::min(n, RowsBeforeLine(pOut));
    plain(p, y, pOut);
    const __m512i kBound = _mm512_set1_epi32(nBound);
    for (; y + 16 <= n; y += 16) {
        const __m512i g = GreyColours512(_mm512_loadu_si512(p + y));
        const __mmask16 m = kLight ? _mm512_cmpge_epi32_mask(g, kBound) : _mm512_cmple_epi32_mask(g, kBound);
        _mm512_stream_si512(reinterpret_cast<__m512i*>(pOut + y), _mm512_maskz_mov_epi32(m, g));
    }
    plain(p + y, n - y, pOut + y);
}

template <bool kLight>
TAVRO_TARGET_AVX2 void SplitSideStreamAvx2(const COLORREF* p, int n, std::int32_t nBound, COLORREF* pOut)
{
    auto plain = [nBound](const COLORREF* pFrom, int nRows, COLORREF* pTo) {
        if constexpr (kLight)
            LightBody(pFrom, nRows, nBound, pTo);
        else
            DarkBody(pFrom, nRows, nBound, pTo);
    };
    int y = std::min(n, RowsBeforeLine(pOut));
    plain(p, y, pOut);
    // g >= nBound as g > nBound - 1, g <= nBound as nBound + 1 > g: no bound is at an end of
    // the 32-bit range.
    const __m256i kBound = _mm256_set1_epi32(kLight ? nBound - 1 : nBound + 1);
    for (; y + 8 <= n; y += 8) {
        const __m256i g = GreyColours256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + y)));
        const __m256i m = kLight ? _mm256_cmpgt_epi32(g, kBound) : _mm256_cmpgt_epi32(kBound, g);
        _mm256_stream_si256(reinterpret_cast<__m256i*>(pOut + y), _mm256_and_si256(m, g));
    }
    plain(p + y, n - y, pOut + y);
}

// Rows of source read ahead of the median and the split: the reads then keep coming from
// memory while the stores go out.
constexpr int kReadAhead = 2048;

inline void PrefetchAt(const COLORREF* p, int nAhead)
{
    // As an address only: a prefetch never faults, even past the picture's end.
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(p) + std::uintptr_t(nAhead) * 4u));
}

// The median column in blocks of kBlock rows, each block's output on whole 64-byte lines: the
// rows before the first line and after the last whole block go through the plain steps. The
// levels of pNext are converted two blocks ahead of their use, so a block never reads bytes
// still on their way to the cache (a read across several such stores waits for all of them).
// Before the block at y, levels 0 .. y + 2 kBlock + 1 are there.
template <int kBlock, class FConvert, class FBlock>
TAVRO_KERNEL_BODY void MedianColumnBlocks(const kernels::CSortedTriples a, const kernels::CSortedTriples b,
                                          const COLORREF* p, int n, const kernels::CSortedTriples c,
                                          Level8* pLevel, COLORREF* pOut, FConvert fnConvert, FBlock fnBlock)
{
    Level8* pMedian = pLevel + n + 2;
    auto plainRows = [&](int y, int nRows) {
        SortTriplesBody(pLevel + y, nRows, c.pLo + y, c.pMid + y, c.pHi + y);
        MedianBody(a.pLo + y, a.pMid + y, a.pHi + y, b.pLo + y, b.pMid + y, b.pHi + y, c.pLo + y, c.pMid + y,
                   c.pHi + y, nRows, pMedian + y);
        GreyBody(pMedian + y, nRows, pOut + y);
    };
    const int y0 = std::min(n, RowsBeforeLine(pOut));
    LevelsBody(p, std::min(n + 2, y0 + 2 * kBlock + 2), pLevel);
    plainRows(0, y0);
    int y = y0;
    for (; y + kBlock <= n; y += kBlock) {
        const int yAhead = y + 2 * kBlock + 2;
        if (y + 3 * kBlock <= n)
            fnConvert(p + yAhead, pLevel + yAhead);
        else if (yAhead < n + 2)
            LevelsBody(p + yAhead, n + 2 - yAhead, pLevel + yAhead);
        for (int i = 0; i < kBlock; i += 16)
            PrefetchAt(p + y + i, kReadAhead);
        fnBlock(y);
    }
    plainRows(y, n - y);
}

// The triples by value: the byte stores cannot then be taken to change where they point.
TAVRO_TARGET_AVX512 void MedianColumnAvx512(const kernels::CSortedTriples a, const kernels::CSortedTriples b,
                                            const COLORREF* p, int n, const kernels::CSortedTriples c,
                                            Level8* pLevel, COLORREF* pOut, bool bStream)
{
    auto convert = [](const COLORREF* q, Level8* pTo) TAVRO_TARGET_AVX512 {
        for (int i = 0; i < 64; i += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pTo + i), _mm512_cvtepi32_epi8(_mm512_loadu_si512(q + i)));
    };
    auto block = [&](int y) TAVRO_TARGET_AVX512 {
        const __m512i l0 = Load512(pLevel + y), l1 = Load512(pLevel + y + 1), l2 = Load512(pLevel + y + 2);
        const __m512i t = _mm512_min_epu8(l0, l1), u = _mm512_max_epu8(l0, l1), v = _mm512_max_epu8(t, l2);
        const __m512i lo = _mm512_min_epu8(t, l2), mid = _mm512_min_epu8(u, v), hi = _mm512_max_epu8(u, v);
        _mm512_storeu_si512(c.pLo + y, lo);
        _mm512_storeu_si512(c.pMid + y, mid);
        _mm512_storeu_si512(c.pHi + y, hi);
        const __m512i maxLo = _mm512_max_epu8(_mm512_max_epu8(Load512(a.pLo + y), Load512(b.pLo + y)), lo);
        const __m512i minHi = _mm512_min_epu8(_mm512_min_epu8(Load512(a.pHi + y), Load512(b.pHi + y)), hi);
        const __m512i m0 = Load512(a.pMid + y), m1 = Load512(b.pMid + y);
        const __m512i medMid = _mm512_max_epu8(_mm512_min_epu8(m0, m1), _mm512_min_epu8(_mm512_max_epu8(m0, m1), mid));
        const __m512i m = _mm512_max_epu8(_mm512_min_epu8(maxLo, medMid),
                                          _mm512_min_epu8(_mm512_max_epu8(maxLo, medMid), minHi));
        const __m128i aq[4] = {_mm512_castsi512_si128(m), _mm512_extracti32x4_epi32(m, 1),
                               _mm512_extracti32x4_epi32(m, 2), _mm512_extracti32x4_epi32(m, 3)};
        for (int i = 0; i < 4; ++i) {
            const __m512i g = GreyColours512(_mm512_cvtepu8_epi32(aq[i]));
            __m512i* pTo = reinterpret_cast<__m512i*>(pOut + y + 16 * i);
            if (bStream)
                _mm512_stream_si512(pTo, g);
            else
                _mm512_storeu_si512(pTo, g);
        }
    };
    MedianColumnBlocks<64>(a, b, p, n, c, pLevel, pOut, convert, block);
    if (bStream)
        _mm_sfence();
}

// The triples by value: the byte stores cannot then be taken to change where they point.
TAVRO_TARGET_AVX2 void MedianColumnAvx2(const kernels::CSortedTriples a, const kernels::CSortedTriples b,
                                        const COLORREF* p, int n, const kernels::CSortedTriples c,
                                        Level8* pLevel, COLORREF* pOut, bool bStream)
{
    auto convert = [](const COLORREF* q, Level8* pTo) TAVRO_TARGET_AVX2 {
        const __m256i kLow = _mm256_set1_epi32(0xFF);
        auto colours = [&](int i) TAVRO_TARGET_AVX2 {
            return _mm256_and_si256(Load256(q + i), kLow);
        };
        // The packs work within each 128-bit half: the permutation puts the four-byte groups back
        // in row order.
        const __m256i w01 = _mm256_packus_epi32(colours(0), colours(8));
        const __m256i w23 = _mm256_packus_epi32(colours(16), colours(24));
        const __m256i bytes = _mm256_packus_epi16(w01, w23);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pTo),
                            _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7)));
    };
    auto block = [&](int y) TAVRO_TARGET_AVX2 {
        const __m256i l0 = Load256(pLevel + y), l1 = Load256(pLevel + y + 1), l2 = Load256(pLevel + y + 2);
        const __m256i t = _mm256_min_epu8(l0, l1), u = _mm256_max_epu8(l0, l1), v = _mm256_max_epu8(t, l2);
        const __m256i lo = _mm256_min_epu8(t, l2), mid = _mm256_min_epu8(u, v), hi = _mm256_max_epu8(u, v);
        Store256(c.pLo + y, lo);
        Store256(c.pMid + y, mid);
        Store256(c.pHi + y, hi);
        const __m256i maxLo = _mm256_max_epu8(_mm256_max_epu8(Load256(a.pLo + y), Load256(b.pLo + y)), lo);
        const __m256i minHi = _mm256_min_epu8(_mm256_min_epu8(Load256(a.pHi + y), Load256(b.pHi + y)), hi);
        const __m256i m0 = Load256(a.pMid + y), m1 = Load256(b.pMid + y);
        const __m256i medMid = _mm256_max_epu8(_mm256_min_epu8(m0, m1), _mm256_min_epu8(_mm256_max_epu8(m0, m1), mid));
        const __m256i m = _mm256_max_epu8(_mm256_min_epu8(maxLo, medMid),
                                          _mm256_min_epu8(_mm256_max_epu8(maxLo, medMid), minHi));
        const __m128i lowHalf = _mm256_castsi256_si128(m), highHalf = _mm256_extracti128_si256(m, 1);
        const __m128i aq[4] = {lowHalf, _mm_srli_si128(lowHalf, 8), highHalf, _mm_srli_si128(highHalf, 8)};
        for (int i = 0; i < 4; ++i) {
            const __m256i g = GreyColours256(_mm256_cvtepu8_epi32(aq[i]));
            __m256i* pTo = reinterpret_cast<__m256i*>(pOut + y + 8 * i);
            if (bStream)
                _mm256_stream_si256(pTo, g);
            else
                _mm256_storeu_si256(pTo, g);
        }
    };
    MedianColumnBlocks<32>(a, b, p, n, c, pLevel, pOut, convert, block);
    if (bStream)
        _mm_sfence();
}

// Both sides in one pass where the two columns sit alike on the 64-byte lines (and are not one
// pane); otherwise one side after the other.
TAVRO_TARGET_AVX512 void SplitStreamAvx512(const COLORREF* p, int n, std::int32_t nFrom, std::int32_t nTo,
                                           COLORREF* pLight, COLORREF* pDark)
{
    if (pLight == pDark || RowsBeforeLine(pLight) != RowsBeforeLine(pDark)) {
        SplitSideStreamAvx512<true>(p, n, nFrom, pLight);
        _mm_sfence();  // where both are one pane, the dark writes land after the light ones
        SplitSideStreamAvx512<false>(p, n, nTo, pDark);
        _mm_sfence();
        return;
    }
    int y = std::min(n, RowsBeforeLine(pLight));
    LightBody(p, y, nFrom, pLight);
    DarkBody(p, y, nTo, pDark);
    const __m512i kFrom = _mm512_set1_epi32(nFrom), kTo = _mm512_set1_epi32(nTo);
    for (; y + 16 <= n; y += 16) {
        PrefetchAt(p + y, kReadAhead);
        const __m512i g = GreyColours512(_mm512_loadu_si512(p + y));
        _mm512_stream_si512(reinterpret_cast<__m512i*>(pLight + y),
                            _mm512_maskz_mov_epi32(_mm512_cmpge_epi32_mask(g, kFrom), g));
        _mm512_stream_si512(reinterpret_cast<__m512i*>(pDark + y),
                            _mm512_maskz_mov_epi32(_mm512_cmple_epi32_mask(g, kTo), g));
    }
    LightBody(p + y, n - y, nFrom, pLight + y);
    DarkBody(p + y, n - y, nTo, pDark + y);
    _mm_sfence();
}

TAVRO_TARGET_AVX2 void SplitStreamAvx2(const COLORREF* p, int n, std::int32_t nFrom, std::int32_t nTo,
                                       COLORREF* pLight, COLORREF* pDark)
{
    if (pLight == pDark || RowsBeforeLine(pLight) != RowsBeforeLine(pDark)) {
        SplitSideStreamAvx2<true>(p, n, nFrom, pLight);
        _mm_sfence();  // where both are one pane, the dark writes land after the light ones
        SplitSideStreamAvx2<false>(p, n, nTo, pDark);
        _mm_sfence();
        return;
    }
    int y = std::min(n, RowsBeforeLine(pLight));
    LightBody(p, y, nFrom, pLight);
    DarkBody(p, y, nTo, pDark);
    // g >= nFrom as g > nFrom - 1, g <= nTo as nTo + 1 > g: neither bound is at an end of the
    // 32-bit range.
    const __m256i kAbove = _mm256_set1_epi32(nFrom - 1), kBelow = _mm256_set1_epi32(nTo + 1);
    for (; y + 8 <= n; y += 8) {
        if (y % 16 == 0)
            PrefetchAt(p + y, kReadAhead);
        const __m256i g = GreyColours256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + y)));
        _mm256_stream_si256(reinterpret_cast<__m256i*>(pLight + y), _mm256_and_si256(_mm256_cmpgt_epi32(g, kAbove), g));
        _mm256_stream_si256(reinterpret_cast<__m256i*>(pDark + y), _mm256_and_si256(_mm256_cmpgt_epi32(kBelow, g), g));
    }
    LightBody(p + y, n - y, nFrom, pLight + y);
    DarkBody(p + y, n - y, nTo, pDark + y);
    _mm_sfence();
}
#endif

// A form this processor does not run falls back to the plain one, so a caller never needs to ask.
kernels::EVectorPath Usable(kernels::EVectorPath path)
{
    return kernels::RunsHere(path) ? path : kernels::EVectorPath::Portable;
}

} // namespace

bool kernels::RunsHere(EVectorPath path)
{
#if TAVRO_X86_PATHS
    switch (path) {
    case EVectorPath::Portable:
        return true;
    case EVectorPath::Avx2:
        return __builtin_cpu_supports("avx2");
    case EVectorPath::Avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq");
    }
    return false;
#else
    return path == EVectorPath::Portable;
#endif
}

kernels::EVectorPath kernels::WidestVectorPath()
{
    static const EVectorPath s_path = RunsHere(EVectorPath::Avx512) ? EVectorPath::Avx512
                                      : RunsHere(EVectorPath::Avx2) ? EVectorPath::Avx2
                                                                    : EVectorPath::Portable;
    return s_path;
}

const char* kernels::VectorPathName(EVectorPath path)
{
    switch (path) {
    case EVectorPath::Portable:
        return "Portable";
    case EVectorPath::Avx2:
        return "Avx2";
    case EVectorPath::Avx512:
        return "Avx512";
    }
    return "?";
}

#if TAVRO_X86_PATHS
#define TAVRO_DISPATCH(Kernel, ...)                \
    switch (Usable(path)) {                        \
    case EVectorPath::Avx512:                      \
        return Kernel##Avx512(__VA_ARGS__);        \
    case EVectorPath::Avx2:                        \
        return Kernel##Avx2(__VA_ARGS__);          \
    case EVectorPath::Portable:                    \
        break;                                     \
    }                                              \
    return Kernel##Portable(__VA_ARGS__)
#else
#define TAVRO_DISPATCH(Kernel, ...) \
    (void)path;                     \
    return Kernel##Portable(__VA_ARGS__)
#endif

void kernels::LevelsOf(EVectorPath path, const COLORREF* p, int n, std::uint8_t* pLevel)
{
    TAVRO_DISPATCH(Levels, p, n, pLevel);
}

void kernels::SortTriples(EVectorPath path, const std::uint8_t* pLevel, int n, const CSortedTriples& t)
{
    TAVRO_DISPATCH(SortTriples, pLevel, n, t.pLo, t.pMid, t.pHi);
}

void kernels::MedianOfTriples(EVectorPath path, const CSortedTriples& a, const CSortedTriples& b,
                              const CSortedTriples& c, int n, std::uint8_t* pMedian)
{
    TAVRO_DISPATCH(Median, a, b, c, n, pMedian);
}

void kernels::MedianColumn(EVectorPath path, const CSortedTriples& a, const CSortedTriples& b, const COLORREF* pNext,
                           int n, const CSortedTriples& c, std::uint8_t* pScratch, COLORREF* pOut, bool bStream)
{
#if TAVRO_X86_PATHS
    if (Usable(path) == EVectorPath::Avx512)
        return MedianColumnAvx512(a, b, pNext, n, c, pScratch, pOut, bStream);
    if (Usable(path) == EVectorPath::Avx2)
        return MedianColumnAvx2(a, b, pNext, n, c, pScratch, pOut, bStream);
#endif
    (void)bStream;
    MedianColumnBody(a, b, pNext, n, c, pScratch, pOut);
}

void kernels::WholeWeightTemplate(EVectorPath path, const std::uint8_t* pCol0, const std::uint8_t* pCol1,
                                  const std::uint8_t* pCol2, int n, const std::int16_t* anWeight, int nShift,
                                  std::uint8_t* pLevel)
{
    TAVRO_DISPATCH(WholeWeight, pCol0, pCol1, pCol2, n, anWeight, nShift, pLevel);
}

void kernels::GreyColours(EVectorPath path, const std::uint8_t* pLevel, int n, COLORREF* pOut, bool bStream)
{
#if TAVRO_X86_PATHS
    if (bStream && Usable(path) == EVectorPath::Avx512)
        return GreyStreamAvx512(pLevel, n, pOut);
    if (bStream && Usable(path) == EVectorPath::Avx2)
        return GreyStreamAvx2(pLevel, n, pOut);
#endif
    TAVRO_DISPATCH(Grey, pLevel, n, pOut);
}

// A level is 0 .. 255, so "L >= T" for any T <= 0 holds as for T = 0 and for any T > 255 fails as
// for T = 256; "L <= T" likewise with -1 and 255. Cut so, the bounds are grey colours (or -1)
// well inside 32 bits.
void kernels::SplitColumn(EVectorPath path, const COLORREF* p, int n, int nThreshold, COLORREF* pLight,
                          COLORREF* pDark, bool bStream)
{
    const std::int32_t nFrom = std::int32_t(GreyOf(std::uint32_t(std::clamp(nThreshold, 0, 256))));
    const std::int32_t nTo = nThreshold < 0 ? -1 : std::int32_t(GreyOf(std::uint32_t(std::min(nThreshold, 255))));
#if TAVRO_X86_PATHS
    if (bStream && Usable(path) == EVectorPath::Avx512)
        return SplitStreamAvx512(p, n, nFrom, nTo, pLight, pDark);
    if (bStream && Usable(path) == EVectorPath::Avx2)
        return SplitStreamAvx2(p, n, nFrom, nTo, pLight, pDark);
#endif
    TAVRO_DISPATCH(Split, p, n, nFrom, nTo, pLight, pDark);
}
