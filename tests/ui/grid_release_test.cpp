// The grid drawn from a document that is done with gives the same picture as the view's drawing,
// and lets go of the document's pictures on the way.
#include "tests/support/test_doc.h"

#include "view/grid_renderer.h"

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

class GridRelease : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(GridRelease, SamePictureAsTheViewsDrawingAndPanesLetGo)
{
    CTavroDoc docKept, docReleased;
    OpenPictureFor(docKept);
    OpenPictureFor(docReleased);
    GetParam().fnState(docKept);
    GetParam().fnState(docReleased);

    const QImage expected = RenderGrid(docKept);
    const QImage got = RenderGridReleasing(docReleased);
    ASSERT_FALSE(expected.isNull());
    ASSERT_EQ(got.size(), expected.size());
    ASSERT_EQ(got.format(), expected.format());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            ASSERT_EQ(got.pixel(x, y), expected.pixel(x, y)) << "at (" << x << ", " << y << ")";

    EXPECT_EQ(docReleased.m_pPixels, nullptr);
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
