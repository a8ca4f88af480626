// BMP files written field by field for the loader's tests, so that a test can set any header
// field to any value, sensible or not, and load the result from memory.
#pragma once

#include "platform/bmp_loader.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

struct CRawBmp {
    std::uint32_t nHeaderBytes = 40;  // 12: the OS/2 1.x header with 16-bit sizes
    std::int64_t nWidth = 1;          // written as 32 bits (16 in a 12-byte header)
    std::int64_t nHeight = 1;
    std::uint16_t nPlanes = 1;
    std::uint16_t nBitCount = 24;
    std::uint32_t nCompression = 0;
    std::uint32_t nColorsUsed = 0;
    // Bit-field masks, written right after the 40 bytes of header fields: inside a larger
    // header, after a 40-byte one.
    std::vector<std::uint32_t> masks;
    std::vector<COLORREF> palette;  // 4 bytes an entry, 3 in a 12-byte header
    QByteArray pixels;              // the pixel data as stored
    std::optional<std::uint32_t> nPixelOffset;  // default: right after the palette

    QByteArray Bytes() const
    {
        QByteArray header;
        auto put = [&header](std::uint64_t v, int nBytes) {
            for (int i = 0; i < nBytes; ++i)
                header.append(char((v >> (8 * i)) & 0xFF));
        };
        const bool bCore = nHeaderBytes == 12;
        put(nHeaderBytes, 4);
        put(std::uint64_t(nWidth), bCore ? 2 : 4);
        put(std::uint64_t(nHeight), bCore ? 2 : 4);
        put(nPlanes, 2);
        put(nBitCount, 2);
        if (!bCore) {
            put(nCompression, 4);
            put(std::uint32_t(pixels.size()), 4);
            put(2835, 4);
            put(2835, 4);
            put(nColorsUsed, 4);
            put(0, 4);
        }
        if (!bCore && nHeaderBytes < 40)
            header.truncate(int(nHeaderBytes));  // an OS/2 2.x header cut after a field
        for (std::uint32_t nMask : masks)
            put(nMask, 4);
        // A header larger than its fields ends in zeros.
        if (std::uint32_t(header.size()) < nHeaderBytes && nHeaderBytes <= 124)
            header.append(QByteArray(int(nHeaderBytes - header.size()), '\0'));
        for (COLORREF c : palette) {
            header.append(char(GetBValue(c)));
            header.append(char(GetGValue(c)));
            header.append(char(GetRValue(c)));
            if (!bCore)
                header.append('\0');
        }
        const std::uint32_t nOffset = nPixelOffset.value_or(std::uint32_t(14 + header.size()));
        QByteArray file("BM");
        const std::uint64_t nFileSize = 14 + header.size() + pixels.size();
        for (std::uint64_t v : {nFileSize, std::uint64_t(0), std::uint64_t(nOffset)})
            for (int i = 0; i < 4; ++i)
                file.append(char((v >> (8 * i)) & 0xFF));
        return file + header + pixels;
    }
};

// Stored rows from hex text (spaces and other non-hex characters are skipped).
inline QByteArray Hex(const char* pszHex)
{
    return QByteArray::fromHex(pszHex);
}

struct CLoaded {
    EBmpLoadResult result;
    std::vector<std::vector<COLORREF>> rows;  // rows[y][x], empty unless loaded
};

inline CLoaded LoadBytes(const QByteArray& bytes, const CMemoryBudget& budget = CMemoryBudget())
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CPaneBitmap bmp;
    CLoaded loaded{LoadBmp(buffer, budget, bmp), {}};
    for (int y = 0; y < bmp.Height(); ++y) {
        loaded.rows.emplace_back();
        for (int x = 0; x < bmp.Width(); ++x)
            loaded.rows.back().push_back(bmp.GetPixel(x, y));
    }
    return loaded;
}
