// A command run without a window on several threads must leave the document byte for byte as
// one thread leaves it: every pane and every caption. The pictures here are the awkward ones
// for bands and for the vector kernels: widths on either side of 8 and 16 lanes (1, 2, 7, 8, 9,
// 15, 16, 17 columns), one or two rows high, and pictures tall enough to be cut into bands of
// one or two columns, so that a band is the picture's left or right border; each is run on
// two and three threads and on more threads than the picture has columns. The result panes
// start filled with a colour of their own, so a column a band misses shows.
#include "doc/command_values.h"
#include "ops/column_bands.h"
#include "tests/support/test_doc.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {
// Sets the threads the documents made while it lives may use, and puts back the default, one.
class CStepThreadsScope
{
public:
    explicit CStepThreadsScope(int nThreads) { CTavroDoc::SetStepThreads(nThreads); }
    ~CStepThreadsScope() { CTavroDoc::SetStepThreads(1); }
    CStepThreadsScope(const CStepThreadsScope&) = delete;
    CStepThreadsScope& operator=(const CStepThreadsScope&) = delete;
};

COLORREF Pattern(int x, int y)
{
    const int v = (x * 67 + y * 29 + (x * y) % 31) % 256;
    return (x + y / 3) % 3 ? RGB(v, (v * 7) % 256, 255 - v) : RGB(255 - v, v / 2, (v * 3 + 40) % 256);
}

enum class EValues { Default, Highest };

CParamValues ValuesOf(const CCommandDesc& cmd, EValues kind)
{
    CParamValues values = DefaultValues(cmd);
    if (kind == EValues::Highest)
        for (int i = 0; i < cmd.ParamCount(); ++i)
            values[i] = cmd.aParam[i].dMax;
    return values;
}

// The document after cmd ran with values on nThreads threads, from the pattern and result panes
// filled with colours no operation writes.
CDocSnapshot RunOn(int nThreads, const CCommandDesc& cmd, const CParamValues& values, int nWidth, int nHeight)
{
    const CStepThreadsScope threads(nThreads);
    CTavroDoc doc;
    OpenPicture(doc, nWidth, nHeight, Pattern);
    for (int nPane = 1; nPane <= 3; ++nPane)
        FillPane(doc, nPane, RGB(1, 2, 3 + nPane));
    doc.RunCommand(cmd, values);
    return CDocSnapshot(doc);
}

struct CSize {
    int nWidth, nHeight;
};

// Small pictures, one band whatever the threads; and tall ones the cut gives bands of one or
// two columns (2 x 65536, 9 x 65536) or two bands of 8 and 9 columns (17 x 8192).
const CSize kSizes[] = {{1, 1}, {2, 1},  {7, 2},  {8, 1},   {9, 2},        {15, 16},      {16, 17},
                        {17, 9}, {4001, 2}, {2, 65536}, {9, 65536}, {17, 8192}};

using CThreadCase = std::tuple<const CCommandDesc*, CSize, EValues>;
class ThreadCount : public testing::TestWithParam<CThreadCase> {};

TEST_P(ThreadCount, AnyNumberOfThreadsLeavesTheDocumentAsOneDoes)
{
    const auto& [pCmd, size, kind] = GetParam();
    const CParamValues values = ValuesOf(*pCmd, kind);
    const CDocSnapshot one = RunOn(1, *pCmd, values, size.nWidth, size.nHeight);
    for (int nThreads : {2, 3, size.nWidth + 5}) {
        SCOPED_TRACE(std::to_string(nThreads) + " threads");
        const CDocSnapshot many = RunOn(nThreads, *pCmd, values, size.nWidth, size.nHeight);
        EXPECT_EQ(many.captions, one.captions);
        for (int nPane = 0; nPane < 4; ++nPane)
            EXPECT_TRUE(many.panes[nPane] == one.panes[nPane]) << "pane " << nPane;
        EXPECT_TRUE(many.pixels == one.pixels) << "the picture's pixels";
    }
}

std::string ThreadCaseName(const testing::TestParamInfo<CThreadCase>& info)
{
    const auto& [pCmd, size, kind] = info.param;
    return std::string(pCmd->pszIdName) + "_" + std::to_string(size.nWidth) + "x" + std::to_string(size.nHeight) +
           (kind == EValues::Highest ? "_highest" : "_defaults");
}

INSTANTIATE_TEST_SUITE_P(Commands, ThreadCount,
                         testing::Combine(testing::ValuesIn(CommandsWithSteps()), testing::ValuesIn(kSizes),
                                          testing::Values(EValues::Default, EValues::Highest)),
                         ThreadCaseName);

// The tall pictures above are cut as their comments say, so the cases reach the bands meant.
TEST(ThreadCountPictures, TallOnesAreCutIntoNarrowBands)
{
    EXPECT_EQ(ColumnBands(2, 65536, 2), (std::vector<CColumnBand>{{0, 1}, {1, 2}}));
    EXPECT_EQ(ColumnBands(9, 65536, 14).size(), 9u);
    EXPECT_EQ(ColumnBands(17, 8192, 3), (std::vector<CColumnBand>{{0, 8}, {8, 17}}));
    EXPECT_EQ(ColumnBands(4001, 2, 64).size(), 1u);
}
} // namespace
