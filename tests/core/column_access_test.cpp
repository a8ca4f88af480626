// Whole-column pane access: what it reads, and that a column's writes echo exactly as the same
// writes made one by one through SetColor.
#include "tests/support/test_doc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// A recording link with an echo interval chosen by the test. Each document gets its own link with
// the same interval, so the two lists of recorded echoes can be compared entry by entry.
class CSampledLink : public CRecordingLink
{
public:
    explicit CSampledLink(int nInterval) : m_nInterval(nInterval) {}
    int EchoInterval() const override { return m_nInterval; }

private:
    int m_nInterval;
};

constexpr int kW = 5, kH = 7;

COLORREF ColourOf(int nPane, int x, int y)
{
    // Within a pane each position has its own colour, so a value written to the wrong row or
    // column shows up. For panes 0 to 3 no component passes 255: pane 2 at x=1, y=3 gives RGB(103,
    // 41, 92).
    return RGB(nPane * 50 + 3, x * 40 + 1, y * 30 + 2);
}

void OpenFixture(CTavroDoc& doc, bool bAfterNew)
{
    OpenPicture(doc, kW, kH, [](int x, int y) { return RGB(x * 50, y * 30, 7); });
    if (bAfterNew) {
        ASSERT_TRUE(doc.OnNewDocument());  // size and buffer stay, the bitmaps go
    }
}
} // namespace

struct ColumnEchoCase {
    const char* pszName;
    int nInterval;
    // The order counts: within one row the writes go to the panes in this order, and the echoes
    // must come out in the same one. A case lists one to three panes, the sizes that the switch in
    // the test spells out.
    std::vector<int> panes;
    int yFirst, nRows;
    bool bAfterNew;
};

void PrintTo(const ColumnEchoCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

class ColumnEcho : public ::testing::TestWithParam<ColumnEchoCase> {};

TEST_P(ColumnEcho, MatchesPixelByPixelWrites)
{
    const ColumnEchoCase& c = GetParam();
    CTavroDoc docPlain, docColumn;
    OpenFixture(docPlain, c.bAfterNew);
    OpenFixture(docColumn, c.bAfterNew);
    CSampledLink linkPlain(c.nInterval), linkColumn(c.nInterval);
    docPlain.SetMainWindow(&linkPlain);
    docColumn.SetMainWindow(&linkColumn);
    // Two writes before the columns, so that the countdown does not start fresh.
    for (CTavroDoc* pDoc : {&docPlain, &docColumn}) {
        pDoc->SetGray(1, 0, 0, 9);
        pDoc->SetGray(2, 0, 1, 9);
    }

    for (int x = 0; x < kW; ++x) {
        // Row first, then pane: with panes {2, 3} the writes run (2, y0), (3, y0), (2, y1) and so
        // on. The other document fills one pane's whole column after another, so EchoColumnWrites
        // has to restore this interleaving itself.
        for (int y = c.yFirst; y < c.yFirst + c.nRows; ++y)
            for (const int nPane : c.panes)
                docPlain.SetColor(nPane, x, y, ColourOf(nPane, x, y));

        for (const int nPane : c.panes) {
            // The column is indexed by the picture's y, not from yFirst. Pane 7 comes through here
            // too, so the pointer must be writable even for a pane that does not exist.
            COLORREF* pColumn = docColumn.WriteColumn(nPane, x);
            for (int y = c.yFirst; y < c.yFirst + c.nRows; ++y)
                pColumn[y] = ColourOf(nPane, x, y);
        }
        switch (c.panes.size()) {
        case 1: docColumn.EchoColumnWrites(x, c.yFirst, c.nRows, {c.panes[0]}); break;
        case 2: docColumn.EchoColumnWrites(x, c.yFirst, c.nRows, {c.panes[0], c.panes[1]}); break;
        default:
            docColumn.EchoColumnWrites(x, c.yFirst, c.nRows, {c.panes[0], c.panes[1], c.panes[2]});
        }
    }

    ASSERT_EQ(linkColumn.echoes.size(), linkPlain.echoes.size());
    // Two empty lists would agree without showing anything, so a case needs an interval short
    // enough to give at least one echo.
    ASSERT_FALSE(linkPlain.echoes.empty());
    for (std::size_t i = 0; i < linkPlain.echoes.size(); ++i) {
        const auto &a = linkPlain.echoes[i], &b = linkColumn.echoes[i];
        EXPECT_EQ(b.nPane, a.nPane) << "echo " << i;
        EXPECT_EQ(b.xGrid, a.xGrid) << "echo " << i;
        EXPECT_EQ(b.yGrid, a.yGrid) << "echo " << i;
        EXPECT_EQ(b.c, a.c) << "echo " << i;
    }
    for (int nPane = 0; nPane < 4; ++nPane)
        EXPECT_EQ(GrayRows(docColumn, nPane), GrayRows(docPlain, nPane)) << "pane " << nPane;
    // The countdown carries on identically after the columns.
    docPlain.SetGray(3, 1, 1, 1);
    docColumn.SetGray(3, 1, 1, 1);
    EXPECT_EQ(linkColumn.echoes.size(), linkPlain.echoes.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnEcho,
    ::testing::Values(ColumnEchoCase{"EveryWrite", 1, {2}, 0, kH, false},
                      ColumnEchoCase{"SampledOnePane", 3, {1}, 0, kH, false},
                      ColumnEchoCase{"SampledTwoPanesInterleaved", 4, {2, 3}, 0, kH, false},
                      ColumnEchoCase{"ThreePanesInnerRows", 5, {3, 1, 2}, 1, kH - 2, false},
                      ColumnEchoCase{"IntervalLongerThanColumn", 11, {2}, 0, kH, false},
                      ColumnEchoCase{"PanesWithoutBitmap", 3, {2, 3}, 0, kH, true},
                      ColumnEchoCase{"PaneZeroAndInvalidPane", 2, {0, 7}, 0, kH, false}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST(ColumnAccess, ReadColumnReadsWhatGetGrayReads)
{
    for (const bool bAfterNew : {false, true}) {
        CTavroDoc doc;
        OpenFixture(doc, bAfterNew);
        doc.SetGray(2, 3, 4, 77);  // one pane with something in it, when it has a bitmap
        for (const int nPane : {0, 1, 2, 3, -1, 4}) {
            for (int x = 0; x < kW; ++x) {
                // The low byte of a COLORREF is its red part. GetGray takes the pane last, whereas
                // SetColor takes it first. Panes -1 and 4 must also yield a column of kH readable
                // entries.
                const COLORREF* pColumn = doc.ReadColumn(nPane, x);
                for (int y = 0; y < kH; ++y)
                    EXPECT_EQ(int(pColumn[y] & 0xFF), doc.GetGray(x, y, nPane))
                        << "pane " << nPane << " at " << x << "," << y << (bAfterNew ? " after New" : "");
            }
        }
    }
}
