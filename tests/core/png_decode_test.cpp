// The common PNGs are read straight into the panes; every PNG, plain or not, sound or damaged,
// must open exactly as the general reader opens it: the same verdict and the same pixels.
#include "platform/png_decode.h"
#include "tests/core/direct_reader_check.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {
std::uint32_t Crc32(const QByteArray& bytes)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        c ^= std::uint8_t(ch);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

void PutBig32(QByteArray& out, std::uint32_t n)
{
    for (int nShift = 24; nShift >= 0; nShift -= 8)
        out.append(char(n >> nShift));
}

QByteArray Chunk(const char* pszType, const QByteArray& data, bool bGoodCrc = true)
{
    QByteArray chunk;
    PutBig32(chunk, std::uint32_t(data.size()));
    const QByteArray body = QByteArray(pszType, 4) + data;
    chunk += body;
    PutBig32(chunk, Crc32(body) ^ (bGoodCrc ? 0u : 1u));
    return chunk;
}

// A PNG file in parts, so that a case can change or drop one.
struct CPngParts {
    int nWidth = 13, nHeight = 7, nDepth = 8, nType = 2, nInterlace = 0;
    QByteArray before;  // chunks between IHDR and IDAT (PLTE, tRNS, ...)
    QByteArray rows;    // the filtered rows, as IDAT compresses them
    QByteArray after;   // chunks after IDAT, before IEND
    bool bEnd = true;
    bool bGoodIdatCrc = true;
    int nCutIdat = 0;   // bytes taken off the end of the compressed data

    QByteArray Bytes() const
    {
        QByteArray head;
        PutBig32(head, std::uint32_t(nWidth));
        PutBig32(head, std::uint32_t(nHeight));
        head += char(nDepth);
        head += char(nType);
        head += char(0);
        head += char(0);
        head += char(nInterlace);
        QByteArray data = qCompress(rows).mid(4);  // a zlib stream after Qt's 4-byte length
        data.chop(nCutIdat);
        QByteArray file("\x89PNG\r\n\x1a\n", 8);
        file += Chunk("IHDR", head) + before + Chunk("IDAT", data, bGoodIdatCrc) + after;
        if (bEnd)
            file += Chunk("IEND", {});
        return file;
    }
};

// Rows of nBytesPerRow samples each with filter type 0; sample(x, y) for byte x of row y.
QByteArray Rows(int nHeight, int nBytesPerRow, const std::function<int(int, int)>& sample)
{
    QByteArray rows;
    for (int y = 0; y < nHeight; ++y) {
        rows += char(0);
        for (int x = 0; x < nBytesPerRow; ++x)
            rows += char(sample(x, y));
    }
    return rows;
}

QByteArray Palette(int nEntries)
{
    QByteArray plte;
    for (int i = 0; i < nEntries; ++i) {
        plte += char(i * 61 + 7);
        plte += char(255 - i * 37);
        plte += char(i * 13);
    }
    return Chunk("PLTE", plte);
}

CPngParts Rgb(int w, int h)
{
    CPngParts p;
    p.nWidth = w;
    p.nHeight = h;
    p.rows = Rows(h, 3 * w, [](int x, int y) { return (x * 37 + y * 91 + x * y) & 255; });
    return p;
}

CPngParts Grey()
{
    CPngParts p;
    p.nType = 0;
    p.rows = Rows(p.nHeight, p.nWidth, [](int x, int y) { return (x * 19 + y * 37) & 255; });
    return p;
}

// Indices of nDepth bits into a palette of nEntries colours; indices stay below nIndices.
CPngParts Indexed(int nDepth, int nEntries, int nIndices)
{
    CPngParts p;
    p.nType = 3;
    p.nDepth = nDepth;
    p.before = Palette(nEntries);
    const int nPerByte = 8 / nDepth, nRowBytes = (p.nWidth + nPerByte - 1) / nPerByte;
    p.rows = Rows(p.nHeight, nRowBytes, [=](int b, int y) {
        int nByte = 0;
        for (int k = 0; k < nPerByte; ++k)
            nByte = (nByte << nDepth) | ((b * nPerByte + k + 3 * y) % nIndices);
        return nByte;
    });
    return p;
}

struct CPngCase {
    const char* pszName;
    std::function<CPngParts()> make;
    bool bPlain;  // read straight into the panes (the rest is the general reader's)
};

const CPngCase kCases[] = {
    {"rgb8", [] { return Rgb(13, 7); }, true},
    {"rgb8_1x1", [] { return Rgb(1, 1); }, true},
    {"rgb8_1x70", [] { return Rgb(1, 70); }, true},
    {"rgb8_2000x3", [] { return Rgb(2000, 3); }, true},
    {"rgb8_100x100", [] { return Rgb(100, 100); }, true},
    {"grey8", Grey, true},
    {"palette8", [] { return Indexed(8, 200, 200); }, true},
    {"palette4", [] { return Indexed(4, 16, 16); }, true},
    {"palette2", [] { return Indexed(2, 3, 3); }, true},
    {"palette1", [] { return Indexed(1, 2, 2); }, true},
    {"with_text_and_gamma", [] {
         CPngParts p = Rgb(13, 7);
         p.before = Chunk("gAMA", QByteArray("\x00\x00\xb1\x8f", 4)) + Chunk("tEXt", QByteArray("Comment\0hello", 13));
         return p;
     }, true},
    // Left to the general reader.
    {"palette_index_past_end", [] { return Indexed(8, 5, 9); }, false},
    {"palette_with_trns", [] {
         CPngParts p = Indexed(8, 4, 4);
         p.before += Chunk("tRNS", QByteArray("\x80\xff", 2));
         return p;
     }, false},
    {"rgb_with_trns", [] {
         CPngParts p = Rgb(13, 7);
         p.before = Chunk("tRNS", QByteArray(6, '\0'));
         return p;
     }, false},
    {"grey4", [] {
         CPngParts p = Indexed(4, 16, 16);
         p.nType = 0;
         p.before.clear();
         return p;
     }, false},
    {"grey16", [] {
         CPngParts p = Grey();
         p.nDepth = 16;
         p.rows = Rows(p.nHeight, 2 * p.nWidth, [](int x, int y) { return (x * 53 + y * 29) & 255; });
         return p;
     }, false},
    {"rgba8", [] {
         CPngParts p = Rgb(13, 7);
         p.nType = 6;
         p.rows = Rows(p.nHeight, 4 * p.nWidth, [](int x, int y) { return (x * 31 + y * 17) & 255; });
         return p;
     }, false},
    {"interlaced_rgb8", [] {
         // Seven passes of a 2 x 2 picture: (0,0) alone in pass 1, (1,0) in pass 6, row 1 in pass 7.
         CPngParts p = Rgb(2, 2);
         p.nInterlace = 1;
         p.rows = QByteArray("\x00\x10\x20\x30" "\x00\x40\x50\x60" "\x00\x70\x80\x90\xa0\xb0\xc0", 15);
         return p;
     }, false},
    // Damaged files.
    {"idat_cut_short", [] {
         CPngParts p = Rgb(100, 100);
         p.nCutIdat = 200;
         return p;
     }, false},
    {"no_iend", [] {
         CPngParts p = Rgb(13, 7);
         p.bEnd = false;
         return p;
     }, false},
    {"bad_idat_crc", [] {
         CPngParts p = Rgb(13, 7);
         p.bGoodIdatCrc = false;
         return p;
     }, false},
    {"bad_crc_after_the_pixels", [] {
         CPngParts p = Rgb(13, 7);
         p.after = Chunk("tEXt", QByteArray("Comment\0late", 12), false);
         return p;
     }, true},
    {"too_few_rows", [] {
         CPngParts p = Rgb(13, 7);
         p.rows.chop(3 * 13 + 1);
         return p;
     }, false},
};

class PlainPng : public ::testing::TestWithParam<CPngCase> {};

TEST_P(PlainPng, OpensAsTheGeneralReaderOpensIt)
{
    const QByteArray bytes = GetParam().make().Bytes();
    ExpectOpensAsQtReaderDoes(bytes, "png", ReadPlainPng, GetParam().bPlain);
}

INSTANTIATE_TEST_SUITE_P(Files, PlainPng, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

// A plain PNG beyond the budget is not read, whatever its kind.
TEST(PlainPngBudget, RefusesAPictureBeyondThePixelCap)
{
    QBuffer in;
    in.setData(Rgb(100, 100).Bytes());
    in.open(QIODevice::ReadOnly);
    CPaneBitmap bmp;
    EXPECT_FALSE(ReadPlainPng(in, CMemoryBudget(100 * 100 - 1), bmp));
    EXPECT_FALSE(bmp.HasBits());
    in.seek(0);
    EXPECT_TRUE(ReadPlainPng(in, CMemoryBudget(100 * 100), bmp));
}
} // namespace
