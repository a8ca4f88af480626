// The common TIFFs are read straight into the panes; every TIFF, plain or not, sound or damaged,
// must open exactly as the general reader opens it: the same verdict and the same pixels.
#include "platform/tiff_decode.h"
#include "tests/core/direct_reader_check.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tiffio.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {
struct CTiffParts {
    int nWidth = 37, nHeight = 70;  // more rows than the band the rows go through
    std::uint16_t nSamples = 3, nBits = 8;
    std::uint16_t nPhotometric = PHOTOMETRIC_RGB;
    std::uint16_t nPlanar = PLANARCONFIG_CONTIG;
    std::uint16_t nCompression = COMPRESSION_NONE;
    std::uint16_t nPredictor = 0;      // 0: not written
    std::uint32_t nRowsPerStrip = 8;   // 0: the whole picture in one strip
    std::uint32_t nTileSize = 0;       // square tiles of this size instead of strips
    std::vector<std::uint16_t> extra;  // what the samples past the colour ones are
    std::uint16_t nOrientation = 0;    // 0: not written
    bool bPalette = false;             // a colour map for 8-bit indices
};

// Sample c of pixel (x, y), different in every place and channel; 16-bit samples use their low
// byte too.
std::uint32_t Sample(int x, int y, int c, int nBits)
{
    const std::uint32_t v = std::uint32_t(x * 37 + y * 11 + c * 101 + ((x ^ y) << 3));
    if (nBits == 16)
        return (v * 2654435761u) >> 16;
    return v & ((1u << nBits) - 1);
}

// One row (of one plane, with nPlaneSamples samples a pixel from nFirst on) as stored.
std::vector<std::uint8_t> Row(const CTiffParts& p, int y, int nFirst, int nPlaneSamples, int nX0, int nPixels)
{
    std::vector<std::uint8_t> row(std::size_t((nPixels * nPlaneSamples * p.nBits + 7) / 8), 0);
    int nBit = 0;
    for (int x = nX0; x < nX0 + nPixels; ++x) {
        for (int c = nFirst; c < nFirst + nPlaneSamples; ++c, nBit += p.nBits) {
            // Tiles reach past the picture's edge: that part is padding.
            const std::uint32_t v = x < p.nWidth && y < p.nHeight ? Sample(x, y, c, p.nBits) : 0;
            if (p.nBits == 16) {
                row[std::size_t(nBit / 8)] = std::uint8_t(v);  // the host's order, as libtiff writes
                row[std::size_t(nBit / 8 + 1)] = std::uint8_t(v >> 8);
            } else if (p.nBits == 8) {
                row[std::size_t(nBit / 8)] = std::uint8_t(v);
            } else {
                row[std::size_t(nBit / 8)] |= std::uint8_t(v << (8 - p.nBits - nBit % 8));
            }
        }
    }
    return row;
}

QByteArray WriteTiff(const CTiffParts& p)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath("picture.tif");
    TIFF* pTiff = TIFFOpen(strPath.toLocal8Bit().constData(), "w");
    if (!pTiff)
        return {};
    TIFFSetField(pTiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(p.nWidth));
    TIFFSetField(pTiff, TIFFTAG_IMAGELENGTH, std::uint32_t(p.nHeight));
    TIFFSetField(pTiff, TIFFTAG_SAMPLESPERPIXEL, p.nSamples);
    TIFFSetField(pTiff, TIFFTAG_BITSPERSAMPLE, p.nBits);
    TIFFSetField(pTiff, TIFFTAG_PHOTOMETRIC, p.nPhotometric);
    TIFFSetField(pTiff, TIFFTAG_PLANARCONFIG, p.nPlanar);
    TIFFSetField(pTiff, TIFFTAG_COMPRESSION, p.nCompression);
    if (p.nPredictor)
        TIFFSetField(pTiff, TIFFTAG_PREDICTOR, p.nPredictor);
    if (!p.extra.empty())
        TIFFSetField(pTiff, TIFFTAG_EXTRASAMPLES, std::uint16_t(p.extra.size()), p.extra.data());
    if (p.nOrientation)
        TIFFSetField(pTiff, TIFFTAG_ORIENTATION, p.nOrientation);
    std::vector<std::uint16_t> red(256), green(256), blue(256);
    if (p.bPalette) {
        for (int i = 0; i < 256; ++i) {
            // Not multiples of 257: how 16-bit entries become 8 bits shows.
            red[std::size_t(i)] = std::uint16_t(i * 257);
            green[std::size_t(i)] = std::uint16_t((255 - i) * 257);
            blue[std::size_t(i)] = std::uint16_t((i * 97 % 256) * 256 + 200);
        }
        TIFFSetField(pTiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    }
    const bool bSeparate = p.nPlanar == PLANARCONFIG_SEPARATE;
    const int nPlanes = bSeparate ? p.nSamples : 1;
    const int nPlaneSamples = bSeparate ? 1 : p.nSamples;
    bool bOk = true;
    if (p.nTileSize) {
        TIFFSetField(pTiff, TIFFTAG_TILEWIDTH, p.nTileSize);
        TIFFSetField(pTiff, TIFFTAG_TILELENGTH, p.nTileSize);
        for (int nPlane = 0; nPlane < nPlanes; ++nPlane) {
            for (int y0 = 0; y0 < p.nHeight; y0 += int(p.nTileSize)) {
                for (int x0 = 0; x0 < p.nWidth; x0 += int(p.nTileSize)) {
                    std::vector<std::uint8_t> tile;
                    for (int r = 0; r < int(p.nTileSize); ++r) {
                        const std::vector<std::uint8_t> row =
                            Row(p, y0 + r, bSeparate ? nPlane : 0, nPlaneSamples, x0, int(p.nTileSize));
                        tile.insert(tile.end(), row.begin(), row.end());
                    }
                    bOk = bOk && TIFFWriteTile(pTiff, tile.data(), std::uint32_t(x0), std::uint32_t(y0), 0,
                                               std::uint16_t(nPlane)) >= 0;
                }
            }
        }
    } else {
        TIFFSetField(pTiff, TIFFTAG_ROWSPERSTRIP, p.nRowsPerStrip ? p.nRowsPerStrip : std::uint32_t(p.nHeight));
        for (int nPlane = 0; nPlane < nPlanes; ++nPlane) {
            for (int y = 0; y < p.nHeight; ++y) {
                std::vector<std::uint8_t> row = Row(p, y, bSeparate ? nPlane : 0, nPlaneSamples, 0, p.nWidth);
                bOk = bOk && TIFFWriteScanline(pTiff, row.data(), std::uint32_t(y), std::uint16_t(nPlane)) >= 0;
            }
        }
    }
    TIFFClose(pTiff);
    QFile file(strPath);
    if (!bOk || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

CTiffParts Grey()
{
    CTiffParts p;
    p.nSamples = 1;
    p.nPhotometric = PHOTOMETRIC_MINISBLACK;
    return p;
}

struct CTiffCase {
    const char* pszName;
    std::function<CTiffParts()> parts;
    // What is done to the written file; none for a sound one.
    std::function<void(QByteArray&)> spoil;
    bool bPlain;  // taken by the direct reader
};

void PrintTo(const CTiffCase& c, std::ostream* os) { *os << c.pszName; }

// The offset of the first strip or tile's data, read back from the file itself.
qint64 FirstDataOffset(const QByteArray& bytes)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath("read.tif");
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return -1;
    file.close();
    TIFF* pTiff = TIFFOpen(strPath.toLocal8Bit().constData(), "r");
    if (!pTiff)
        return -1;
    toff_t* pOffsets = nullptr;
    const bool bTiled = TIFFIsTiled(pTiff);
    const bool bGot = TIFFGetField(pTiff, bTiled ? TIFFTAG_TILEOFFSETS : TIFFTAG_STRIPOFFSETS, &pOffsets) && pOffsets;
    const qint64 nOffset = bGot ? qint64(pOffsets[0]) : -1;
    TIFFClose(pTiff);
    return nOffset;
}

const CTiffCase kCases[] = {
    {"rgb8_strips", [] { return CTiffParts(); }, {}, true},
    {"rgb8_one_strip", [] {
         CTiffParts p;
         p.nRowsPerStrip = 0;
         return p;
     }, {}, true},
    {"grey8_strips", Grey, {}, true},
    {"rgb8_lzw", [] {
         CTiffParts p;
         p.nCompression = COMPRESSION_LZW;
         return p;
     }, {}, true},
    {"rgb8_lzw_predictor", [] {
         CTiffParts p;
         p.nCompression = COMPRESSION_LZW;
         p.nPredictor = PREDICTOR_HORIZONTAL;
         return p;
     }, {}, true},
    {"grey8_deflate", [] {
         CTiffParts p = Grey();
         p.nCompression = COMPRESSION_ADOBE_DEFLATE;
         return p;
     }, {}, true},
    {"rgb8_packbits", [] {
         CTiffParts p;
         p.nCompression = COMPRESSION_PACKBITS;
         return p;
     }, {}, true},
    {"rgb8_tiles_lzw", [] {
         CTiffParts p;
         p.nTileSize = 16;  // tiles reach past the right and bottom edges
         p.nCompression = COMPRESSION_LZW;
         return p;
     }, {}, true},
    {"grey8_tiles_lzw", [] {
         CTiffParts p = Grey();
         p.nTileSize = 32;
         p.nCompression = COMPRESSION_LZW;
         return p;
     }, {}, true},
    {"orientation_top_left_written", [] {
         CTiffParts p;
         p.nOrientation = ORIENTATION_TOPLEFT;
         return p;
     }, {}, true},
    // Left to the general reader.
    {"rgba8_unassociated", [] {
         CTiffParts p;
         p.nSamples = 4;
         p.extra = {EXTRASAMPLE_UNASSALPHA};
         return p;
     }, {}, false},
    {"rgba8_associated", [] {
         CTiffParts p;
         p.nSamples = 4;
         p.extra = {EXTRASAMPLE_ASSOCALPHA};
         return p;
     }, {}, false},
    {"palette8", [] {
         CTiffParts p;
         p.nSamples = 1;
         p.nPhotometric = PHOTOMETRIC_PALETTE;
         p.bPalette = true;
         return p;
     }, {}, false},
    {"grey16", [] {
         CTiffParts p = Grey();
         p.nBits = 16;
         return p;
     }, {}, false},
    {"rgb16_lzw", [] {
         CTiffParts p;
         p.nBits = 16;
         p.nCompression = COMPRESSION_LZW;
         return p;
     }, {}, false},
    {"grey8_white_is_zero", [] {
         CTiffParts p = Grey();
         p.nPhotometric = PHOTOMETRIC_MINISWHITE;
         return p;
     }, {}, false},
    {"bilevel", [] {
         CTiffParts p = Grey();
         p.nBits = 1;
         return p;
     }, {}, false},
    {"rgb8_planes", [] {
         CTiffParts p;
         p.nPlanar = PLANARCONFIG_SEPARATE;
         return p;
     }, {}, false},
    {"rgb8_bottom_left", [] {
         CTiffParts p;
         p.nOrientation = ORIENTATION_BOTLEFT;
         return p;
     }, {}, false},
    {"rgb8_left_top", [] {
         CTiffParts p;
         p.nOrientation = ORIENTATION_LEFTTOP;
         return p;
     }, {}, false},
    // Uncompressed tiles: the general reader refuses some of them (16 x 16 RGB tiles, measured
    // with Qt 6.4), so all are left to it.
    {"rgb8_tiles_16", [] {
         CTiffParts p;
         p.nTileSize = 16;
         return p;
     }, {}, false},
    {"rgb8_tiles_32", [] {
         CTiffParts p;
         p.nTileSize = 32;
         return p;
     }, {}, false},
    {"grey8_tiles", [] {
         CTiffParts p = Grey();
         p.nTileSize = 16;
         return p;
     }, {}, false},
    // Damaged files.
    {"cut_in_the_last_strip", [] { return CTiffParts(); }, [](QByteArray& b) { b.chop(b.size() / 20); }, false},
    {"cut_to_half", [] { return CTiffParts(); }, [](QByteArray& b) { b.chop(b.size() / 2); }, false},
    {"lzw_cut_short", [] {
         CTiffParts p;
         p.nCompression = COMPRESSION_LZW;
         p.nRowsPerStrip = 0;
         return p;
     }, [](QByteArray& b) {
         // The picture's one strip loses its last bytes, the directory at the file's end stays.
         const qint64 nAt = FirstDataOffset(b);
         if (nAt > 0)
             b.remove(int(nAt) + 300, 200);
     }, false},
    {"lzw_garbled", [] {
         CTiffParts p;
         p.nCompression = COMPRESSION_LZW;
         return p;
     }, [](QByteArray& b) {
         const qint64 nAt = FirstDataOffset(b);
         for (int i = 0; nAt > 0 && i < 64; ++i)
             b[int(nAt) + 2 + i] = char(0xFF);
     }, false},
    {"tiles_cut_short", [] {
         CTiffParts p;
         p.nTileSize = 16;
         p.nCompression = COMPRESSION_ADOBE_DEFLATE;
         return p;
     }, [](QByteArray& b) {
         const qint64 nAt = FirstDataOffset(b);
         if (nAt > 0)
             b.truncate(int(nAt) + 100);
     }, false},
    {"directory_past_the_end", [] { return CTiffParts(); }, [](QByteArray& b) {
         b[4] = char(0xF0);
         b[5] = char(0xFF);
         b[6] = char(0xFF);
         b[7] = char(0x0F);
     }, false},
};

class PlainTiff : public ::testing::TestWithParam<CTiffCase> {};

TEST_P(PlainTiff, OpensAsTheGeneralReaderOpensIt)
{
    const CTiffCase& c = GetParam();
    QByteArray bytes = WriteTiff(c.parts());
    ASSERT_FALSE(bytes.isEmpty());
    const int nWritten = int(bytes.size());
    if (c.spoil) {
        c.spoil(bytes);
        ASSERT_NE(bytes, WriteTiff(c.parts())) << "the damage must change the file";
    }
    ASSERT_LE(int(bytes.size()), nWritten);
    ExpectOpensAsQtReaderDoes(bytes, "tiff", ReadPlainTiff, c.bPlain);
}

INSTANTIATE_TEST_SUITE_P(Files, PlainTiff, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CTiffCase>& info) { return std::string(info.param.pszName); });

// The sizes where the rows' band and the 8 x 8 blocks of the turn into columns leave a rest:
// widths and heights of 1, 2, 7, 8, 9, 15, 16 and 17, and one wider than a band of rows, each
// in strips, in one strip and in packed tiles, in colour and in grey. Pictures smaller than
// one tile, which the general reader refuses, must be refused here as well.
struct CTiffSizeCase {
    const char* pszLayout;
    int nWidth, nHeight;
};

CTiffParts SizedParts(const CTiffSizeCase& c)
{
    CTiffParts p;
    const std::string strLayout = c.pszLayout;
    if (strLayout.rfind("grey8", 0) == 0)
        p = Grey();
    if (strLayout.find("one_strip") != std::string::npos)
        p.nRowsPerStrip = 0;
    if (strLayout.find("tiles") != std::string::npos) {
        p.nTileSize = strLayout.find("tiles32") != std::string::npos ? 32 : 16;
        p.nCompression = COMPRESSION_LZW;
    }
    p.nWidth = c.nWidth;
    p.nHeight = c.nHeight;
    return p;
}

std::vector<CTiffSizeCase> TiffSizeCases()
{
    const std::pair<int, int> kSizes[] = {{1, 1},  {2, 1},  {1, 2},   {7, 2},  {8, 8},  {9, 9},   {15, 1},
                                          {16, 2}, {17, 17}, {2, 15}, {1, 16}, {15, 15}, {16, 16}, {31, 31},
                                          {16, 40}, {33, 2}, {100, 9}, {4001, 3}};
    std::vector<CTiffSizeCase> cases;
    for (const char* pszLayout : {"rgb8_strips", "rgb8_one_strip", "rgb8_tiles_lzw", "rgb8_tiles32_lzw", "grey8_strips",
                                  "grey8_tiles_lzw", "grey8_tiles32_lzw"})
        for (const auto& [w, h] : kSizes)
            cases.push_back({pszLayout, w, h});
    return cases;
}

class PlainTiffSizes : public ::testing::TestWithParam<CTiffSizeCase> {};

TEST_P(PlainTiffSizes, OpensAsTheGeneralReaderOpensIt)
{
    const QByteArray bytes = WriteTiff(SizedParts(GetParam()));
    ASSERT_FALSE(bytes.isEmpty());
    // Every layout here is one the direct reader is meant for, wherever the general reader
    // opens it at all.
    QBuffer qtIn;
    qtIn.setData(bytes);
    qtIn.open(QIODevice::ReadOnly);
    QImage img;
    const bool bQtOpens = QImageReader(&qtIn, "tiff").read(&img);
    ExpectOpensAsQtReaderDoes(bytes, "tiff", ReadPlainTiff, bQtOpens);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlainTiffSizes, ::testing::ValuesIn(TiffSizeCases()),
                         [](const ::testing::TestParamInfo<CTiffSizeCase>& info) {
                             return std::string(info.param.pszLayout) + "_" + std::to_string(info.param.nWidth) + "x" +
                                    std::to_string(info.param.nHeight);
                         });

TEST(PlainTiffBudget, RefusesAPictureBeyondThePixelCap)
{
    const QByteArray bytes = WriteTiff(CTiffParts());
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    CPaneBitmap bmp;
    EXPECT_FALSE(ReadPlainTiff(in, CMemoryBudget(37 * 70 - 1), bmp));
    EXPECT_FALSE(bmp.HasBits());
    ASSERT_TRUE(in.seek(0));
    EXPECT_TRUE(ReadPlainTiff(in, CMemoryBudget(37 * 70), bmp));
    EXPECT_EQ(bmp.GetPixel(36, 69), RGB(Sample(36, 69, 0, 8), Sample(36, 69, 1, 8), Sample(36, 69, 2, 8)));
}
} // namespace
