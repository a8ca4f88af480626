// The PNG writer the exports use: whatever the picture and however its rows are split into
// bands compressed apart, the file decodes to exactly the picture's pixels.
#include "output/image_export.h"
#include "output/png_writer.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {
// Builds synthetic pictures, has the PNG writer encode them under varied thread, band and level
// settings, and compares what Qt's own decoder reads back pixel by pixel. The parameterised test
// writes to a memory buffer; separate tests cover the export to a file, a device that can't be
// written, and which images are accepted.
struct PngCase {
    const char* pszName;
    int nWidth, nHeight;
    int nThreads, nBandRows;  // 0: the writer's own choice
    int nLevel;
};

// Flat blocks, ramps and noise side by side, so that every filter byte value and both long and
// short matches turn up.
QImage MakePicture(int nWidth, int nHeight)
{
    QImage img(nWidth, nHeight, QImage::Format_RGB32);
    unsigned nNoise = 12345;
    for (int y = 0; y < nHeight; ++y) {
        auto* pRow = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < nWidth; ++x) {
            // Stepped for every pixel, not just the noisy third, from a fixed seed; unsigned
            // overflow wraps, so each run gets the same picture.
            nNoise = nNoise * 1103515245u + 12345u;
            if (x < nWidth / 3)
                pRow[x] = qRgb(200, 30, 30);
            else if (x < 2 * nWidth / 3)
                pRow[x] = qRgb(x & 0xFF, y & 0xFF, (x + y) & 0xFF);
            else
                pRow[x] = qRgb(int(nNoise >> 24), int(nNoise >> 16) & 0xFF, int(nNoise >> 8) & 0xFF);
        }
    }
    return img;
}

// Returns void because ASSERT_ macros need it; a failure leaves only this helper, not the calling
// test.
void ExpectSamePixels(const QImage& expected, const QImage& decoded)
{
    ASSERT_FALSE(decoded.isNull());
    ASSERT_EQ(decoded.size(), expected.size());
    // The decoder picks its own image format, so bring it to RGB32 before comparing.
    const QImage got = decoded.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            ASSERT_EQ(got.pixel(x, y), expected.pixel(x, y)) << "at (" << x << ", " << y << ")";
}

class PngWriterTest : public testing::TestWithParam<PngCase> {};

TEST_P(PngWriterTest, DecodesToTheSamePixels)
{
    const PngCase& c = GetParam();
    const QImage img = MakePicture(c.nWidth, c.nHeight);
    ASSERT_TRUE(CanWritePng(img));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CPngOptions options;
    options.nThreads = c.nThreads;
    options.nBandRows = c.nBandRows;
    options.nLevel = c.nLevel;
    ASSERT_TRUE(WritePng(img, buffer, options));
    ExpectSamePixels(img, QImage::fromData(buffer.data(), "PNG"));
}

// Heights that aren't a multiple of the band size leave a short last band: 173 rows in bands of 16
// make ten full ones and one of 13, and 20 rows make just two bands for 8 threads.
const PngCase kPngCases[] = {
    {"1x1", 1, 1, 0, 0, 1},
    {"one_row", 300, 1, 0, 0, 1},
    {"one_column", 1, 300, 0, 0, 1},
    {"one_band", 97, 40, 1, 0, 1},
    {"bands_of_16_rows_on_3_threads", 131, 173, 3, 16, 1},
    {"more_threads_than_bands", 50, 20, 8, 16, 1},
    {"stored_not_compressed", 64, 70, 2, 16, 0},
    {"best_compression", 64, 70, 2, 16, 9},
    {"wide_noise", 2049, 37, 4, 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Pictures, PngWriterTest, testing::ValuesIn(kPngCases),
                         [](const testing::TestParamInfo<PngCase>& info) { return std::string(info.param.pszName); });

TEST(PngWriter, ExportWritesTheSamePixelsToAFile)
{
    // Deletes the directory when it goes out of scope, so the file must be read back before the
    // test ends.
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("grid.png"));
    const QImage img = MakePicture(321, 123);
    QString strError;
    ASSERT_TRUE(WriteImageFile(img, strPath, strError)) << strError.toStdString();
    ExpectSamePixels(img, QImage(strPath));
}

TEST(PngWriter, AReadOnlyDeviceIsAFailure)
{
    // Declared before the buffer, which keeps a pointer to it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_FALSE(WritePng(MakePicture(20, 20), buffer));
}

TEST(PngWriter, TakesOnlyOpaqueNonEmptyPictures)
{
    EXPECT_FALSE(CanWritePng(QImage()));
    // Same size as the accepted image below, so the format alone decides.
    EXPECT_FALSE(CanWritePng(QImage(10, 10, QImage::Format_ARGB32)));
    EXPECT_TRUE(CanWritePng(QImage(10, 10, QImage::Format_RGB32)));
}
} // namespace
