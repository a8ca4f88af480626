// Files made to break a loader: impossible sizes, fields that contradict each other or the
// file, and files cut short at every length. Each is refused or shows a fully defined picture,
// and none makes the loader take more memory than the file justifies.
#include "tests/core/bmp_bytes.h"
#include "tests/core/heap_watch.h"
#include "tests/support/test_doc.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {
// The loader's own working memory: a read buffer, a band of rows and small tables.
constexpr std::size_t kWorkingBytes = 2 * 1024 * 1024;

constexpr COLORREF kA = RGB(10, 20, 30);
constexpr COLORREF kB = RGB(200, 100, 50);
constexpr COLORREF kC = RGB(1, 2, 3);
constexpr COLORREF kD = RGB(250, 251, 252);

// A valid 2 x 2 24-bit file to spoil one field at a time.
CRawBmp Rgb24()
{
    CRawBmp bmp;
    bmp.nWidth = 2;
    bmp.nHeight = 2;
    bmp.pixels = Hex("010203 040506 0000 070809 0a0b0c 0000");
    return bmp;
}

CRawBmp Pal8(std::uint32_t nCompression = 0)
{
    CRawBmp bmp;
    bmp.nBitCount = 8;
    bmp.nWidth = 4;
    bmp.nHeight = 3;
    bmp.nCompression = nCompression;
    bmp.palette = {kA, kB, kC, kD};
    bmp.nColorsUsed = 4;
    bmp.pixels = nCompression ? Hex("0301 0102 0000 0403 0000 0003 000102 00 0103 0001")
                              : Hex("01010102 03030303 00010203");
    return bmp;
}

struct HostileCase {
    const char* pszName;
    std::function<QByteArray()> make;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.pszName; }

HostileCase Spoilt(const char* pszName, std::function<void(CRawBmp&)> spoil, CRawBmp (*base)() = Rgb24)
{
    return {pszName, [=] {
                CRawBmp bmp = base();
                spoil(bmp);
                return bmp.Bytes();
            }};
}

HostileCase Patched(const char* pszName, int nAt, QByteArray patch)
{
    return {pszName, [=] { return Rgb24().Bytes().replace(nAt, patch.size(), patch); }};
}

CRawBmp Pal8Plain() { return Pal8(0); }
CRawBmp Pal8Rle() { return Pal8(1); }

class BmpRefused : public ::testing::TestWithParam<HostileCase> {};

TEST_P(BmpRefused, IsNotABitmapAndCostsNoPictureMemory)
{
    const QByteArray bytes = GetParam().make();
    CHeapWatch watch;
    const CLoaded loaded = LoadBytes(bytes);
    EXPECT_EQ(loaded.result, EBmpLoadResult::NotABitmap);
    EXPECT_LT(watch.PeakBytes(), kWorkingBytes);
}

const std::int64_t kTwoTo31 = std::int64_t(1) << 31;

const HostileCase kRefusedCases[] = {
    Patched("signature_BA", 0, "BA"),
    // header sizes that no header has
    Spoilt("header_0", [](CRawBmp& b) { b.nHeaderBytes = 0; }),
    Spoilt("header_13", [](CRawBmp& b) { b.nHeaderBytes = 13; }),
    Spoilt("header_66", [](CRawBmp& b) { b.nHeaderBytes = 66; }),
    Spoilt("header_huge", [](CRawBmp& b) { b.nHeaderBytes = 0xFFFFFFF0u; }),
    Spoilt("planes_0", [](CRawBmp& b) { b.nPlanes = 0; }),
    Spoilt("planes_2", [](CRawBmp& b) { b.nPlanes = 2; }),
    Spoilt("bitcount_0", [](CRawBmp& b) { b.nBitCount = 0; }),
    Spoilt("bitcount_3", [](CRawBmp& b) { b.nBitCount = 3; }),
    Spoilt("bitcount_64", [](CRawBmp& b) { b.nBitCount = 64; }),
    Spoilt("bitcount_30000", [](CRawBmp& b) { b.nBitCount = 30000; }),
    // sizes: 0, negative widths, 2^31 (which reads as INT_MIN), and heights alike
    Spoilt("width_0", [](CRawBmp& b) { b.nWidth = 0; }),
    Spoilt("width_negative", [](CRawBmp& b) { b.nWidth = -2; }),
    Spoilt("width_2pow31", [](CRawBmp& b) { b.nWidth = kTwoTo31; }),
    Spoilt("height_0", [](CRawBmp& b) { b.nHeight = 0; }),
    Spoilt("height_2pow31", [](CRawBmp& b) { b.nHeight = kTwoTo31; }),
    // huge claims in a tiny file
    Spoilt("width_2pow31_minus_1", [](CRawBmp& b) { b.nWidth = kTwoTo31 - 1; }),
    Spoilt("height_2pow31_minus_1", [](CRawBmp& b) { b.nHeight = kTwoTo31 - 1; }),
    Spoilt("top_down_2pow31_minus_1", [](CRawBmp& b) { b.nHeight = -(kTwoTo31 - 1); }),
    Spoilt("both_2pow31_minus_1", [](CRawBmp& b) { b.nWidth = b.nHeight = kTwoTo31 - 1; }),
    Spoilt("30000_squared", [](CRawBmp& b) { b.nWidth = b.nHeight = 30000; }),
    Spoilt("os2_65535_squared", [](CRawBmp& b) { b.nHeaderBytes = 12; b.nWidth = b.nHeight = 65535; }),
    // compressions that do not exist or do not fit the bit count
    Spoilt("jpeg", [](CRawBmp& b) { b.nCompression = 4; }),
    Spoilt("png", [](CRawBmp& b) { b.nCompression = 5; }),
    Spoilt("compression_7", [](CRawBmp& b) { b.nCompression = 7; }),
    Spoilt("compression_max", [](CRawBmp& b) { b.nCompression = 0xFFFFFFFFu; }),
    Spoilt("bitfields_24_bit", [](CRawBmp& b) { b.nCompression = 3; b.masks = {0xFF0000, 0xFF00, 0xFF}; }),
    Spoilt("rle8_24_bit", [](CRawBmp& b) { b.nCompression = 1; }),
    Spoilt("rle4_8_bit", [](CRawBmp& b) { b.nCompression = 2; }, Pal8Rle),
    Spoilt("rle8_4_bit", [](CRawBmp& b) { b.nBitCount = 4; }, Pal8Rle),
    Spoilt("rle8_top_down", [](CRawBmp& b) { b.nHeight = -b.nHeight; }, Pal8Rle),
    // in an OS/2 2.x header, 3 is Huffman coding and 4 is 24-bit RLE
    Spoilt("os2_huffman", [](CRawBmp& b) { b.nHeaderBytes = 64; b.nBitCount = 16; b.nCompression = 3; b.masks = {0x7C00, 0x3E0, 0x1F}; }),
    Spoilt("os2_rle24", [](CRawBmp& b) { b.nHeaderBytes = 64; b.nCompression = 4; }),
    // channel masks
    Spoilt("mask_with_a_gap", [](CRawBmp& b) { b.nBitCount = 32; b.nCompression = 3; b.masks = {0xF0F00000, 0xFF00, 0xFF}; }),
    Spoilt("mask_9_bits", [](CRawBmp& b) { b.nBitCount = 32; b.nCompression = 3; b.masks = {0x1FF0000, 0xFF00, 0xFF}; }),
    Spoilt("mask_past_16_bits", [](CRawBmp& b) { b.nBitCount = 16; b.nCompression = 3; b.masks = {0x1F0000, 0x3E0, 0x1F}; }),
    Spoilt("masks_all_empty", [](CRawBmp& b) { b.nBitCount = 32; b.nCompression = 3; b.masks = {0, 0, 0}; }),
    // where the pixel data starts
    Spoilt("offset_in_header", [](CRawBmp& b) { b.nPixelOffset = 20; }),
    Spoilt("offset_at_end", [](CRawBmp& b) { b.nPixelOffset = std::uint32_t(54 + b.pixels.size()); }),
    Spoilt("offset_past_end", [](CRawBmp& b) { b.nPixelOffset = 100000; }),
    Spoilt("offset_max", [](CRawBmp& b) { b.nPixelOffset = 0xFFFFFFFFu; }),
    Spoilt("rle_offset_past_end", [](CRawBmp& b) { b.nPixelOffset = 5000; }, Pal8Rle),
    // palettes
    Spoilt("palette_without_room", [](CRawBmp& b) { b.palette.clear(); }, Pal8Plain),
    Spoilt("palette_claims_more_than_the_file", [](CRawBmp& b) { b.nColorsUsed = 256; b.nPixelOffset = 54 + 1024; }, Pal8Plain),
    // pixel data one byte short of the last row's pixels
    Spoilt("pixels_cut", [](CRawBmp& b) { b.pixels.chop(3); }),
};

INSTANTIATE_TEST_SUITE_P(Hostile, BmpRefused, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

// Pictures whose data could be all there but that exceed the pixel budget are refused before
// any pixel memory is taken.
TEST(BmpBudget, LargerThanTheBudgetIsTooLargeWithoutAllocating)
{
    struct Case {
        const char* pszName;
        CRawBmp bmp;
        qint64 nMaxPixels;
    };
    CRawBmp rleWide = Pal8Rle(), rleTall = Pal8Rle(), rleSquare = Pal8Rle();
    rleWide.nWidth = kTwoTo31 - 1;
    rleTall.nHeight = kTwoTo31 - 1;
    rleSquare.nWidth = rleSquare.nHeight = 16385;
    const Case cases[] = {
        {"rle_2pow31_minus_1_wide", rleWide, kMaxImagePixels},
        {"rle_2pow31_minus_1_tall", rleTall, kMaxImagePixels},
        {"rle_just_over_2pow28", rleSquare, kMaxImagePixels},
        {"complete_file_over_a_lowered_budget", Rgb24(), 3},
    };
    for (const Case& c : cases) {
        CHeapWatch watch;
        EXPECT_EQ(LoadBytes(c.bmp.Bytes(), c.nMaxPixels).result, EBmpLoadResult::TooLarge) << c.pszName;
        EXPECT_LT(watch.PeakBytes(), kWorkingBytes) << c.pszName;
    }
    EXPECT_EQ(LoadBytes(Rgb24().Bytes(), 4).result, EBmpLoadResult::Ok) << "exactly the budget";
}

TEST(BmpBudget, LoadingHoldsOnlyThePictureBesidesItsWorkingMemory)
{
    // A picture tall and wide enough to use the row band and several read buffers.
    constexpr int w = 1500, h = 1000;
    CRawBmp bmp;
    bmp.nWidth = w;
    bmp.nHeight = h;
    bmp.pixels = QByteArray(w * h * 3, '\x5a');
    QBuffer buffer;
    buffer.setData(bmp.Bytes());
    buffer.open(QIODevice::ReadOnly);
    CPaneBitmap pane;
    CHeapWatch watch;
    ASSERT_EQ(LoadBmp(buffer, kMaxImagePixels, pane), EBmpLoadResult::Ok);
    EXPECT_LT(watch.PeakBytes(), std::size_t(w) * h * sizeof(COLORREF) + kWorkingBytes);
}

// --- Files cut short ----------------------------------------------------------------------------

TEST(BmpCut, UncompressedFileLoadsOnlyWithAllItsPixels)
{
    // 5 x 3 at 24 bits: rows of 15 bytes padded to 16. Only the last row's padding may be missing.
    CRawBmp bmp;
    bmp.nWidth = 5;
    bmp.nHeight = 3;
    for (int i = 0; i < 3 * 16; ++i)
        bmp.pixels.append(char(i % 16 == 15 ? 0 : 1 + i));
    const QByteArray full = bmp.Bytes();
    const CLoaded whole = LoadBytes(full);
    ASSERT_EQ(whole.result, EBmpLoadResult::Ok);
    const int nNeeded = int(full.size()) - 1;
    for (int n = 0; n <= full.size(); ++n) {
        const CLoaded cut = LoadBytes(full.left(n));
        if (n < nNeeded) {
            EXPECT_EQ(cut.result, EBmpLoadResult::NotABitmap) << "cut at " << n;
        } else {
            EXPECT_EQ(cut.result, EBmpLoadResult::Ok) << "cut at " << n;
            EXPECT_EQ(cut.rows, whole.rows) << "cut at " << n;
        }
    }
}

TEST(BmpCut, RunLengthFileShowsWhatItHoldsAndBlackForTheRest)
{
    const QByteArray full = Pal8Rle().Bytes();
    const CLoaded whole = LoadBytes(full);
    ASSERT_EQ(whole.result, EBmpLoadResult::Ok);
    const int nDataStart = 14 + 40 + 4 * 4;
    std::vector<std::vector<COLORREF>> previous;
    for (int n = 0; n <= full.size(); ++n) {
        // Two loads with the heap filled differently: a pixel nobody wrote would differ.
        CLoaded cut, again;
        {
            CHeapWatch zeros(0x00);
            cut = LoadBytes(full.left(n));
        }
        {
            CHeapWatch ones(0xFF);
            again = LoadBytes(full.left(n));
        }
        if (n <= nDataStart) {
            EXPECT_EQ(cut.result, EBmpLoadResult::NotABitmap) << "cut at " << n;
            continue;
        }
        ASSERT_EQ(cut.result, EBmpLoadResult::Ok) << "cut at " << n;
        EXPECT_EQ(cut.rows, again.rows) << "cut at " << n;
        // Every pixel is the full picture's or black, and a longer file never shows less.
        for (std::size_t y = 0; y < whole.rows.size(); ++y) {
            for (std::size_t x = 0; x < whole.rows[y].size(); ++x) {
                const COLORREF c = cut.rows[y][x];
                EXPECT_TRUE(c == whole.rows[y][x] || c == RGB(0, 0, 0)) << "cut at " << n << ", " << x << "," << y;
                if (!previous.empty() && previous[y][x] != RGB(0, 0, 0)) {
                    EXPECT_EQ(c, previous[y][x]) << "cut at " << n << ", " << x << "," << y;
                }
            }
        }
        previous = cut.rows;
    }
    EXPECT_EQ(previous, whole.rows);
}

TEST(BmpCut, SkippedRunLengthPixelsAreBlackInEveryLayout)
{
    // A move far up a tall picture skips whole bands of rows; in a very wide one the rows go
    // straight into the columns. Either way the pixels skipped are black, whatever the heap held.
    struct Case {
        int nWidth, nHeight;
        const char* pszData;
        int xSecond, ySecond;  // where the second run lands, y from the top
    };
    const Case cases[] = {
        {3, 200, "0101 0002 0096 0102 0001", 1, 200 - 1 - 150},
        {200000, 2, "0101 0002 0a01 0102 0001", 11, 0},
    };
    for (const Case& c : cases) {
        CRawBmp bmp = Pal8Rle();
        bmp.nWidth = c.nWidth;
        bmp.nHeight = c.nHeight;
        bmp.pixels = Hex(c.pszData);
        for (int nFill : {0x00, 0xFF}) {
            QBuffer buffer;
            buffer.setData(bmp.Bytes());
            buffer.open(QIODevice::ReadOnly);
            CPaneBitmap pane;
            {
                CHeapWatch watch(nFill);
                ASSERT_EQ(LoadBmp(buffer, kMaxImagePixels, pane), EBmpLoadResult::Ok);
            }
            int nWrong = 0;
            for (int x = 0; x < c.nWidth; ++x) {
                for (int y = 0; y < c.nHeight; ++y) {
                    const COLORREF expected = x == 0 && y == c.nHeight - 1 ? kB
                                              : x == c.xSecond && y == c.ySecond ? kC
                                                                                 : RGB(0, 0, 0);
                    nWrong += pane.GetPixel(x, y) != expected;
                }
            }
            EXPECT_EQ(nWrong, 0) << c.nWidth << " x " << c.nHeight << ", heap filled with " << nFill;
        }
    }
}

// --- Devices ------------------------------------------------------------------------------------

class CPipeLikeBuffer : public QBuffer
{
public:
    bool isSequential() const override { return true; }
};

TEST(BmpDevice, PipeIsRefused)
{
    // A pipe has no size to check the headers against and might never end.
    CPipeLikeBuffer pipe;
    pipe.setData(Rgb24().Bytes());
    pipe.open(QIODevice::ReadOnly);
    CPaneBitmap bmp;
    EXPECT_EQ(LoadBmp(pipe, kMaxImagePixels, bmp), EBmpLoadResult::NotABitmap);
    EXPECT_FALSE(bmp.HasBits());
}

TEST(BmpDevice, FailedLoadLeavesTheBitmapEmpty)
{
    QBuffer buffer;
    buffer.setData(Rgb24().Bytes());
    buffer.open(QIODevice::ReadOnly);
    CPaneBitmap bmp;
    ASSERT_EQ(LoadBmp(buffer, kMaxImagePixels, bmp), EBmpLoadResult::Ok);
    QBuffer junk;
    junk.setData("not a picture");
    junk.open(QIODevice::ReadOnly);
    EXPECT_EQ(LoadBmp(junk, kMaxImagePixels, bmp), EBmpLoadResult::NotABitmap);
    EXPECT_FALSE(bmp.HasBits());
}

TEST(BmpDocument, TooLargeReachesTheUserAsOutOfMemory)
{
    const QString strPath = WriteTempFile("budget.bmp", Rgb24().Bytes());
    CTavroDoc doc;
    doc.SetMaxImagePixels(3);
    CMessageRecorder recorder;
    EXPECT_FALSE(doc.OnOpenDocument(strPath));
    EXPECT_EQ(recorder.messages, QStringList{QString::fromUtf8("内存分配失败！")});
}
} // namespace

// 24-bit files are read many rows at a time: a picture of several bands must keep every pixel
// in its place whichever way up its rows are stored, and a cut anywhere (inside a band, at a
// band's end, in the last row) gives the same verdict as a file read row by row.
struct CBandCase {
    const char* pszName;
    int nWidth, nHeight;
    bool bTopDown;
};

void PrintTo(const CBandCase& c, std::ostream* os) { *os << c.pszName; }

class BmpBands : public ::testing::TestWithParam<CBandCase> {};

TEST_P(BmpBands, EveryPixelLandsInPlaceAndOnlyACompleteFileLoads)
{
    const CBandCase& c = GetParam();
    const int nStride = (3 * c.nWidth + 3) / 4 * 4;
    CRawBmp bmp;
    bmp.nWidth = c.nWidth;
    bmp.nHeight = c.bTopDown ? -c.nHeight : c.nHeight;
    // Stored row k shows picture row y; blue and green say the column, red the row.
    for (int k = 0; k < c.nHeight; ++k) {
        const int y = c.bTopDown ? k : c.nHeight - 1 - k;
        QByteArray row(nStride, '\0');
        for (int x = 0; x < c.nWidth; ++x) {
            row[3 * x] = char(x);
            row[3 * x + 1] = char(x >> 8);
            row[3 * x + 2] = char(y);
        }
        bmp.pixels += row;
    }
    const QByteArray full = bmp.Bytes();
    const CLoaded whole = LoadBytes(full);
    ASSERT_EQ(whole.result, EBmpLoadResult::Ok);
    for (int y = 0; y < c.nHeight; ++y)
        for (int x = 0; x < c.nWidth; ++x)
            ASSERT_EQ(whole.rows[std::size_t(y)][std::size_t(x)], RGB(y, x >> 8, x)) << x << ", " << y;

    const int nData = int(full.size()) - c.nHeight * nStride;
    const int nPadding = nStride - 3 * c.nWidth;
    // Cuts around the end of each stored row, where a band may end.
    for (int k = 1; k <= c.nHeight; ++k) {
        for (const int nBack : {0, 1, nPadding, nPadding + 1}) {
            const int n = nData + k * nStride - nBack;
            const CLoaded cut = LoadBytes(full.left(n));
            const bool bComplete = n >= int(full.size()) - nPadding;
            EXPECT_EQ(cut.result, bComplete ? EBmpLoadResult::Ok : EBmpLoadResult::NotABitmap) << "cut at " << n;
            if (bComplete)
                EXPECT_EQ(cut.rows, whole.rows) << "cut at " << n;
        }
    }
}

const CBandCase kBandCases[] = {
    {"37x70_bottom_up", 37, 70, false},
    {"37x70_top_down", 37, 70, true},
    {"9x33_bottom_up", 9, 33, false},
    {"1x65_top_down", 1, 65, true},
    {"300x17_bottom_up", 300, 17, false},
};
INSTANTIATE_TEST_SUITE_P(Pictures, BmpBands, ::testing::ValuesIn(kBandCases),
                         [](const ::testing::TestParamInfo<CBandCase>& info) { return std::string(info.param.pszName); });
