// Decoding the pixel data of a checked BMP format into a column-major picture: pixel (x, y),
// y counted from the top, goes to pOut[y + x * H].
#pragma once

#include "platform/bmp_format.h"
#include "platform/bmp_reader.h"

// Uncompressed and Bitfields pictures; writes every pixel. False when the device stops short
// of the data the format was checked to have.
bool DecodeBmpRows(CBmpReader& reader, const CBmpFormat& fmt, COLORREF* pOut);

// RLE8 and RLE4 pictures, on a picture the caller has filled with black: pixels the runs never
// reach (skipped by a delta or an early end of line, or missing because the data stops early)
// stay black. Codes that reach outside the picture are dropped, not wrapped.
void DecodeBmpRle(CBmpReader& reader, const CBmpFormat& fmt, COLORREF* pOut);
