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
    // column over, 6000 x 2000 three (the two buffers taking turns, the third band short).
    testing::Values(BmpCase{1, 1}, BmpCase{2, 3}, BmpCase{3, 2}, BmpCase{4, 5}, BmpCase{5, 4}, BmpCase{7, 3},
                    BmpCase{1, 70}, BmpCase{70, 1}, BmpCase{5000, 300}, BmpCase{4097, 1100}, BmpCase{6000, 2000}),
    [](const auto& info) {
        return std::to_string(info.param.nWidth) + "x" + std::to_string(info.param.nHeight);
    });

// A device that takes the first nAccepted writes and refuses the rest.
class CRefusingDevice final : public QIODevice
{
public:
    explicit CRefusingDevice(int nAccepted) : m_nLeft(nAccepted) { open(QIODevice::WriteOnly); }
    int m_nWrites = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 nLen) override
    {
        ++m_nWrites;
        return m_nLeft-- > 0 ? nLen : -1;
    }

private:
    int m_nLeft;
};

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

    // A write refused in the middle of a picture of three bands, the next one being made
    // meanwhile: false, and nothing written after it.
    CPaneBitmap large;
    ASSERT_TRUE(large.Create(6000, 2000));
    for (const int nAccepted : {1, 2, 3}) {
        CRefusingDevice device(nAccepted);
        EXPECT_FALSE(WritePaneBmp(large, device)) << nAccepted;
        EXPECT_EQ(device.m_nWrites, nAccepted + 1) << nAccepted;
    }
}
} // namespace
