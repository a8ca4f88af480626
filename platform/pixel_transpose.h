// Moving pixels between rows (how files store them) and columns (how the panes store them).
// A band of rows is turned into short runs of every column in blocks of 8 x 8 pixels, which
// the vector units turn over in registers: one load and one store per 8 pixels instead of one
// per pixel. The processor's widest suitable code is chosen once, when the program starts; the
// portable code gives the same bytes.
#pragma once

#include "platform/colorref.h"

#include <cstddef>
#include <cstdint>

enum class ETransposeCode {
    Best,      // the widest code this processor runs
    Portable,  // plain C++, on any processor
};

// Pixel x of band row r, the file's three bytes B, G, R at pFirstRow + r * nRowStride + 3 x,
// goes to pColumns[x * nColumnStride + r]. nRowStride may be negative (a band whose rows come
// bottom row first in memory).
void BgrRowsToColumns(const std::uint8_t* pFirstRow, std::ptrdiff_t nRowStride, int nRows, int nWidth,
                      COLORREF* pColumns, std::size_t nColumnStride, ETransposeCode code = ETransposeCode::Best);

// Pixel x of band row r, pFirstRow[r * nRowStride + x], goes to pColumns[x * nColumnStride + r].
void RowsToColumns(const COLORREF* pFirstRow, std::ptrdiff_t nRowStride, int nRows, int nWidth, COLORREF* pColumns,
                   std::size_t nColumnStride, ETransposeCode code = ETransposeCode::Best);

// The way back: pColumns[x * nColumnStride + r] becomes the three bytes B, G, R at
// pFirstRow + r * nRowStride + 3 x. Nothing else of a row is written (its padding keeps what it
// holds).
void ColumnsToBgrRows(const COLORREF* pColumns, std::size_t nColumnStride, int nRows, int nWidth,
                      std::uint8_t* pFirstRow, std::ptrdiff_t nRowStride, ETransposeCode code = ETransposeCode::Best);

// Whether Best runs vector code on this processor (for the benchmarks' notes).
bool TransposeUsesVectors();
