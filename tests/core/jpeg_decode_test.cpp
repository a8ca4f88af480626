// The common JPEGs are read straight into the panes; every JPEG, plain or not, sound or
// damaged, must open exactly as the general reader opens it: the same verdict, the same pixels.
#include "platform/jpeg_decode.h"
#include "tests/core/direct_reader_check.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {
// Builds small JPEG files in memory with libjpeg and checks that the direct reader and the general
// one agree on them. A recipe holds the settings of one file; a case in the table changes a few of
// them, and may then damage the bytes, when its test runs. Each case also says whether the direct
// reader is expected to take the file itself. A last test calls that reader alone, to pin the
// pixel cap to the exact pixel.
struct CJpegRecipe {
    // Both are one more than a multiple of 16, so with 2 x 2 sampling the last 16 x 16 unit is
    // partial in each direction.
    int nWidth = 33, nHeight = 17;
    J_COLOR_SPACE input = JCS_RGB;       // what the rows hold
    J_COLOR_SPACE stored = JCS_YCbCr;    // how the file keeps them
    int nLumaH = 2, nLumaV = 2;          // the first component's sampling factors
    bool bProgressive = false;
    // Counted in rows of coding units, not pixel rows; 0 writes no restart markers. With 1, the
    // default 17 pixel rows make two unit rows and so one marker between them.
    int nRestartRows = 0;
    QByteArray app1;                     // an APP1 block to write, if any
};

// The picture: smooth parts and sharp ones, so that every kind of block occurs.
int Sample(int x, int y, int c)
{
    // Cells 5 wide and 3 high alternate between two levels, with a ripple of 0 to 39 on top. For c
    // up to 3 the result stays within 10 .. 249: (4, 0, 0) gives 30 + 28 - 20 = 38, and its
    // neighbour (5, 0, 0) gives 200 + 35 - 20 = 215.
    return ((x / 5 + y / 3) % 2 ? 200 : 30) + ((x * 7 + y * 13 + c * 50) % 40) - 20 + 10 * c;
}

QByteArray WriteJpeg(const CJpegRecipe& s)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    // The standard handler ends the process on a fatal error, so a recipe libjpeg rejects stops
    // the whole test program.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* pOut = nullptr;
    unsigned long nOut = 0;
    jpeg_mem_dest(&info, &pOut, &nOut);
    info.image_width = JDIMENSION(s.nWidth);
    info.image_height = JDIMENSION(s.nHeight);
    info.input_components = s.input == JCS_GRAYSCALE ? 1 : s.input == JCS_CMYK ? 4 : 3;
    info.in_color_space = s.input;
    jpeg_set_defaults(&info);
    // Must follow the defaults, which choose a colour space themselves, and precede the sampling
    // factors, which it resets.
    jpeg_set_colorspace(&info, s.stored);
    jpeg_set_quality(&info, 85, TRUE);
    if (info.num_components >= 3) {
        // The other components stay at 1 x 1, so these factors set how far they are reduced.
        // Stored RGB needs 1 here, or green and blue would lose resolution.
        info.comp_info[0].h_samp_factor = s.nLumaH;
        info.comp_info[0].v_samp_factor = s.nLumaV;
    }
    if (s.bProgressive)
        jpeg_simple_progression(&info);
    info.restart_in_rows = s.nRestartRows;
    jpeg_start_compress(&info, TRUE);
    // libjpeg accepts extra markers only between the start of compression and the first row.
    if (!s.app1.isEmpty())
        jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(s.app1.constData()),
                          unsigned(s.app1.size()));
    std::vector<JSAMPLE> row(std::size_t(s.nWidth) * std::size_t(info.input_components));
    for (int y = 0; y < s.nHeight; ++y) {
        for (int x = 0; x < s.nWidth; ++x)
            for (int c = 0; c < info.input_components; ++c)
                row[std::size_t(x * info.input_components + c)] = JSAMPLE(std::clamp(Sample(x, y, c), 0, 255));
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The buffer's address and size are final only after compression has finished. The bytes are
    // copied because libjpeg leaves the buffer to the caller to free.
    QByteArray bytes(reinterpret_cast<const char*>(pOut), qsizetype(nOut));
    std::free(pOut);
    return bytes;
}

// An Exif block whose only tag is the orientation (6: the picture is turned a quarter).
QByteArray ExifOrientation(int nOrientation)
{
    // The explicit length keeps the zero bytes; without it the array would end after "Exif".
    QByteArray exif("Exif\0\0MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\0\0\0\0\0\0\0", 32);
    exif[24] = char(nOrientation);
    return exif;
}

struct CJpegCase {
    const char* pszName;
    std::function<QByteArray()> make;
    bool bPlain;  // read straight into the panes (the rest is the general reader's)
};

QByteArray Make(const std::function<void(CJpegRecipe&)>& change)
{
    CJpegRecipe s;
    change(s);
    return WriteJpeg(s);
}

const CJpegCase kCases[] = {
    {"ycc_420", [] { return Make([](CJpegRecipe&) {}); }, true},
    {"ycc_422", [] { return Make([](CJpegRecipe& s) { s.nLumaV = 1; }); }, true},
    {"ycc_444", [] { return Make([](CJpegRecipe& s) { s.nLumaH = s.nLumaV = 1; }); }, true},
    {"ycc_411", [] { return Make([](CJpegRecipe& s) { s.nLumaH = 4; s.nLumaV = 1; }); }, true},
    {"ycc_440", [] { return Make([](CJpegRecipe& s) { s.nLumaH = 1; s.nLumaV = 2; }); }, true},
    {"rgb_stored", [] { return Make([](CJpegRecipe& s) { s.stored = JCS_RGB; s.nLumaH = s.nLumaV = 1; }); }, true},
    {"grey", [] { return Make([](CJpegRecipe& s) { s.input = s.stored = JCS_GRAYSCALE; }); }, true},
    {"progressive", [] { return Make([](CJpegRecipe& s) { s.bProgressive = true; }); }, true},
    {"restart_markers", [] { return Make([](CJpegRecipe& s) { s.nRestartRows = 1; }); }, true},
    {"size_1x1", [] { return Make([](CJpegRecipe& s) { s.nWidth = s.nHeight = 1; }); }, true},
    {"size_1x70", [] { return Make([](CJpegRecipe& s) { s.nWidth = 1; s.nHeight = 70; }); }, true},
    {"size_2000x3", [] { return Make([](CJpegRecipe& s) { s.nWidth = 2000; s.nHeight = 3; }); }, true},
    {"xmp_block", [] { return Make([](CJpegRecipe& s) { s.app1 = QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 33); }); }, true},
    // Left to the general reader.
    {"exif_turned", [] { return Make([](CJpegRecipe& s) { s.app1 = ExifOrientation(6); }); }, false},
    {"exif_upright", [] { return Make([](CJpegRecipe& s) { s.app1 = ExifOrientation(1); }); }, false},
    {"cmyk", [] { return Make([](CJpegRecipe& s) { s.input = s.stored = JCS_CMYK; }); }, false},
    // Damaged files.
    {"cut_in_half", [] { QByteArray b = Make([](CJpegRecipe&) {}); b.truncate(b.size() / 2); return b; }, false},
    {"no_end_marker", [] { QByteArray b = Make([](CJpegRecipe&) {}); b.chop(2); return b; }, false},
    {"garbage_in_the_data", [] {
         // A larger picture than the default gives a longer stretch of coded data. There a genuine
         // 0xFF is followed by a zero byte, so a bare run of eight cannot pass for picture data.
         QByteArray b = Make([](CJpegRecipe& s) { s.nWidth = 64; s.nHeight = 64; });
         for (qsizetype i = b.size() / 2; i < b.size() / 2 + 8; ++i)
             b[i] = char(0xFF);
         return b;
     }, false},
    {"header_only", [] { return Make([](CJpegRecipe&) {}).left(200); }, false},
};

class PlainJpeg : public ::testing::TestWithParam<CJpegCase> {};

TEST_P(PlainJpeg, OpensAsTheGeneralReaderOpensIt)
{
    const QByteArray bytes = GetParam().make();
    ASSERT_FALSE(bytes.isEmpty());
    ExpectOpensAsQtReaderDoes(bytes, "jpeg", ReadPlainJpeg, GetParam().bPlain);
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, PlainJpeg, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(PlainJpegBudget, RefusesAPictureBeyondThePixelCap)
{
    const QByteArray bytes = Make([](CJpegRecipe&) {});
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    CPaneBitmap bmp;
    // The default picture has 33 * 17 = 561 pixels: a cap of 560 refuses it and leaves the bitmap
    // without bits, while 561 admits it.
    EXPECT_FALSE(ReadPlainJpeg(in, CMemoryBudget(33 * 17 - 1), bmp));
    EXPECT_FALSE(bmp.HasBits());
    // The refused attempt may have moved the read position, so the second one starts again from
    // the first byte.
    in.seek(0);
    EXPECT_TRUE(ReadPlainJpeg(in, CMemoryBudget(33 * 17), bmp));
}
} // namespace
