// The grid as the view draws it, checked pixel by pixel on RenderGrid's picture (the same
// drawing code the view paints with).
#include "tests/ui/window_fixture.h"

#include "view/grid_renderer.h"

#include <QFontMetrics>

#include <algorithm>
#include <climits>

namespace {
constexpr QRgb kRed = 0xFFFF0000;

// Colours that are never pure red, one per pane.
COLORREF PaneColor(int nPane, int x, int y)
{
    switch (nPane) {
    case 0: return RGB(10 + x, 20 + y, 200);
    case 1: return RGB(0, 90, 10 + x);
    case 2: return RGB(40, 40 + y, 40);
    default: return RGB(250, 250, 10 + x + y);
    }
}

// A W x H picture whose panes 1..3 are filled with their PaneColor.
void OpenFilledDoc(CTavroDoc& doc, int W, int H)
{
    OpenPicture(doc, W, H, [](int x, int y) { return PaneColor(0, x, y); });
    for (int p = 1; p < 4; ++p)
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y)
                doc.SetColor(p, x, y, PaneColor(p, x, y));
}

struct RedBox {
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    int n = 0;
    void Add(int x, int y)
    {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        ++n;
    }
};

RedBox RedPixelsIn(const QImage& img, const QRect& rc)
{
    RedBox box;
    for (int y = rc.top(); y <= rc.bottom(); ++y)
        for (int x = rc.left(); x <= rc.right(); ++x)
            if (img.pixel(x, y) == kRed)
                box.Add(x, y);
    return box;
}

int CaptionHeight()
{
    return QFontMetrics(CaptionFont()).height();
}
} // namespace

TEST(GridDrawing, CaptionedPanesAtTheirPlacesAndHiddenPanesShowTheBackground)
{
    CTavroDoc doc;
    const int W = 30, H = 20;
    OpenFilledDoc(doc, W, H);
    doc.SetCaption(0, " ");  // drawn, no visible text
    doc.SetCaption(1, " ");
    doc.SetCaption(2, nullptr);
    doc.SetCaption(3, " ");

    const QImage img = RenderGrid(doc);
    ASSERT_EQ(img.size(), QSize(2 * W, 2 * H));
    for (int p = 0; p < 4; ++p) {
        const int xo = (p % 2) * W, yo = (p / 2) * H;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const QRgb expected = p == 2 ? kGridBackground : ColorRefToQRgb(PaneColor(p, x, y));
                ASSERT_EQ(img.pixel(xo + x, yo + y), expected) << "pane " << p << " at " << x << "," << y;
            }
    }
}

TEST(GridDrawing, CaptionIsRedAtTheBottomCentreOfItsPaneAndNowhereElse)
{
    CTavroDoc doc;
    const int W = 160, H = 60;
    OpenFilledDoc(doc, W, H);
    doc.SetCaption(0, nullptr);
    doc.SetCaption(1, "Sobel 算子");
    doc.SetCaption(2, " ");
    doc.SetCaption(3, nullptr);

    const QImage img = RenderGrid(doc);
    const QRect rcPane1(W, 0, W, H);
    const RedBox inside = RedPixelsIn(img, rcPane1);
    ASSERT_GT(inside.n, 20);
    EXPECT_EQ(RedPixelsIn(img, img.rect()).n, inside.n) << "red outside pane 1";
    // Within the bottom line of the pane, resting on its bottom edge, centred across it.
    EXPECT_GE(inside.y0, H - CaptionHeight());
    EXPECT_GE(inside.y1, H - 6);
    EXPECT_NEAR((inside.x0 + inside.x1) / 2.0, W + W / 2.0, 3.0);
    // The picture shows between the letters: a pixel of the caption's line that is not red
    // keeps the pane's colour.
    for (int x = inside.x0; x <= inside.x1; ++x) {
        const QRgb c = img.pixel(x, inside.y1);
        if (c != kRed) {
            ASSERT_EQ(c, ColorRefToQRgb(PaneColor(1, x - W, inside.y1))) << x;
        }
    }
}

TEST(GridDrawing, CaptionWiderThanItsPaneIsCutAtBothEdges)
{
    CTavroDoc doc;
    const int W = 24, H = 18;
    OpenFilledDoc(doc, W, H);
    doc.SetCaption(0, "拉普拉斯8邻模板加权锐化 a=0.9");
    doc.SetCaption(3, "拉普拉斯8邻模板加权锐化 a=0.9");

    const QImage img = RenderGrid(doc);
    for (int p : {0, 3}) {
        const QRect rc((p % 2) * W, (p / 2) * H, W, H);
        const RedBox box = RedPixelsIn(img, rc);
        ASSERT_GT(box.n, 0) << p;
        EXPECT_LE(box.x0, rc.left() + 2) << p;
        EXPECT_GE(box.x1, rc.right() - 2) << p;
    }
    EXPECT_EQ(RedPixelsIn(img, img.rect()).n,
              RedPixelsIn(img, QRect(0, 0, W, H)).n + RedPixelsIn(img, QRect(W, H, W, H)).n);
    // Hidden panes 1 and 2 stay background although a caption spills towards them.
    for (const QRect& rc : {QRect(W, 0, W, H), QRect(0, H, W, H)})
        for (int y = rc.top(); y <= rc.bottom(); ++y)
            for (int x = rc.left(); x <= rc.right(); ++x)
                ASSERT_EQ(img.pixel(x, y), kGridBackground) << x << "," << y;
}

TEST(GridDrawing, PaneWithACaptionButNoBitmapShowsOnlyTheCaption)
{
    // After File -> New the size stays and a command captions panes 2 and 3, which have no
    // bitmaps.
    CTavroDoc doc;
    OpenFilledDoc(doc, 60, 40);
    ASSERT_TRUE(doc.OnNewDocument());
    doc.OnCmdMsg(ID_SEG_THRESHOLD);
    ASSERT_FALSE(doc.GetPaneBitmap(2)->HasBits());
    ASSERT_NE(doc.GetCaption(2), nullptr);

    const QImage img = RenderGrid(doc);
    ASSERT_EQ(img.size(), QSize(120, 80));
    const RedBox red = RedPixelsIn(img, img.rect());
    EXPECT_GT(red.n, 0);
    EXPECT_TRUE(QRect(0, 40, 120, 40).contains(QRect(QPoint(red.x0, red.y0), QPoint(red.x1, red.y1))));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_TRUE(img.pixel(x, y) == kGridBackground || img.pixel(x, y) == kRed) << x << "," << y;
}

TEST(GridDrawing, NothingToDrawWithoutASize)
{
    CTavroDoc doc;
    doc.OnCmdMsg(ID_SEG_THRESHOLD);  // captions set on an empty document
    EXPECT_TRUE(RenderGrid(doc).isNull());
}

TEST(GridDrawing, CaptionsAndWindowTextsHaveChineseGlyphs)
{
    // Without a CJK face every caption would come out as boxes.
    const QFontMetrics fm(CaptionFont());
    for (const char16_t ch : u"原图浅色部分拉普拉斯锐化")
        if (ch) {
            EXPECT_TRUE(fm.inFont(QChar(ch))) << int(ch);
        }
}

// A caption too wide for its pane as the zoomed view draws it: the name gives way, the values
// stay whole.
struct FitCaptionCase {
    const char* pszName;
    const char* pszCaption;
    const char* pszValues;  // what must survive at the end; empty: the name alone is shortened
    int nWidthPercent;      // of the caption's own width
};

class FitCaptionTest : public ::testing::TestWithParam<FitCaptionCase> {};

TEST_P(FitCaptionTest, ShortensTheNameAndKeepsTheValues)
{
    const FitCaptionCase& c = GetParam();
    const QFontMetrics fm(CaptionFont());
    const QString strCaption = QString::fromUtf8(c.pszCaption);
    const QString strValues = QString::fromUtf8(c.pszValues);
    const int nWidth = fm.horizontalAdvance(strCaption) * c.nWidthPercent / 100;
    const QString strFit = FitCaption(strCaption, fm, nWidth);
    if (c.nWidthPercent >= 100) {
        EXPECT_EQ(strFit, strCaption);
        return;
    }
    EXPECT_LE(fm.horizontalAdvance(strFit), nWidth) << strFit.toStdString();
    EXPECT_TRUE(strFit.endsWith(strValues)) << strFit.toStdString();
    EXPECT_TRUE(strFit.contains(QChar(0x2026))) << strFit.toStdString();
    // What is left of the name is its beginning.
    const QString strKept = strFit.section(QChar(0x2026), 0, 0);
    EXPECT_TRUE(strCaption.startsWith(strKept)) << strFit.toStdString();
    EXPECT_FALSE(strKept.isEmpty()) << strFit.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Captions, FitCaptionTest,
    ::testing::Values(FitCaptionCase{"fits", "Sobel edges T=40", "", 100},
                      FitCaptionCase{"english_strength", "Laplacian weighted 8-neighbour sharpening a=0.4", "a=0.4", 60},
                      FitCaptionCase{"chinese_threshold", "Sobel 算子勾勒边界 T=70", "T=70", 70},
                      FitCaptionCase{"window_size", "平滑_中值滤波(十字窗) 3*3", "3*3", 60},
                      FitCaptionCase{"percent_without_space", "直方图自动阈值线性拉伸8%", "8%", 60},
                      FitCaptionCase{"mapping", "Histogram linear compression 0-255→100-200", "0-255→100-200", 75},
                      FitCaptionCase{"no_values", "Lines through the top-left corner", "", 50}),
    [](const ::testing::TestParamInfo<FitCaptionCase>& info) { return std::string(info.param.pszName); });
