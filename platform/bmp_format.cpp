#include "platform/bmp_format.h"

#include <algorithm>
#include <bit>
#include <climits>

namespace {
constexpr int kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;  // OS/2 1.x: 16-bit sizes, 3-byte palette entries
constexpr std::uint32_t kInfoHeaderBytes = 40;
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

// The header fields the picture needs, whichever header held them.
struct CHeaderFields {
    std::uint32_t nHeaderBytes = 0;
    bool bCore = false;   // the OS/2 1.x header
    bool bOs2v2 = false;  // an OS/2 2.x header
    qint64 nPixelOffset = 0;
    qint64 nWidth = 0, nHeight = 0;
    int nPlanes = 0;
    int nBitCount = 0;
    std::uint32_t nCompression = kBiRgb;
    std::uint32_t nColorsUsed = 0;
    // The whole info header; the fields a short header lacks read as 0.
    std::uint8_t aHeader[kLargestHeaderBytes] = {};
};

// The file header and the info header, read into fields. False when the file is no BMP or its
// header has a size no BMP header has.
bool ReadHeaders(CBmpReader& reader, CHeaderFields& hdr)
{
    if (!reader.Seek(0))
        return false;
    const std::uint8_t* pFile = reader.Take(kFileHeaderBytes + 4);
    if (!pFile || pFile[0] != 'B' || pFile[1] != 'M')
        return false;
    // The file size field is often wrong and is not needed: the device knows the size.
    hdr.nPixelOffset = ReadLe32(pFile + 10);
    hdr.nHeaderBytes = ReadLe32(pFile + kFileHeaderBytes);
    hdr.bCore = hdr.nHeaderBytes == kCoreHeaderBytes;
    hdr.bOs2v2 = IsOs2v2Header(hdr.nHeaderBytes);
    if (!hdr.bCore && !hdr.bOs2v2 && !IsWindowsHeader(hdr.nHeaderBytes))
        return false;

    const std::uint8_t* pHeader = reader.Take(int(hdr.nHeaderBytes) - 4);
    if (!pHeader)
        return false;
    std::uint8_t* aHeader = hdr.aHeader;
    std::copy(pHeader, pHeader + hdr.nHeaderBytes - 4, aHeader + 4);
    if (hdr.bCore) {
        // Unsigned 16-bit sizes: up to 65535, bottom-up only.
        hdr.nWidth = ReadLe16(aHeader + 4);
        hdr.nHeight = ReadLe16(aHeader + 6);
        hdr.nPlanes = ReadLe16(aHeader + 8);
        hdr.nBitCount = ReadLe16(aHeader + 10);
    } else {
        hdr.nWidth = std::int32_t(ReadLe32(aHeader + 4));
        hdr.nHeight = std::int32_t(ReadLe32(aHeader + 8));
        hdr.nPlanes = ReadLe16(aHeader + 12);
        hdr.nBitCount = ReadLe16(aHeader + 14);
        hdr.nCompression = ReadLe32(aHeader + 16);
        hdr.nColorsUsed = ReadLe32(aHeader + 32);
        // The image size, resolution and important-colour fields are not needed.
    }
    return true;
}

// The picture's size, row order and bit count.
bool TakeGeometry(const CHeaderFields& hdr, CBmpFormat& fmt)
{
    if (hdr.nPlanes != 1 || !IsKnownBitCount(hdr.nBitCount))
        return false;
    // A negative height means the rows are stored top row first. INT_MIN has no positive
    // counterpart and 0 is no picture.
    if (hdr.nWidth <= 0 || hdr.nHeight == 0 || hdr.nHeight == INT_MIN)
        return false;
    fmt.nBitCount = hdr.nBitCount;
    fmt.bTopDown = hdr.nHeight < 0;
    fmt.nWidth = int(hdr.nWidth);
    fmt.nHeight = int(hdr.nHeight < 0 ? -hdr.nHeight : hdr.nHeight);
    return true;
}

// The channel masks of a Bitfields picture. Whatever the header's size, the masks follow the
// 40 bytes of the basic header's fields in the order red, green, blue (and alpha for the alpha
// variant): a larger header holds some or all of them, and the rest follow the header in the
// file. nMaskBytesAfterHeader tells how many bytes of them lay outside the header.
bool ReadMasks(CBmpReader& reader, const CHeaderFields& hdr, CBmpFormat& fmt, qint64& nMaskBytesAfterHeader)
{
    const std::uint32_t nMaskBytes = hdr.nCompression == kBiAlphaBitfields ? 16 : 12;
    const std::uint32_t nInHeader =
        std::min(nMaskBytes, hdr.nHeaderBytes > kInfoHeaderBytes ? hdr.nHeaderBytes - kInfoHeaderBytes : 0);
    std::uint8_t aMasks[16] = {};
    std::copy(hdr.aHeader + kInfoHeaderBytes, hdr.aHeader + kInfoHeaderBytes + nInHeader, aMasks);
    nMaskBytesAfterHeader = nMaskBytes - nInHeader;
    if (nMaskBytesAfterHeader > 0) {
        const std::uint8_t* pRest = reader.Take(int(nMaskBytesAfterHeader));
        if (!pRest)
            return false;
        std::copy(pRest, pRest + nMaskBytesAfterHeader, aMasks + nInHeader);
    }
    // The alpha mask is only skipped: what a display bitmap shows ignores alpha.
    for (int i = 0; i < 3; ++i) {
        fmt.masks[i] = ReadLe32(aMasks + 4 * i);
        if (!IsUsableMask(fmt.masks[i], fmt.nBitCount))
            return false;
    }
    return (fmt.masks[0] | fmt.masks[1] | fmt.masks[2]) != 0;
}

// How the pixels are stored, with the masks of a Bitfields picture.
bool TakeEncoding(CBmpReader& reader, const CHeaderFields& hdr, CBmpFormat& fmt, qint64& nMaskBytesAfterHeader)
{
    nMaskBytesAfterHeader = 0;
    switch (hdr.nCompression) {
    case kBiRgb:
        fmt.encoding = EBmpEncoding::Rgb;
        return true;
    case kBiRle8:
    case kBiRle4:
        // Run-length data is always stored bottom row first.
        fmt.encoding = hdr.nCompression == kBiRle8 ? EBmpEncoding::Rle8 : EBmpEncoding::Rle4;
        return fmt.nBitCount == (hdr.nCompression == kBiRle8 ? 8 : 4) && !fmt.bTopDown;
    case kBiBitfields:
    case kBiAlphaBitfields:
        if (hdr.bOs2v2 || (fmt.nBitCount != 16 && fmt.nBitCount != 32))
            return false;
        fmt.encoding = EBmpEncoding::Bitfields;
        return ReadMasks(reader, hdr, fmt, nMaskBytesAfterHeader);
    default:
        // JPEG or PNG inside a BMP, OS/2 Huffman or 24-bit RLE, or a code that means nothing.
        return false;
    }
}

// The palette lies between the headers and the pixel data. It may list fewer colours than the
// bit count allows, or claim more than that room holds; only the entries that are really there
// are read.
bool ReadPalette(CBmpReader& reader, const CHeaderFields& hdr, qint64 nPaletteStart, CBmpFormat& fmt)
{
    const int nEntryBytes = hdr.bCore ? 3 : 4;
    const qint64 nPossible = qint64(1) << fmt.nBitCount;
    const qint64 nClaimed = hdr.nColorsUsed == 0 ? nPossible : std::min<qint64>(hdr.nColorsUsed, nPossible);
    const qint64 nRoom = (fmt.nPixelOffset - nPaletteStart) / nEntryBytes;
    const int nEntries = int(std::min(nClaimed, nRoom));
    if (nEntries == 0)
        return false;  // a palette picture without a single colour
    const std::uint8_t* pPalette = reader.Take(nEntries * nEntryBytes);
    if (!pPalette)
        return false;
    for (int i = 0; i < nEntries; ++i, pPalette += nEntryBytes)
        fmt.palette[i] = RGB(pPalette[2], pPalette[1], pPalette[0]);
    return true;
}

// Every row of an uncompressed picture must be in the file; only the last row's padding may be
// missing. This also keeps a tiny file from claiming a huge picture.
bool HoldsEveryRow(qint64 nFileSize, const CBmpFormat& fmt)
{
    const qint64 nAvailable = nFileSize - fmt.nPixelOffset;
    const qint64 nRowBytes = fmt.RowBytes();
    return nAvailable >= nRowBytes && (fmt.nHeight - 1) <= (nAvailable - nRowBytes) / fmt.RowStride();
}
} // namespace

bool ParseBmpFormat(CBmpReader& reader, CBmpFormat& fmt)
{
    fmt = CBmpFormat();
    CHeaderFields hdr;
    qint64 nMaskBytesAfterHeader = 0;
    if (!ReadHeaders(reader, hdr) || !TakeGeometry(hdr, fmt) ||
        !TakeEncoding(reader, hdr, fmt, nMaskBytesAfterHeader))
        return false;

    // The pixel data must start after the headers and inside the file.
    const qint64 nPaletteStart = kFileHeaderBytes + qint64(hdr.nHeaderBytes) + nMaskBytesAfterHeader;
    if (hdr.nPixelOffset < nPaletteStart || hdr.nPixelOffset >= reader.Size())
        return false;
    fmt.nPixelOffset = hdr.nPixelOffset;

    if (fmt.nBitCount <= 8 && !ReadPalette(reader, hdr, nPaletteStart, fmt))
        return false;
    if ((fmt.encoding == EBmpEncoding::Rgb || fmt.encoding == EBmpEncoding::Bitfields) &&
        !HoldsEveryRow(reader.Size(), fmt))
        return false;
    return true;
}
