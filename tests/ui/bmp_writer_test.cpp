// The BMP writer for single panes: the same bytes as the image writer gives for the pane's
// image, whatever the row padding and however many bands of rows the picture needs.
#include "output/bmp_writer.h"
#include "platform/pane_bitmap.h"

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <string>

namespace {
struct BmpCase {
    int nWidth, nHeight;
};

void PrintTo(const BmpCase& c, std::ostream* os) { *os << c.nWidth << " x " << c.nHeight; }

class PaneBmpWriter : public testing::TestWithParam<BmpCase> {};

TEST_P(PaneBmpWriter, WritesWhatTheImageWriterWrites)
{
    const BmpCase& c = GetParam();
    CPaneBitmap bmp;
    ASSERT_TRUE(bmp.Create(c.nWidth, c.nHeight));
    unsigned nNoise = 99;
    for (int x = 0; x < c.nWidth; ++x)
        for (int y = 0; y < c.nHeight; ++y) {
            nNoise = nNoise * 1103515245u + 12345u;
            bmp.SetPixel(x, y, RGB(x * 7, y * 3, int(nNoise >> 24)));
        }

    QBuffer expected;
    expected.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImageWriter(&expected, "bmp").write(bmp.ToImage()));
    QBuffer got;
    got.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WritePaneBmp(bmp, got));
    EXPECT_EQ(got.data().toHex().toStdString(), expected.data().toHex().toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PaneBmpWriter,
    // Widths 1 to 4 need each padding; the columns go across four at a time, so 5 and 7 leave
    // one and three over; 4097 x 1100 takes two bands of rows (the second one short) with a
    // column over.
    testing::Values(BmpCase{1, 1}, BmpCase{2, 3}, BmpCase{3, 2}, BmpCase{4, 5}, BmpCase{5, 4}, BmpCase{7, 3},
                    BmpCase{1, 70}, BmpCase{70, 1}, BmpCase{5000, 300}, BmpCase{4097, 1100}),
    [](const auto& info) {
        return std::to_string(info.param.nWidth) + "x" + std::to_string(info.param.nHeight);
    });

TEST(PaneBmpWriterFails, OnAnEmptyBitmapAndARefusedWrite)
{
    CPaneBitmap empty;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(WritePaneBmp(empty, buffer));

    CPaneBitmap bmp;
    ASSERT_TRUE(bmp.Create(8, 8));
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_FALSE(WritePaneBmp(bmp, readOnly));
}
} // namespace
