#include "platform/bmp_format.h"

#include <algorithm>
#include <bit>
#include <climits>

namespace {
constexpr int kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;  // OS/2 1.x: 16-bit sizes, 3-byte palette entries
constexpr std::uint32_t kLargestHeaderBytes = 124;

// Compression codes of the info headers.
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;  // OS/2 2.x headers use 3 for Huffman coding
constexpr std::uint32_t kBiAlphaBitfields = 6;

bool IsWindowsHeader(std::uint32_t nBytes)
{
    return nBytes == 40 || nBytes == 52 || nBytes == 56 || nBytes == 108 || nBytes == 124;
}

// OS/2 2.x headers are 16 to 64 bytes, cut after any whole field; their compression codes 3
// and 4 (Huffman, 24-bit RLE) exist nowhere else and are not taken.
bool IsOs2v2Header(std::uint32_t nBytes)
{
    return nBytes >= 16 && nBytes <= 64 && nBytes % 4 == 0 && !IsWindowsHeader(nBytes);
}

bool IsKnownBitCount(int nBitCount)
{
    switch (nBitCount) {
    case 1: case 2: case 4: case 8: case 16: case 24: case 32:
        return true;
    default:
        return false;
    }
}

// A channel mask is empty (the channel reads 0) or one run of at most 8 bits inside the pixel.
// A pane holds 8 bits a channel. Widening a narrower channel has one right answer (the full
// range, 0 to 255), but narrowing a wider one does not: rounding and cutting to the top bits
// give different pictures and writers disagree on which they meant, so such files are refused
// rather than shown in colours that may be off.
bool IsUsableMask(std::uint32_t nMask, int nBitCount)
{
    if (nBitCount == 16 && nMask > 0xFFFFu)
        return false;
    if (nMask == 0)
        return true;
    const std::uint32_t nRun = nMask >> std::countr_zero(nMask);
    return (nRun & (nRun + 1)) == 0 && nRun <= 0xFFu;
}
} // namespace

bool ParseBmpFormat(CBmpReader& reader, CBmpFormat& fmt)
{
    fmt = CBmpFormat();
    const qint64 nFileSize = reader.Size();

    if (!reader.Seek(0))
        return false;
    const std::uint8_t* pFile = reader.Take(kFileHeaderBytes + 4);
    if (!pFile || pFile[0] != 'B' || pFile[1] != 'M')
        return false;
    // The file size field is often wrong and is not needed: the device knows the size.
    const qint64 nPixelOffset = ReadLe32(pFile + 10);
    const std::uint32_t nHeaderBytes = ReadLe32(pFile + kFileHeaderBytes);
    const bool bCore = nHeaderBytes == kCoreHeaderBytes;
    const bool bOs2v2 = IsOs2v2Header(nHeaderBytes);
    if (!bCore && !bOs2v2 && !IsWindowsHeader(nHeaderBytes))
        return false;

    std::uint8_t aHeader[kLargestHeaderBytes] = {};  // fields a short header lacks read as 0
    const std::uint8_t* pHeader = reader.Take(int(nHeaderBytes) - 4);
    if (!pHeader)
        return false;
    std::copy(pHeader, pHeader + nHeaderBytes - 4, aHeader + 4);

    qint64 nWidth, nHeight;
    int nPlanes;
    std::uint32_t nCompression = kBiRgb, nColorsUsed = 0;
    if (bCore) {
        // Unsigned 16-bit sizes: up to 65535, bottom-up only.
        nWidth = ReadLe16(aHeader + 4);
        nHeight = ReadLe16(aHeader + 6);
        nPlanes = ReadLe16(aHeader + 8);
        fmt.nBitCount = ReadLe16(aHeader + 10);
    } else {
        nWidth = std::int32_t(ReadLe32(aHeader + 4));
        nHeight = std::int32_t(ReadLe32(aHeader + 8));
        nPlanes = ReadLe16(aHeader + 12);
        fmt.nBitCount = ReadLe16(aHeader + 14);
        nCompression = ReadLe32(aHeader + 16);
        nColorsUsed = ReadLe32(aHeader + 32);
        // The image size, resolution and important-colour fields are not needed.
    }
    if (nPlanes != 1 || !IsKnownBitCount(fmt.nBitCount))
        return false;
    // A negative height means the rows are stored top row first. INT_MIN has no positive
    // counterpart and 0 is no picture.
    if (nWidth <= 0 || nHeight == 0 || nHeight == INT_MIN)
        return false;
    fmt.bTopDown = nHeight < 0;
    fmt.nWidth = int(nWidth);
    fmt.nHeight = int(nHeight < 0 ? -nHeight : nHeight);

    // Masks of a Bitfields picture: inside the larger headers, after the 40-byte one.
    qint64 nMaskBytesAfterHeader = 0;
    switch (nCompression) {
    case kBiRgb:
        fmt.encoding = EBmpEncoding::Rgb;
        break;
    case kBiRle8:
    case kBiRle4:
        // Run-length data is always stored bottom row first.
        fmt.encoding = nCompression == kBiRle8 ? EBmpEncoding::Rle8 : EBmpEncoding::Rle4;
        if (fmt.nBitCount != (nCompression == kBiRle8 ? 8 : 4) || fmt.bTopDown)
            return false;
        break;
    case kBiBitfields:
    case kBiAlphaBitfields: {
        if (bOs2v2 || (fmt.nBitCount != 16 && fmt.nBitCount != 32))
            return false;
        fmt.encoding = EBmpEncoding::Bitfields;
        // The alpha mask of the alpha variant is only skipped: what a display bitmap shows
        // ignores alpha.
        const qint64 nMasks = nCompression == kBiAlphaBitfields ? 4 : 3;
        const qint64 nMasksInHeader = nHeaderBytes >= 56 ? 4 : nHeaderBytes >= 52 ? 3 : 0;
        nMaskBytesAfterHeader = 4 * std::max<qint64>(0, nMasks - nMasksInHeader);
        const std::uint8_t* pMasks = aHeader + 40;
        if (nMaskBytesAfterHeader > 0) {
            pMasks = reader.Take(int(nMaskBytesAfterHeader));
            if (!pMasks)
                return false;
        }
        for (int i = 0; i < 3; ++i) {
            fmt.masks[i] = ReadLe32(pMasks + 4 * i);
            if (!IsUsableMask(fmt.masks[i], fmt.nBitCount))
                return false;
        }
        if ((fmt.masks[0] | fmt.masks[1] | fmt.masks[2]) == 0)
            return false;
        break;
    }
    default:
        // JPEG or PNG inside a BMP, OS/2 Huffman or 24-bit RLE, or a code that means nothing.
        return false;
    }

    // The pixel data must start after the headers and inside the file.
    const qint64 nPaletteStart = kFileHeaderBytes + qint64(nHeaderBytes) + nMaskBytesAfterHeader;
    if (nPixelOffset < nPaletteStart || nPixelOffset >= nFileSize)
        return false;
    fmt.nPixelOffset = nPixelOffset;

    if (fmt.nBitCount <= 8) {
        // The palette lies between the headers and the pixel data. It may list fewer colours
        // than the bit count allows, or claim more than that room holds; only the entries
        // that are really there are read.
        const int nEntryBytes = bCore ? 3 : 4;
        const qint64 nPossible = qint64(1) << fmt.nBitCount;
        const qint64 nClaimed = nColorsUsed == 0 ? nPossible : std::min<qint64>(nColorsUsed, nPossible);
        const qint64 nRoom = (nPixelOffset - nPaletteStart) / nEntryBytes;
        const int nEntries = int(std::min(nClaimed, nRoom));
        if (nEntries == 0)
            return false;  // a palette picture without a single colour
        const std::uint8_t* pPalette = reader.Take(nEntries * nEntryBytes);
        if (!pPalette)
            return false;
        for (int i = 0; i < nEntries; ++i, pPalette += nEntryBytes)
            fmt.palette[i] = RGB(pPalette[2], pPalette[1], pPalette[0]);
    }

    if (fmt.encoding == EBmpEncoding::Rgb || fmt.encoding == EBmpEncoding::Bitfields) {
        // Every row must be in the file; only the last row's padding may be missing. This
        // also keeps a tiny file from claiming a huge picture.
        const qint64 nAvailable = nFileSize - nPixelOffset;
        const qint64 nRowBytes = fmt.RowBytes();
        if (nAvailable < nRowBytes || (fmt.nHeight - 1) > (nAvailable - nRowBytes) / fmt.RowStride())
            return false;
    }
    return true;
}
