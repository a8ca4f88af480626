/*
 * Turns bands of pixels between row order and column order, converting between B G R bytes and
 * COLORREF values where the rows hold file bytes. The three public functions choose between a
 * portable double loop and an AVX2 version, according to the caller's code argument and a flag set
 * once during static initialisation. The AVX2 versions cover the largest area that is a multiple
 * of 8 in both directions by loading eight vectors, transposing them in registers and storing
 * eight. They hand the leftover rows and columns to the portable loops, so both routes must agree
 * on layout and strides.
 */
#include "platform/pixel_transpose.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Limited to GCC and Clang because the target attribute and the __builtin_cpu calls below are
// their extensions. The attribute lets single functions use AVX2 while the rest of the file is
// built for the ordinary x86-64 baseline.
#define TAVRO_TRANSPOSE_X86 1
#include <immintrin.h>
#endif

namespace {
// --- Portable code ------------------------------------------------------------------------------

inline COLORREF FromBgr(const std::uint8_t* p)
{
    // RGB takes red first while the bytes run blue first, hence the descending indices.
    return RGB(p[2], p[1], p[0]);
}

inline void ToBgr(COLORREF c, std::uint8_t* p)
{
    // Blue sits in bits 16 to 23 and red in the lowest byte: RGB(10, 20, 30) is 0x1E140A and is
    // written as 30, 20, 10. Each cast keeps the low 8 bits, and the top byte of the colour is
    // dropped.
    p[0] = static_cast<std::uint8_t>(c >> 16);
    p[1] = static_cast<std::uint8_t>(c >> 8);
    p[2] = static_cast<std::uint8_t>(c);
}

void BgrRowsToColumnsPortable(const std::uint8_t* pFirstRow, std::ptrdiff_t nRowStride, int nRows, int nWidth,
                              COLORREF* pColumns, std::size_t nColumnStride)
{
    // One whole column is filled per outer step, so writes are consecutive and reads jump by a
    // row. A width or row count of zero writes nothing.
    for (int x = 0; x < nWidth; ++x) {
        const std::uint8_t* pSrc = pFirstRow + 3 * std::ptrdiff_t(x);
        COLORREF* pDst = pColumns + std::size_t(x) * nColumnStride;
        for (int r = 0; r < nRows; ++r, pSrc += nRowStride)
            pDst[r] = FromBgr(pSrc);
    }
}

// Here nRowStride counts colours, whereas the B G R functions count it in bytes. Source and
// destination must not overlap, since pixels are written before later ones are read.
void RowsToColumnsPortable(const COLORREF* pFirstRow, std::ptrdiff_t nRowStride, int nRows, int nWidth,
                           COLORREF* pColumns, std::size_t nColumnStride)
{
    for (int x = 0; x < nWidth; ++x) {
        const COLORREF* pSrc = pFirstRow + x;
        COLORREF* pDst = pColumns + std::size_t(x) * nColumnStride;
        for (int r = 0; r < nRows; ++r, pSrc += nRowStride)
            pDst[r] = *pSrc;
    }
}

void ColumnsToBgrRowsPortable(const COLORREF* pColumns, std::size_t nColumnStride, int nRows, int nWidth,
                              std::uint8_t* pFirstRow, std::ptrdiff_t nRowStride)
{
    for (int x = 0; x < nWidth; ++x) {
        const COLORREF* pSrc = pColumns + std::size_t(x) * nColumnStride;
        std::uint8_t* pDst = pFirstRow + 3 * std::ptrdiff_t(x);
        for (int r = 0; r < nRows; ++r, pDst += nRowStride)
            ToBgr(pSrc[r], pDst);
    }
}

#ifdef TAVRO_TRANSPOSE_X86
// --- AVX2: blocks of 8 x 8 ----------------------------------------------------------------------

#define TAVRO_AVX2 __attribute__((target("avx2")))

// Rows v[0..7] of 8 pixels each become the block's columns: v[j] then holds pixel j of every row.
TAVRO_AVX2 inline void Transpose8x8(__m256i (&v)[8])
{
    // The unpack instructions work within each 128-bit half. With rows a to h, t0 holds a0 b0 a1
    // b1 | a4 b4 a5 b5, and t1 holds pixels 2, 3 | 6, 7 in the same way.
    const __m256i t0 = _mm256_unpacklo_epi32(v[0], v[1]), t1 = _mm256_unpackhi_epi32(v[0], v[1]);
    const __m256i t2 = _mm256_unpacklo_epi32(v[2], v[3]), t3 = _mm256_unpackhi_epi32(v[2], v[3]);
    const __m256i t4 = _mm256_unpacklo_epi32(v[4], v[5]), t5 = _mm256_unpackhi_epi32(v[4], v[5]);
    const __m256i t6 = _mm256_unpacklo_epi32(v[6], v[7]), t7 = _mm256_unpackhi_epi32(v[6], v[7]);
    // Joining pairs of rows gives four rows per half: u0 is a0 b0 c0 d0 | a4 b4 c4 d4, and u4 is
    // the same for rows e to h.
    const __m256i u0 = _mm256_unpacklo_epi64(t0, t2), u1 = _mm256_unpackhi_epi64(t0, t2);
    const __m256i u2 = _mm256_unpacklo_epi64(t1, t3), u3 = _mm256_unpackhi_epi64(t1, t3);
    const __m256i u4 = _mm256_unpacklo_epi64(t4, t6), u5 = _mm256_unpackhi_epi64(t4, t6);
    const __m256i u6 = _mm256_unpacklo_epi64(t5, t7), u7 = _mm256_unpackhi_epi64(t5, t7);
    // Selector 0x20 joins the two lower halves, so v[0] becomes a0 to h0; 0x31 below joins the
    // upper halves, so v[4] becomes a4 to h4.
    v[0] = _mm256_permute2x128_si256(u0, u4, 0x20);
    v[1] = _mm256_permute2x128_si256(u1, u5, 0x20);
    v[2] = _mm256_permute2x128_si256(u2, u6, 0x20);
    v[3] = _mm256_permute2x128_si256(u3, u7, 0x20);
    v[4] = _mm256_permute2x128_si256(u0, u4, 0x31);
    v[5] = _mm256_permute2x128_si256(u1, u5, 0x31);
    v[6] = _mm256_permute2x128_si256(u2, u6, 0x31);
    v[7] = _mm256_permute2x128_si256(u3, u7, 0x31);
}

// Eight B G R pixels (24 bytes at p, not one byte more) as eight colours. The upper half is
// loaded from p + 8, where pixel 4 starts at its byte 4.
TAVRO_AVX2 inline __m256i LoadBgr8(const std::uint8_t* p)
{
    // Indices count within each 128-bit half, and -1 writes a zero, which clears the top byte of
    // every colour. The second line starts at 6, 5, 4 because pixel 4 is bytes 12 to 14 of p, or 4
    // to 6 of the upper load.
    const __m256i kToColor = _mm256_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1,  //
                                              6, 5, 4, -1, 9, 8, 7, -1, 12, 11, 10, -1, 15, 14, 13, -1);
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
    return _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1), kToColor);
}

// Eight colours as 24 bytes B G R at p, not one byte more.
TAVRO_AVX2 inline void StoreBgr8(std::uint8_t* p, __m256i v)
{
    // Packs four colours into the first 12 bytes of each half, leaving 4 zero bytes at its end.
    const __m256i kToBgr = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1,  //
                                            2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    // Closes the gap between the halves: 32-bit words 0 to 2 and 4 to 6 hold the pixels and become
    // the first six words. The last two are filler that is not stored.
    const __m256i kPack = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
    const __m256i b = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(v, kToBgr), kPack);
    // 16 bytes and then 8 make exactly 24. A full 32-byte store would overwrite the next pixels or
    // run past the row's end.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(b));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 16), _mm256_extracti128_si256(b, 1));
}

TAVRO_AVX2 void BgrRowsToColumnsAvx2(const std::uint8_t* pFirstRow, std::ptrdiff_t nRowStride, int nRows,
                                     int nWidth, COLORREF* pColumns, std::size_t nColumnStride)
{
    // Rounds down to multiples of 8: a band 13 wide and 20 high gives 8 and 16. Either may be 0,
    // and the portable calls below then do all the work.
    const int nWidth8 = nWidth / 8 * 8, nRows8 = nRows / 8 * 8;
    for (int r0 = 0; r0 < nRows8; r0 += 8) {
        const std::uint8_t* pRow = pFirstRow + std::ptrdiff_t(r0) * nRowStride;
        COLORREF* pDst = pColumns + r0;
        for (int x0 = 0; x0 < nWidth8; x0 += 8) {
            __m256i v[8];
            for (int i = 0; i < 8; ++i)
                v[i] = LoadBgr8(pRow + std::ptrdiff_t(i) * nRowStride + 3 * std::ptrdiff_t(x0));
            Transpose8x8(v);
            // v[j] now holds eight successive rows of column x0 + j, which lie side by side in
            // memory, so one store writes them.
            for (int j = 0; j < 8; ++j)
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(pDst + std::size_t(x0 + j) * nColumnStride), v[j]);
        }
    }
    // The leftover rows go only as far as nWidth8, because the next call takes the remaining
    // columns at full height, corner included. For 13 x 20, this does rows 16 to 19 of columns 0
    // to 7, and the next does columns 8 to 12 of all 20 rows.
    if (nRows8 < nRows)
        BgrRowsToColumnsPortable(pFirstRow + std::ptrdiff_t(nRows8) * nRowStride, nRowStride, nRows - nRows8, nWidth8,
                                 pColumns + nRows8, nColumnStride);
    if (nWidth8 < nWidth)
        BgrRowsToColumnsPortable(pFirstRow + 3 * std::ptrdiff_t(nWidth8), nRowStride, nRows, nWidth - nWidth8,
                                 pColumns + std::size_t(nWidth8) * nColumnStride, nColumnStride);
}

TAVRO_AVX2 void RowsToColumnsAvx2(const COLORREF* pFirstRow, std::ptrdiff_t nRowStride, int nRows, int nWidth,
                                  COLORREF* pColumns, std::size_t nColumnStride)
{
    const int nWidth8 = nWidth / 8 * 8, nRows8 = nRows / 8 * 8;
    for (int r0 = 0; r0 < nRows8; r0 += 8) {
        const COLORREF* pRow = pFirstRow + std::ptrdiff_t(r0) * nRowStride;
        COLORREF* pDst = pColumns + r0;
        for (int x0 = 0; x0 < nWidth8; x0 += 8) {
            __m256i v[8];
            for (int i = 0; i < 8; ++i)
                v[i] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pRow + std::ptrdiff_t(i) * nRowStride + x0));
            Transpose8x8(v);
            for (int j = 0; j < 8; ++j)
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(pDst + std::size_t(x0 + j) * nColumnStride), v[j]);
        }
    }
    if (nRows8 < nRows)
        RowsToColumnsPortable(pFirstRow + std::ptrdiff_t(nRows8) * nRowStride, nRowStride, nRows - nRows8, nWidth8,
                              pColumns + nRows8, nColumnStride);
    if (nWidth8 < nWidth)
        RowsToColumnsPortable(pFirstRow + nWidth8, nRowStride, nRows, nWidth - nWidth8,
                              pColumns + std::size_t(nWidth8) * nColumnStride, nColumnStride);
}

TAVRO_AVX2 void ColumnsToBgrRowsAvx2(const COLORREF* pColumns, std::size_t nColumnStride, int nRows, int nWidth,
                                     std::uint8_t* pFirstRow, std::ptrdiff_t nRowStride)
{
    const int nWidth8 = nWidth / 8 * 8, nRows8 = nRows / 8 * 8;
    // Blocks run down eight columns before moving right, so the reads from each column are
    // consecutive.
    for (int x0 = 0; x0 < nWidth8; x0 += 8) {
        const COLORREF* pSrc = pColumns + std::size_t(x0) * nColumnStride;
        std::uint8_t* pDst = pFirstRow + 3 * std::ptrdiff_t(x0);
        for (int r0 = 0; r0 < nRows8; r0 += 8) {
            __m256i v[8];
            for (int j = 0; j < 8; ++j)
                v[j] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pSrc + std::size_t(j) * nColumnStride + r0));
            // The same transpose serves the way back: v[j] goes in as column j and v[i] comes out
            // as row i.
            Transpose8x8(v);
            for (int i = 0; i < 8; ++i)
                StoreBgr8(pDst + std::ptrdiff_t(r0 + i) * nRowStride, v[i]);
        }
    }
    if (nRows8 < nRows)
        ColumnsToBgrRowsPortable(pColumns + nRows8, nColumnStride, nRows - nRows8, nWidth8,
                                 pFirstRow + std::ptrdiff_t(nRows8) * nRowStride, nRowStride);
    if (nWidth8 < nWidth)
        ColumnsToBgrRowsPortable(pColumns + std::size_t(nWidth8) * nColumnStride, nColumnStride, nRows,
                                 nWidth - nWidth8, pFirstRow + 3 * std::ptrdiff_t(nWidth8), nRowStride);
}

// Asked before main() may run, so the processor's description is read here first.
const bool g_bAvx2 = [] {
    __builtin_cpu_init();
    // A call made from another file's static initialiser may come before this has run. The flag is
    // then still zero and the portable code is used, with the same result.
    return __builtin_cpu_supports("avx2") != 0;
}();
#else
constexpr bool g_bAvx2 = false;
#endif
} // namespace

void BgrRowsToColumns(const std::uint8_t* pFirstRow, std::ptrdiff_t nRowStride, int nRows, int nWidth,
                      COLORREF* pColumns, std::size_t nColumnStride, ETransposeCode code)
{
#ifdef TAVRO_TRANSPOSE_X86
    // The flag must be tested even for Best, as AVX2 instructions fault on a processor that lacks
    // them.
    if (code == ETransposeCode::Best && g_bAvx2)
        return BgrRowsToColumnsAvx2(pFirstRow, nRowStride, nRows, nWidth, pColumns, nColumnStride);
#endif
    BgrRowsToColumnsPortable(pFirstRow, nRowStride, nRows, nWidth, pColumns, nColumnStride);
}

void RowsToColumns(const COLORREF* pFirstRow, std::ptrdiff_t nRowStride, int nRows, int nWidth, COLORREF* pColumns,
                   std::size_t nColumnStride, ETransposeCode code)
{
#ifdef TAVRO_TRANSPOSE_X86
    if (code == ETransposeCode::Best && g_bAvx2)
        return RowsToColumnsAvx2(pFirstRow, nRowStride, nRows, nWidth, pColumns, nColumnStride);
#endif
    RowsToColumnsPortable(pFirstRow, nRowStride, nRows, nWidth, pColumns, nColumnStride);
}

void ColumnsToBgrRows(const COLORREF* pColumns, std::size_t nColumnStride, int nRows, int nWidth,
                      std::uint8_t* pFirstRow, std::ptrdiff_t nRowStride, ETransposeCode code)
{
#ifdef TAVRO_TRANSPOSE_X86
    if (code == ETransposeCode::Best && g_bAvx2)
        return ColumnsToBgrRowsAvx2(pColumns, nColumnStride, nRows, nWidth, pFirstRow, nRowStride);
#endif
    ColumnsToBgrRowsPortable(pColumns, nColumnStride, nRows, nWidth, pFirstRow, nRowStride);
}

bool TransposeUsesVectors()
{
    // Speaks for Best only; a call with Portable runs the plain loops even when this is true.
    return g_bAvx2;
}
