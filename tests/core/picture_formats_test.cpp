// Every kind of picture the program opens, written by the tests and compared pixel by pixel
// with the colours a viewer shows: grey as R = G = B, palettes as their colours, 16-bit
// channels rounded to nearest, alpha over white, orientation tags applied. The file's name
// says nothing (every file here is called .img): the content decides.
#include "platform/picture_kind.h"
#include "tests/support/picture_files.h"
#include "tests/support/test_doc.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace {
// Builds small pictures from arithmetic patterns, encodes them in many formats, opens the files
// through CTavroDoc and checks the pixels that come out. The pattern functions turn a pixel's
// coordinates into its value; the image builders feed them to an encoder, while the expectation
// functions work out from the same patterns what must be shown, so no decoder is checked against
// its own output. A row of kCases joins the two sides, and the parameterised test runs once per
// row: make the bytes, write a temporary file, open it, compare. A change to a pattern therefore
// moves both sides together. Separate tests cover a BMP under a misleading name and the patterns
// of the file dialog's filters.
constexpr int kW = 13, kH = 7;  // odd sizes: no row or column lines up with anything

// The three channels use different multipliers, so swapped channels or axes show up. The mask
// wraps large values: (3, 2) gives 133, 157 and 276 & 255 = 20.
COLORREF Colour(int x, int y)
{
    return RGB((x * 37 + y * 11) & 255, (x * 5 + y * 71) & 255, (x * 90 + y * 3) & 255);
}
int Grey(int x, int y) { return (x * 19 + y * 37) & 255; }
// The result is even, so it stays below 255 and no pixel is fully opaque: blending counts
// everywhere. (0, 0) gets 0 and must come out white.
int Alpha(int x, int y) { return (x * 40 + y * 30) & 255; }
// Index yields 0 to 3, so this needs exactly four entries. They must stay distinct, or a wrong
// index would go unnoticed.
const std::vector<QRgb> kPalette = {qRgb(250, 10, 20), qRgb(5, 240, 30), qRgb(1, 2, 3), qRgb(120, 130, 250)};
int Index(int x, int y) { return (x + 2 * y) % 4; }
// 16-bit samples, among them the ones that round differently from cutting to the top byte.
int Deep(int x, int y, int nChannel)
{
    // 129 is the telling sample: 129 / 257 is just over one half and rounds to 1, while its top
    // byte is 0. Its neighbour 128 falls just under and rounds to 0.
    static const int kEdges[] = {0, 128, 129, 65407, 65535, 32767, 32896};
    // The first seven pixels of the top row carry the edge values, shifted by one per channel: at
    // x = 0 red is 0, green 128, blue 129 and alpha 65407. The rest of the picture takes the
    // wrapped formula below.
    if (y == 0 && x < 7)
        return kEdges[(x + nChannel) % 7];
    return (x * 9973 + y * 7919 + nChannel * 3001) & 0xFFFF;
}
// 65535 is 257 * 255, so this is v / 257 to the nearest whole number: 32767 gives 127 and 32896
// gives 128.
int Round16(int v) { return int(std::lround(v * 255.0 / 65535.0)); }
// Both arguments run from 0 to 1. The blend stays in floating point and is rounded once at the
// end; with a = 0 the colour drops out and the result is 255.
int Over(double c, double a) { return int(std::lround(255.0 * (c * a + (1.0 - a)))); }

// Goes through the channels one by one because the palette holds QRgb values while the comparison
// works on COLORREF.
COLORREF PaletteColour(int x, int y)
{
    const QRgb c = kPalette[std::size_t(Index(x, y))];
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// QImage leaves the new pixels uninitialised, so set has to write the pixel it is called for; the
// loops visit the whole picture row by row.
QImage Picture(QImage::Format fmt, int w, int h, const std::function<void(QImage&, int, int)>& set)
{
    QImage img(w, h, fmt);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            set(img, x, y);
    return img;
}

QImage ColourImage()
{
    return Picture(QImage::Format_RGB32, kW, kH, [](QImage& i, int x, int y) { i.setPixel(x, y, ColorRefToQRgb(Colour(x, y))); });
}
QImage GreyImage()
{
    // Stores the grey byte directly, so no colour conversion comes between the pattern and the
    // encoder.
    return Picture(QImage::Format_Grayscale8, kW, kH, [](QImage& i, int x, int y) { i.scanLine(y)[x] = uchar(Grey(x, y)); });
}
QImage PaletteImage()
{
    QImage img(kW, kH, QImage::Format_Indexed8);
    // The colour table has to be in place before the loop, since setPixel rejects an index the
    // table does not hold. That is why this picture is not built through Picture().
    img.setColorTable(QList<QRgb>(kPalette.begin(), kPalette.end()));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            img.setPixel(x, y, uint(Index(x, y)));
    return img;
}
QImage AlphaImage()
{
    // ARGB32 is not premultiplied, so the colour is kept in full beside its alpha, even where
    // alpha is 0.
    return Picture(QImage::Format_ARGB32, kW, kH, [](QImage& i, int x, int y) {
        const COLORREF c = Colour(x, y);
        i.setPixel(x, y, qRgba(GetRValue(c), GetGValue(c), GetBValue(c), Alpha(x, y)));
    });
}
// Alpha is the fourth channel of Deep. Without it the format is RGBX64, which requires the unused
// channel to be 65535.
QImage Deep16Image(bool bAlpha)
{
    return Picture(bAlpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64, kW, kH, [=](QImage& i, int x, int y) {
        // Writes the 8-byte pixel in place: setPixel takes an 8-bit QRgb and would lose the low
        // bytes that the rounding cases depend on.
        auto* p = reinterpret_cast<QRgba64*>(i.scanLine(y)) + x;
        *p = QRgba64::fromRgba64(quint16(Deep(x, y, 0)), quint16(Deep(x, y, 1)), quint16(Deep(x, y, 2)),
                                 quint16(bAlpha ? Deep(x, y, 3) : 65535));
    });
}
QImage Grey16Image()
{
    return Picture(QImage::Format_Grayscale16, kW, kH, [](QImage& i, int x, int y) {
        reinterpret_cast<quint16*>(i.scanLine(y))[x] = quint16(Deep(x, y, 0));
    });
}
COLORREF Deep16Colour(int x, int y) { return RGB(Round16(Deep(x, y, 0)), Round16(Deep(x, y, 1)), Round16(Deep(x, y, 2))); }
// Blends from the 16-bit samples and rounds once; rounding the channels to 8 bits first could
// shift the result by a level. At (4, 0) the alpha sample is kEdges[7 % 7] = 0, so white is
// expected.
COLORREF Deep16AlphaColour(int x, int y)
{
    const double a = Deep(x, y, 3) / 65535.0;
    return RGB(Over(Deep(x, y, 0) / 65535.0, a), Over(Deep(x, y, 1) / 65535.0, a), Over(Deep(x, y, 2) / 65535.0, a));
}
// The same blend from 8-bit samples, hence the division by 255 for colour and alpha alike.
COLORREF AlphaColour(int x, int y)
{
    const COLORREF c = Colour(x, y);
    const double a = Alpha(x, y) / 255.0;
    return RGB(Over(GetRValue(c) / 255.0, a), Over(GetGValue(c) / 255.0, a), Over(GetBValue(c) / 255.0, a));
}

// A picture of flat 16 x 16 blocks, six colours in two columns and three rows, so that JPEG
// keeps each block's colour within its rounding and any turn or flip shows.
constexpr int kBlockW = 32, kBlockH = 48;
// Valid only for x below 32 and y below 48, as the index is not checked. (20, 35) gives 2 * 2 + 1
// = 5, the last colour.
COLORREF BlockColour(int x, int y)
{
    static const COLORREF kColours[] = {RGB(220, 30, 30), RGB(30, 200, 40), RGB(40, 50, 210),
                                        RGB(240, 240, 240), RGB(20, 20, 20), RGB(200, 180, 30)};
    return kColours[(y / 16) * 2 + x / 16];
}
QImage BlockImage()
{
    return Picture(QImage::Format_RGB32, kBlockW, kBlockH, [](QImage& i, int x, int y) { i.setPixel(x, y, ColorRefToQRgb(BlockColour(x, y))); });
}
// Takes the red channel as the grey level. The six reds (220, 30, 40, 240, 20, 200) differ, so the
// blocks remain distinguishable.
QImage GreyBlockImage()
{
    return Picture(QImage::Format_Grayscale8, kBlockW, kBlockH, [](QImage& i, int x, int y) {
        i.scanLine(y)[x] = uchar(GetRValue(BlockColour(x, y)));
    });
}

// Orientation 6 turns the stored picture a quarter clockwise, 8 a quarter anticlockwise.
COLORREF Turned6(int x, int y) { return BlockColour(y, kBlockH - 1 - x); }
// x and y are positions in the shown picture, 48 wide and 32 high, mapped back to the stored one.
// (0, 0) reads stored (31, 0), the top right corner; Turned6 reads stored (0, 47) there, the
// bottom left.
COLORREF Turned8(int x, int y) { return BlockColour(kBlockW - 1 - y, x); }

// Flattens the picture row by row from the top, keeping a pixel's samples together: 13 x 7 pixels
// with three samples give 273 values.
std::vector<int> Samples(int w, int h, const std::function<std::vector<int>(int, int)>& fn)
{
    std::vector<int> v;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int s : fn(x, y))
                v.push_back(s);
    return v;
}

// The rows of kCases fill this by position, so reordering the fields means reordering the rows.
struct CFormatCase {
    // Also becomes the test's name and the temporary file's name, so it must be unique and hold
    // only letters, digits and underscores, as GoogleTest requires.
    const char* pszName;
    std::function<QByteArray()> make;
    // The size as shown, after any turn: the orientation cases pass kBlockH as the width and
    // kBlockW as the height.
    int nWidth, nHeight;
    // Called with coordinates of the shown picture, not of the stored one.
    std::function<COLORREF(int, int)> expected;
    int nTolerance;  // per channel: 0 where the format is lossless
    // JPEG keeps colour at half resolution, so colours bleed across the blocks' edges: only
    // the pixels at least 2 away from an edge of the 16 x 16 blocks are compared.
    bool bBlockInteriors = false;
};

// Keeps offsets 2 to 13 in both directions, which is 144 of a block's 256 pixels. It also fits the
// turned pictures, because both sides are multiples of 16.
bool NearBlockEdge(int x, int y)
{
    return x % 16 < 2 || x % 16 > 13 || y % 16 < 2 || y % 16 > 13;
}

// GoogleTest finds this by its name and prints the case's name in place of the struct's raw bytes.
void PrintTo(const CFormatCase& c, std::ostream* os) { *os << c.pszName; }

// The make functions run inside the test, not while this table is initialised, so Qt's encoders
// are not called before main.
const CFormatCase kCases[] = {
    // PNG
    {"png_colour", [] { return QtEncoded(ColourImage(), "png"); }, kW, kH, Colour, 0},
    {"png_grey", [] { return QtEncoded(GreyImage(), "png"); }, kW, kH, [](int x, int y) { return GrayColor(Grey(x, y)); }, 0},
    {"png_palette", [] { return QtEncoded(PaletteImage(), "png"); }, kW, kH, PaletteColour, 0},
    {"png_16bit_colour", [] { return QtEncoded(Deep16Image(false), "png"); }, kW, kH, Deep16Colour, 0},
    {"png_16bit_grey", [] { return QtEncoded(Grey16Image(), "png"); }, kW, kH, [](int x, int y) { return GrayColor(Round16(Deep(x, y, 0))); }, 0},
    {"png_alpha", [] { return QtEncoded(AlphaImage(), "png"); }, kW, kH, AlphaColour, 0},
    {"png_16bit_alpha", [] { return QtEncoded(Deep16Image(true), "png"); }, kW, kH, Deep16AlphaColour, 0},
    // JPEG: within the decoder's rounding, the orientation exact
    {"jpeg_colour", [] { return QtEncoded(BlockImage(), "jpeg", 100); }, kBlockW, kBlockH, BlockColour, 3, true},
    {"jpeg_grey", [] { return QtEncoded(GreyBlockImage(), "jpeg", 100); }, kBlockW, kBlockH, [](int x, int y) { return GrayColor(GetRValue(BlockColour(x, y))); }, 3, true},
    {"jpeg_exif_orientation_6", [] { return WithExifOrientation(QtEncoded(BlockImage(), "jpeg", 100), 6); }, kBlockH, kBlockW, Turned6, 3, true},
    {"jpeg_exif_orientation_8", [] { return WithExifOrientation(QtEncoded(BlockImage(), "jpeg", 100), 8); }, kBlockH, kBlockW, Turned8, 3, true},
    // TIFF
    {"tiff_colour", [] { return QtEncoded(ColourImage(), "tiff"); }, kW, kH, Colour, 0},
    {"tiff_grey", [] { return QtEncoded(GreyImage(), "tiff"); }, kW, kH, [](int x, int y) { return GrayColor(Grey(x, y)); }, 0},
    {"tiff_palette", [] { return QtEncoded(PaletteImage(), "tiff"); }, kW, kH, PaletteColour, 0},
    {"tiff_16bit_colour", [] { return QtEncoded(Deep16Image(false), "tiff"); }, kW, kH, Deep16Colour, 0},
    {"tiff_16bit_grey", [] { return QtEncoded(Grey16Image(), "tiff"); }, kW, kH, [](int x, int y) { return GrayColor(Round16(Deep(x, y, 0))); }, 0},
    // Qt keeps TIFF alpha premultiplied at 8 bits, which costs up to one level.
    {"tiff_alpha", [] { return QtEncoded(AlphaImage(), "tiff"); }, kW, kH, AlphaColour, 1},
    {"tiff_orientation_6", [] { return QtEncoded(BlockImage(), "tiff", -1, QImageIOHandler::TransformationRotate90); }, kBlockH, kBlockW, Turned6, 0},
    {"tiff_orientation_8", [] { return QtEncoded(BlockImage(), "tiff", -1, QImageIOHandler::TransformationRotate270); }, kBlockH, kBlockW, Turned8, 0},
    // GIF (palette only; the first frame)
    {"gif_palette", [] { return MakeGif(kW, kH, kPalette, Samples(kW, kH, [](int x, int y) { return std::vector<int>{Index(x, y)}; })); }, kW, kH, PaletteColour, 0},
    {"gif_grey", [] {
         // Entry i is grey level i, so the values of Grey can serve directly as palette indices.
         std::vector<QRgb> grey;
         for (int i = 0; i < 256; ++i)
             grey.push_back(qRgb(i, i, i));
         return MakeGif(kW, kH, grey, Samples(kW, kH, [](int x, int y) { return std::vector<int>{Grey(x, y)}; }));
     }, kW, kH, [](int x, int y) { return GrayColor(Grey(x, y)); }, 0},
    // An animation shows its first frame: the second one here has every pixel's index moved on.
    {"gif_first_of_two_frames", [] {
         // Both frames share size and palette, so the second one's indices mean the same colours
         // after the splice. Moving the index on by one changes the colour of all pixels, so
         // showing the wrong frame cannot pass.
         const QByteArray first = MakeGif(kW, kH, kPalette, Samples(kW, kH, [](int x, int y) { return std::vector<int>{Index(x, y)}; }));
         const QByteArray second = MakeGif(kW, kH, kPalette, Samples(kW, kH, [](int x, int y) { return std::vector<int>{(Index(x, y) + 1) % 4}; }));
         // The first file without its trailer, then the second one's frame (after its header,
         // screen descriptor and 256-entry colour table) and trailer.
         return first.chopped(1) + second.mid(6 + 7 + 3 * 256);
     }, kW, kH, PaletteColour, 0},
    {"gif_transparent", [] { return MakeGif(kW, kH, kPalette, Samples(kW, kH, [](int x, int y) { return std::vector<int>{Index(x, y)}; }), 2); },
     kW, kH, [](int x, int y) { return Index(x, y) == 2 ? RGB(255, 255, 255) : PaletteColour(x, y); }, 0},
    // WebP, lossless at quality 100
    {"webp_colour", [] { return QtEncoded(ColourImage(), "webp", 100); }, kW, kH, Colour, 0},
    {"webp_alpha", [] { return QtEncoded(AlphaImage(), "webp", 100); }, kW, kH, AlphaColour, 0},
    // PBM, PGM, PPM, plain and raw
    {"pbm_plain", [] { return MakePnm(1, kW, kH, 1, Samples(kW, kH, [](int x, int y) { return std::vector<int>{(x + y) % 3 == 0}; })); },
     kW, kH, [](int x, int y) { return (x + y) % 3 == 0 ? RGB(0, 0, 0) : RGB(255, 255, 255); }, 0},
    {"pbm_raw", [] { return MakePnm(4, kW, kH, 1, Samples(kW, kH, [](int x, int y) { return std::vector<int>{(x * y) % 2}; })); },
     kW, kH, [](int x, int y) { return (x * y) % 2 ? RGB(0, 0, 0) : RGB(255, 255, 255); }, 0},
    {"pgm_plain", [] { return MakePnm(2, kW, kH, 255, Samples(kW, kH, [](int x, int y) { return std::vector<int>{Grey(x, y)}; })); },
     kW, kH, [](int x, int y) { return GrayColor(Grey(x, y)); }, 0},
    {"pgm_raw", [] { return MakePnm(5, kW, kH, 255, Samples(kW, kH, [](int x, int y) { return std::vector<int>{Grey(x, y)}; })); },
     kW, kH, [](int x, int y) { return GrayColor(Grey(x, y)); }, 0},
    {"pgm_raw_16bit", [] { return MakePnm(5, kW, kH, 65535, Samples(kW, kH, [](int x, int y) { return std::vector<int>{Deep(x, y, 0)}; })); },
     kW, kH, [](int x, int y) { return GrayColor(Round16(Deep(x, y, 0))); }, 0},
    {"ppm_plain", [] { return MakePnm(3, kW, kH, 255, Samples(kW, kH, [](int x, int y) {
         const COLORREF c = Colour(x, y);
         return std::vector<int>{GetRValue(c), GetGValue(c), GetBValue(c)};
     })); }, kW, kH, Colour, 0},
    {"ppm_raw", [] { return MakePnm(6, kW, kH, 255, Samples(kW, kH, [](int x, int y) {
         const COLORREF c = Colour(x, y);
         return std::vector<int>{GetRValue(c), GetGValue(c), GetBValue(c)};
     })); }, kW, kH, Colour, 0},
    {"ppm_plain_maxval_1000", [] { return MakePnm(3, kW, kH, 1000, Samples(kW, kH, [](int x, int y) {
         // Samples range from 0 to 1000, the full range of this maxval. The constant 999 scales to
         // 254.745, which must round up to 255 where cutting would give 254.
         return std::vector<int>{(x * 77 + y) % 1001, 999, (y * 131 + x) % 1001};
     })); }, kW, kH, [](int x, int y) {
         // Scales from maxval 1000 with one rounding: at (3, 2) red is 233, giving 59.4 and so 59,
         // and blue is 265, giving 67.6 and so 68.
         auto s = [](int v) { return int(std::lround(v * 255.0 / 1000.0)); };
         return RGB(s((x * 77 + y) % 1001), s(999), s((y * 131 + x) % 1001));
     }, 0},
    {"ppm_raw_16bit", [] { return MakePnm(6, kW, kH, 65535, Samples(kW, kH, [](int x, int y) {
         return std::vector<int>{Deep(x, y, 0), Deep(x, y, 1), Deep(x, y, 2)};
     })); }, kW, kH, Deep16Colour, 0},
};

// A file that cannot be opened reads as empty, which fails the comparison below because the
// written bytes are known not to be empty.
QByteArray ReadAll(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The largest difference of the three channels, not their sum, because the tolerance is per
// channel: (10, 20, 30) against (12, 19, 30) is 2.
int ChannelDistance(COLORREF a, COLORREF b)
{
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

class PictureFormats : public ::testing::TestWithParam<CFormatCase> {};

TEST_P(PictureFormats, OpensAsAViewerShowsIt)
{
    const CFormatCase& c = GetParam();
    const QByteArray bytes = c.make();
    // Stops here if encoding failed, so that a missing Qt image plugin is not mistaken for a
    // failure to open the file.
    ASSERT_FALSE(bytes.isEmpty()) << "the test could not write the picture";
    const QString strPath = WriteTempFile(QString::fromLatin1(c.pszName) + QStringLiteral(".img"), bytes);
    // Taken before the open, to be compared after it.
    const QDateTime written = QFileInfo(strPath).lastModified();

    CTavroDoc doc;
    CMessageRecorder recorder;
    ASSERT_TRUE(doc.OnOpenDocument(strPath)) << recorder.messages.join(QLatin1Char('\n')).toStdString();
    // A successful open must also be silent.
    EXPECT_TRUE(recorder.messages.isEmpty());
    // The size checks are fatal because the loops below read pixels up to the expected width and
    // height.
    ASSERT_EQ(doc.PaneWidth(), c.nWidth);
    ASSERT_EQ(doc.PaneHeight(), c.nHeight);
    const CPaneBitmap* pBmp = doc.GetPaneBitmap(0);
    ASSERT_NE(pBmp, nullptr);
    int nWorst = 0, nOff = 0;
    std::string strFirst;
    for (int y = 0; y < c.nHeight; ++y) {
        for (int x = 0; x < c.nWidth; ++x) {
            // Skipped pixels are left out of the SourceColumn check as well.
            if (c.bBlockInteriors && NearBlockEdge(x, y))
                continue;
            const COLORREF shown = pBmp->GetPixel(x, y), want = c.expected(x, y);
            const int d = ChannelDistance(shown, want);
            nWorst = std::max(nWorst, d);
            // The counter moves only for pixels beyond the tolerance, and the test against 0 lets
            // just the first of them write its description. nWorst also takes in differences
            // within the tolerance.
            if (d > c.nTolerance && nOff++ == 0) {
                char sz[96];
                // The colours print as raw COLORREF values, with red in the lowest byte: RGB(133,
                // 157, 20) reads 149D85.
                std::snprintf(sz, sizeof sz, "(%d, %d) shows %06X, expected %06X", x, y, unsigned(shown), unsigned(want));
                strFirst = sz;
            }
            // The source data must equal the shown pixel itself, not the expected one, so this
            // holds for the lossy formats too. It is indexed by column first, then by row.
            ASSERT_EQ(doc.SourceColumn(x)[y], shown);
        }
    }
    EXPECT_EQ(nOff, 0) << nOff << " pixels off by more than " << c.nTolerance << ", first " << strFirst
                       << "; worst " << nWorst;
    // Opening only ever reads the file.
    EXPECT_EQ(ReadAll(strPath), bytes);
    EXPECT_EQ(QFileInfo(strPath).lastModified(), written);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PictureFormats, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

// The content decides, whatever the name says.
TEST(PictureKinds, BmpNamedPngOpensThroughTheBmpDecoder)
{
    BmpFileLayout layout;
    layout.nWidth = 5;
    layout.nHeight = 3;
    layout.nBitCount = 32;
    // The alpha byte is 0: a BMP keeps ignoring alpha, where a viewer's rule would show white.
    layout.pixel = [](int x, int y) { return std::uint32_t(RGB(x * 40, y * 60, 9)); };
    CTavroDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(WriteTempFile(QStringLiteral("really_a_bmp.png"), MakeBmp(layout))));
    // The far corner of the 5 x 3 picture: 4 * 40 = 160 and 2 * 60 = 120. Blending with alpha 0
    // would give white instead.
    EXPECT_EQ(doc.GetPaneBitmap(0)->GetPixel(4, 2), RGB(160, 120, 9));
}

// The file dialog's filters: every readable kind at once first, then one filter per kind, then
// all files. The names a student's files usually have are matched by the first filter and by
// their own kind's filter only.
bool FilterMatches(const QString& strFilter, const QString& strName)
{
    // Takes what follows the last opening bracket and drops the closing one, so "X (*.tif *.tiff)"
    // leaves two patterns separated by a space. The converted wildcards are anchored, so "*.tif"
    // alone does not match "g.tiff".
    const QString strPatterns = strFilter.section(QLatin1Char('('), -1).chopped(1);
    for (const QString& strPattern : strPatterns.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(strPattern),
                               QRegularExpression::CaseInsensitiveOption)
                .match(strName)
                .hasMatch())
            return true;
    return false;
}

TEST(OpenFileFilters, EveryKindFirstThenOnePerKindThenAllFiles)
{
    const QStringList filters = OpenFileFilters();
    const auto kinds = PictureKinds();
    // Fatal, because the loop below indexes the filters by position: the filter of kinds[i] stands
    // at i + 1, after the combined one.
    ASSERT_EQ(filters.size(), qsizetype(kinds.size()) + 2);
    EXPECT_TRUE(filters.first().startsWith(QStringLiteral("图像文件 ("))) << filters.first().toStdString();
    EXPECT_EQ(filters.last(), QStringLiteral("所有文件 (*)"));

    // Upper-case extensions are mixed in to check that matching ignores case.
    const struct {
        const char* pszName;
        EPictureKind kind;
    } kNames[] = {
        {"a.bmp", EPictureKind::Bmp},   {"b.DIB", EPictureKind::Bmp},   {"c.png", EPictureKind::Png},
        {"d.JPG", EPictureKind::Jpeg},  {"e.jpeg", EPictureKind::Jpeg}, {"f.tif", EPictureKind::Tiff},
        {"g.tiff", EPictureKind::Tiff}, {"h.gif", EPictureKind::Gif},   {"i.webp", EPictureKind::WebP},
        {"j.pbm", EPictureKind::Pnm},   {"k.pgm", EPictureKind::Pnm},   {"l.ppm", EPictureKind::Pnm},
    };
    for (const auto& n : kNames) {
        const QString strName = QString::fromLatin1(n.pszName);
        EXPECT_TRUE(FilterMatches(filters.first(), strName)) << n.pszName;
        // Equality checks both directions: a name must match the filter of its own kind and be
        // rejected by those of the others.
        for (std::size_t i = 0; i < kinds.size(); ++i)
            EXPECT_EQ(FilterMatches(filters[qsizetype(i) + 1], strName), kinds[i].kind == n.kind)
                << n.pszName << " in " << filters[qsizetype(i) + 1].toStdString();
    }
    // Guards against a combined filter that accepts everything, which would satisfy the positive
    // checks above.
    EXPECT_FALSE(FilterMatches(filters.first(), QStringLiteral("notes.txt")));
}
} // namespace
