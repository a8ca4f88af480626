// The grid drawn into an image, as the headless mode and the export write it, is the picture the
// view paints; drawn from a document that is done with, it also lets go of its pictures.
#include "tests/support/test_doc.h"

#include "view/grid_renderer.h"

#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {
struct ReleaseCase {
    const char* pszName;
    std::function<void(CTavroDoc&)> fnState;  // brings a freshly opened picture into the state
};

void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.pszName; }

// Captions on every pane, long enough to be cut at the pane's sides, over edges and colours.
void OpenPictureFor(CTavroDoc& doc)
{
    OpenPicture(doc, 70, 45, [](int x, int y) { return RGB(x * 3, y * 5, (x * y) % 256); });
}

const ReleaseCase kCases[] = {
    {"EveryPaneCaptioned", [](CTavroDoc& doc) { doc.OnCmdMsg(ID_SEG_SOBEL); }},
    {"SomePanesHidden", [](CTavroDoc& doc) { doc.OnCmdMsg(ID_SEG_THRESHOLD); }},
    {"BlankCaptions", [](CTavroDoc& doc) { doc.OnCmdMsg(ID_HIST_COMPRESS); }},
    {"OnlyTheSource", [](CTavroDoc& doc) { doc.OnCmdMsg(ID_OTHER_GRAY); }},
    // After File > New: the size stays, no pane has a bitmap; captions set later show on white.
    {"PanesWithoutBitmaps",
     [](CTavroDoc& doc) {
         doc.OnNewDocument();
         doc.OnCmdMsg(ID_SEG_ROBERTS);
     }},
};

// What the view paints: the background, then DrawGrid over the whole grid.
QImage PaintedGrid(const CTavroDoc& doc)
{
    QImage img(2 * doc.PaneWidth(), 2 * doc.PaneHeight(), QImage::Format_RGB32);
    img.fill(kGridBackground);
    QPainter painter(&img);
    DrawGrid(painter, doc, QRegion(img.rect()));
    painter.end();
    return img;
}

void ExpectSamePicture(const QImage& got, const QImage& expected)
{
    ASSERT_FALSE(expected.isNull());
    ASSERT_EQ(got.size(), expected.size());
    ASSERT_EQ(got.format(), expected.format());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            ASSERT_EQ(got.pixel(x, y), expected.pixel(x, y)) << "at (" << x << ", " << y << ")";
}

class GridRelease : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(GridRelease, SamePictureAsTheViewPaints)
{
    CTavroDoc doc;
    OpenPictureFor(doc);
    GetParam().fnState(doc);
    const QImage expected = PaintedGrid(doc);
    ExpectSamePicture(RenderGrid(doc), expected);
    // The document is as it was.
    ExpectSamePicture(RenderGrid(doc), expected);
}

TEST_P(GridRelease, ReleasingGivesTheSamePictureAndLetsPanesGo)
{
    CTavroDoc docKept, docReleased;
    OpenPictureFor(docKept);
    OpenPictureFor(docReleased);
    GetParam().fnState(docKept);
    GetParam().fnState(docReleased);

    ExpectSamePicture(RenderGridReleasing(docReleased), PaintedGrid(docKept));

    EXPECT_FALSE(docReleased.HasSourcePixels());
    for (int nPane = 0; nPane < 4; ++nPane) {
        const CPaneBitmap* pBmp = docReleased.GetPaneBitmap(nPane);
        EXPECT_TRUE(!pBmp || !pBmp->HasBits()) << "pane " << nPane;
    }
}

INSTANTIATE_TEST_SUITE_P(States, GridRelease, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(GridRelease, NoPictureGivesNoGrid)
{
    CTavroDoc doc;
    EXPECT_TRUE(RenderGridReleasing(doc).isNull());
}
} // namespace
