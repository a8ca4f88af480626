// What a BMP file's headers say about its picture, checked against the file itself: a format
// that passes ParseBmpFormat can be decoded without reading outside the file.
#pragma once

#include "platform/bmp_reader.h"
#include "platform/colorref.h"

#include <array>
#include <cstdint>

enum class EBmpEncoding {
    Rgb,        // uncompressed: palette indices, 5-5-5, or B G R (X) bytes
    Bitfields,  // uncompressed 16 or 32 bits a pixel, channels given by masks
    Rle8,
    Rle4,
};

struct CBmpFormat {
    int nWidth = 0;
    int nHeight = 0;  // always positive; bTopDown tells the row order
    bool bTopDown = false;
    int nBitCount = 0;
    EBmpEncoding encoding = EBmpEncoding::Rgb;
    // Red, green and blue masks of a Bitfields picture (alpha is never shown).
    std::array<std::uint32_t, 3> masks = {0, 0, 0};
    // Colours of a palette picture. Indices the file's palette does not reach stay black, so
    // every index a pixel can hold has a defined colour.
    std::array<COLORREF, 256> palette = {};
    qint64 nPixelOffset = 0;  // where the pixel data starts, inside the file

    qint64 PixelCount() const { return qint64(nWidth) * qint64(nHeight); }
    // Bytes of one uncompressed row without its padding, and with it.
    qint64 RowBytes() const { return (qint64(nWidth) * nBitCount + 7) / 8; }
    qint64 RowStride() const { return (qint64(nWidth) * nBitCount + 31) / 32 * 4; }
};

// Reads and checks the headers and the palette. False when the file is not a BMP picture this
// program can show: unknown header, bit count or compression, a size of 0 or out of range,
// masks that are not runs of bits, or pixel data that the file does not hold.
bool ParseBmpFormat(CBmpReader& reader, CBmpFormat& fmt);
