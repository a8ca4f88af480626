// Rows to columns and back: the vector code and the portable code must put every pixel where
// the plain index arithmetic says, on blocks that do not divide into 8 x 8, with rows stored
// either way up, and must leave every byte around the pixels (row padding, the rest of a
// column) as it was.
#include "platform/pixel_transpose.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {
struct CTransposeCase {
    int nWidth, nRows;
    bool bRowsUpward;  // the band's rows stored last row first (a negative row stride)
    ETransposeCode code;
};

std::string CaseName(const ::testing::TestParamInfo<CTransposeCase>& info)
{
    const CTransposeCase& c = info.param;
    return std::to_string(c.nWidth) + "x" + std::to_string(c.nRows) + (c.bRowsUpward ? "_upward" : "_downward") +
           (c.code == ETransposeCode::Best ? "_best" : "_portable");
}

std::vector<CTransposeCase> AllCases()
{
    std::vector<CTransposeCase> cases;
    const int kSizes[][2] = {{1, 1}, {7, 9}, {8, 8}, {9, 17}, {16, 8}, {24, 3}, {33, 15}, {40, 32}};
    for (const auto& size : kSizes)
        for (const bool bUpward : {false, true})
            for (const ETransposeCode code : {ETransposeCode::Best, ETransposeCode::Portable})
                cases.push_back({size[0], size[1], bUpward, code});
    return cases;
}

// Bytes that differ from their neighbours and from one run to the next place.
std::uint8_t Noise(std::size_t i)
{
    return std::uint8_t((i * 2654435761u) >> 13);
}

// Padding and gaps: what the transposes must not write.
constexpr std::uint8_t kUntouched = 0xA5;
constexpr COLORREF kUntouchedColor = 0xA5A5A5A5u;

class PixelTranspose : public ::testing::TestWithParam<CTransposeCase>
{
protected:
    // Rows of the band with 5 bytes of padding each, columns 3 entries longer than the band, so
    // that a write past a row or a column lands on a byte the test watches.
    const CTransposeCase& c = GetParam();
    const std::ptrdiff_t nRowBytes = 3 * std::ptrdiff_t(c.nWidth) + 5;
    const std::size_t nColumnStride = std::size_t(c.nRows) + 3;

    // The memory row r of the band starts at, within a buffer of nRows rows.
    std::ptrdiff_t RowStart(int r) const { return (c.bRowsUpward ? c.nRows - 1 - r : r) * nRowBytes; }
    std::ptrdiff_t RowStride() const { return c.bRowsUpward ? -nRowBytes : nRowBytes; }
};

TEST_P(PixelTranspose, BgrRowsGoToTheirColumns)
{
    std::vector<std::uint8_t> rows(std::size_t(nRowBytes) * std::size_t(c.nRows));
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = Noise(i);
    std::vector<COLORREF> columns(nColumnStride * std::size_t(c.nWidth), kUntouchedColor);
    BgrRowsToColumns(rows.data() + RowStart(0), RowStride(), c.nRows, c.nWidth, columns.data(), nColumnStride, c.code);
    for (int x = 0; x < c.nWidth; ++x) {
        for (int r = 0; r < c.nRows; ++r) {
            const std::uint8_t* p = rows.data() + RowStart(r) + 3 * x;
            ASSERT_EQ(columns[std::size_t(x) * nColumnStride + std::size_t(r)], RGB(p[2], p[1], p[0]))
                << "pixel " << x << " of row " << r;
        }
        for (std::size_t r = std::size_t(c.nRows); r < nColumnStride; ++r)
            ASSERT_EQ(columns[std::size_t(x) * nColumnStride + r], kUntouchedColor) << "past column " << x;
    }
}

TEST_P(PixelTranspose, ColourRowsGoToTheirColumns)
{
    // Rows of colours with 2 entries of padding.
    const std::ptrdiff_t nRowEntries = c.nWidth + 2;
    std::vector<COLORREF> rows(std::size_t(nRowEntries) * std::size_t(c.nRows));
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = COLORREF(Noise(4 * i)) | (COLORREF(Noise(4 * i + 1)) << 8) | (COLORREF(Noise(4 * i + 2)) << 16) |
                  (COLORREF(Noise(4 * i + 3)) << 24);
    const auto start = [&](int r) { return (c.bRowsUpward ? c.nRows - 1 - r : r) * nRowEntries; };
    std::vector<COLORREF> columns(nColumnStride * std::size_t(c.nWidth), kUntouchedColor);
    RowsToColumns(rows.data() + start(0), c.bRowsUpward ? -nRowEntries : nRowEntries, c.nRows, c.nWidth,
                  columns.data(), nColumnStride, c.code);
    for (int x = 0; x < c.nWidth; ++x) {
        for (int r = 0; r < c.nRows; ++r)
            ASSERT_EQ(columns[std::size_t(x) * nColumnStride + std::size_t(r)], rows[std::size_t(start(r) + x)])
                << "pixel " << x << " of row " << r;
        for (std::size_t r = std::size_t(c.nRows); r < nColumnStride; ++r)
            ASSERT_EQ(columns[std::size_t(x) * nColumnStride + r], kUntouchedColor) << "past column " << x;
    }
}

TEST_P(PixelTranspose, ColumnsGoBackToBgrRowsLeavingThePadding)
{
    std::vector<COLORREF> columns(nColumnStride * std::size_t(c.nWidth));
    for (std::size_t i = 0; i < columns.size(); ++i)
        columns[i] = COLORREF(Noise(3 * i)) | (COLORREF(Noise(3 * i + 1)) << 8) | (COLORREF(Noise(3 * i + 2)) << 16);
    std::vector<std::uint8_t> rows(std::size_t(nRowBytes) * std::size_t(c.nRows), kUntouched);
    ColumnsToBgrRows(columns.data(), nColumnStride, c.nRows, c.nWidth, rows.data() + RowStart(0), RowStride(), c.code);
    for (int r = 0; r < c.nRows; ++r) {
        const std::uint8_t* pRow = rows.data() + RowStart(r);
        for (int x = 0; x < c.nWidth; ++x) {
            const COLORREF v = columns[std::size_t(x) * nColumnStride + std::size_t(r)];
            ASSERT_EQ(pRow[3 * x], GetBValue(v)) << "pixel " << x << " of row " << r;
            ASSERT_EQ(pRow[3 * x + 1], GetGValue(v)) << "pixel " << x << " of row " << r;
            ASSERT_EQ(pRow[3 * x + 2], GetRValue(v)) << "pixel " << x << " of row " << r;
        }
        for (std::ptrdiff_t i = 3 * c.nWidth; i < nRowBytes; ++i)
            ASSERT_EQ(pRow[i], kUntouched) << "padding of row " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, PixelTranspose, ::testing::ValuesIn(AllCases()), CaseName);
} // namespace
