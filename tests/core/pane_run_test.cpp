// SetColorRun: a column run written at once looks to the pane and to the echo target exactly
// like the same pixels written one by one.
#include "tests/support/test_doc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records each echo with the whole echoed column as the pane held it at that moment.
class CSnapshotLink : public CEchoTarget
{
public:
    CSnapshotLink(const CTavroDoc& doc, int nInterval) : m_doc(doc), m_nInterval(nInterval) {}
    int EchoInterval() const override { return m_nInterval; }
    void EchoPixel(int nPane, int xGrid, int yGrid, COLORREF c) override
    {
        std::vector<COLORREF> column;
        if (const CPaneBitmap* pBmp = m_doc.GetPaneBitmap(nPane)) {
            const int x = xGrid - m_doc.PaneOriginX(nPane);
            for (int y = 0; y < pBmp->Height(); ++y)
                column.push_back(pBmp->GetPixel(x, y));
        }
        log.push_back({nPane, xGrid, yGrid, c, column});
    }
    void InvalidateAll() override {}

    struct Entry {
        int nPane, xGrid, yGrid;
        COLORREF c;
        std::vector<COLORREF> column;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> log;

private:
    const CTavroDoc& m_doc;
    int m_nInterval;
};

struct ColumnRun {
    int nPane, x, y, nCount;
};

// Runs of every length around the intervals below, in several columns and panes.
const ColumnRun kRuns[] = {{1, 0, 0, 5}, {1, 0, 5, 64}, {1, 0, 69, 131}, {2, 1, 0, 1}, {2, 1, 1, 0},
                     {2, 1, 1, 2}, {3, 2, 10, 100}, {0, 1, 7, 9}, {1, 2, 0, 200}};

COLORREF ColorOf(int nRun, int k)
{
    return RGB(nRun * 20 + k % 7, k & 0xFF, 5);
}

class SetColorRunEcho : public ::testing::TestWithParam<int> {};

TEST_P(SetColorRunEcho, MatchesSingleWrites)
{
    for (bool bNewDocument : {false, true}) {
        // After File > New the panes have no bitmaps, yet writes are still echoed.
        CTavroDoc a, b;
        for (CTavroDoc* pDoc : {&a, &b}) {
            OpenPicture(*pDoc, 3, 200, [](int x, int y) { return RGB(x, y, 0); });
            if (bNewDocument)
                pDoc->OnNewDocument();
        }
        CSnapshotLink linkA(a, GetParam()), linkB(b, GetParam());
        a.SetEchoTarget(&linkA);
        b.SetEchoTarget(&linkB);
        int nRun = 0;
        for (const ColumnRun& r : kRuns) {
            std::vector<COLORREF> colors;
            for (int k = 0; k < r.nCount; ++k)
                colors.push_back(ColorOf(nRun, k));
            a.SetColorRun(r.nPane, r.x, r.y, colors.data(), r.nCount);
            for (int k = 0; k < r.nCount; ++k)
                b.SetColor(r.nPane, r.x, r.y + k, colors[k]);
            ++nRun;
        }
        ASSERT_FALSE(linkB.log.empty());
        EXPECT_TRUE(linkA.log == linkB.log) << linkA.log.size() << " echoes against " << linkB.log.size();
        if (bNewDocument)
            continue;
        for (int p = 0; p <= 3; ++p)
            EXPECT_EQ(a.GetPaneBitmap(p)->ToImage(), b.GetPaneBitmap(p)->ToImage()) << "pane " << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Intervals, SetColorRunEcho, ::testing::Values(1, 3, 64, 500),
                         [](const auto& info) { return "Every" + std::to_string(info.param); });

TEST(SetColorRun, WithoutEchoTargetWritesThePixels)
{
    CTavroDoc doc;
    OpenPicture(doc, 2, 6, [](int, int) { return RGB(0, 0, 0); });
    const COLORREF colors[3] = {RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3)};
    doc.SetColorRun(2, 1, 2, colors, 3);
    EXPECT_EQ(GrayRows(doc, 2), (std::vector<std::vector<int>>{{0, 0}, {0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 0}}));
}

} // namespace
