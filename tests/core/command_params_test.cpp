// Commands run with chosen parameter values: with the defaults they do exactly what their menu
// items always did (panes, captions, echo); with other values they do what the workers do when
// called with those values, and their captions name the values; the ends of every range run
// cleanly, also on pictures smaller than a window; bad values are refused with a reason.
#include "doc/command_values.h"
#include "ops/fourier_panes.h"
#include "ops/frequency_filter.h"
#include "ops/hough.h"
#include "tests/support/test_doc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <tuple>
#include <map>
#include <string>
#include <vector>

namespace {
// Writes columns 0 .. W - 1 of pane nPane of d as fnColumn(x, out) makes them.
void WriteColumns(CTavroDoc& d, int nPane, const std::function<void(int, COLORREF*)>& fnColumn)
{
    // One buffer serves the whole pane. It is not cleared between columns, so fnColumn has to fill
    // all SourceHeight() entries; an entry it skipped would carry the pixel of the column before.
    std::vector<COLORREF> column(static_cast<std::size_t>(d.SourceHeight()));
    for (int x = 0; x < d.SourceWidth(); ++x) {
        fnColumn(x, column.data());
        d.SetColorRun(nPane, x, 0, column.data(), d.SourceHeight());
    }
}

// Writes the ideal, Butterworth and Gaussian results to panes 1, 2 and 3, all made from one
// transform of the source. v[0] is handed on as a real number and v[1] as a whole one. All three
// filters receive both, although only the Butterworth captions name n.
void Filters(CTavroDoc& d, bool bHighPass, const CParamValues& v)
{
    CFrequencyFilter filter;
    // The whole picture is reached from the pointer to column 0 together with width and height, so
    // pixels run down a column first and then on to the next column.
    filter.Transform(d.SourceColumn(0), d.SourceWidth(), d.SourceHeight());
    const EFrequencyFilter aFilter[3] = {EFrequencyFilter::Ideal, EFrequencyFilter::Butterworth,
                                         EFrequencyFilter::Gaussian};
    for (int nPane = 1; nPane <= 3; ++nPane) {
        // ResultColumn takes no filter kind, so it can only give the outcome of the latest Apply.
        // Each pane therefore has to be written before the next turn of the loop applies another
        // filter.
        filter.Apply(aFilter[nPane - 1], bHighPass, v[0], int(v[1]));
        WriteColumns(d, nPane, [&](int x, COLORREF* p) { filter.ResultColumn(x, p); });
    }
}

// The workers each command runs, called directly with the panes and values spelled out, as a
// reader of the command's description would expect them to be called.
using CReference = std::function<void(CTavroDoc&, const CParamValues&)>;

// Maps a command number to the worker calls expected of it. The entries are written out by hand
// and do not consult the command table, because a reference derived from the table would agree
// with it even when the table was wrong. RunBoth looks entries up with at(), so a command without
// one cannot be run through it.
const std::map<UINT, CReference>& References()
{
    static const std::map<UINT, CReference> s_refs = {
        {ID_HIST_SHOW, [](CTavroDoc& d, const CParamValues&) { d.PlotHistogram(0); }},
        {ID_HIST_COMPRESS,
         [](CTavroDoc& d, const CParamValues& v) {
             // Parameter values are held as reals, hence the int casts for workers that take whole
             // levels. The map comes first because the second histogram is asked for pane 1, the
             // pane captioned as the result.
             d.LinearMap(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
             d.PlotHistogram(0);
             d.PlotHistogram(1);
         }},
        {ID_HIST_AUTOSTRETCH,
         [](CTavroDoc& d, const CParamValues& v) {
             d.AutoStretch(int(v[0]));
             d.PlotHistogram(0);
             d.PlotHistogram(1);
         }},
        {ID_HIST_AUTOSTRETCH_CUT,
         [](CTavroDoc& d, const CParamValues& v) {
             // Same worker and same order of calls as the plain auto-stretch above. The two
             // commands differ in their number and in their captions: at the default this one
             // already shows 8%, while the other shows no percentage.
             d.AutoStretch(int(v[0]));
             d.PlotHistogram(0);
             d.PlotHistogram(1);
         }},
        {ID_SHARPEN_LAP4,
         [](CTavroDoc& d, const CParamValues& v) {
             // One strength per pane, passed on without a cast because fractions such as 0.2
             // count; an int cast would turn the defaults 0.2, 0.4 and 0.9 all into 0.
             d.SharpenLap4(1, v[0]);
             d.SharpenLap4(2, v[1]);
             d.SharpenLap4(3, v[2]);
         }},
        {ID_SHARPEN_LAP8,
         [](CTavroDoc& d, const CParamValues& v) {
             d.SharpenLap8(1, v[0]);
             d.SharpenLap8(2, v[1]);
             d.SharpenLap8(3, v[2]);
         }},
        {ID_SHARPEN_LAP8W,
         [](CTavroDoc& d, const CParamValues& v) {
             d.SharpenLap8W(1, v[0]);
             d.SharpenLap8W(2, v[1]);
             d.SharpenLap8W(3, v[2]);
         }},
        {ID_SHARPEN_COMPARE,
         [](CTavroDoc& d, const CParamValues& v) {
             // A single value goes to three different workers, so the panes differ by template
             // alone. Using v[1] or v[2] here would be wrong, as this command has just the one
             // strength.
             d.SharpenLap4(1, v[0]);
             d.SharpenLap8(2, v[0]);
             d.SharpenLap8W(3, v[0]);
         }},
        {ID_SMOOTH_LOWPASS, [](CTavroDoc& d, const CParamValues&) { d.SmoothLowPass(1); }},
        {ID_SMOOTH_NEIGHBOR, [](CTavroDoc& d, const CParamValues&) { d.SmoothNeighbor(1); }},
        {ID_SMOOTH_WEIGHTED,
         [](CTavroDoc& d, const CParamValues& v) {
             // The parameter is the denominator of the weight, not the weight: 15 gives 1/15 and 8
             // gives 0.125. Its range starts at 1, which keeps zero out of the division.
             d.SmoothWeighted(1, 1.0 / v[0]);
             d.SmoothWeighted(2, 1.0 / v[1]);
             d.SmoothWeighted(3, 1.0 / v[2]);
         }},
        {ID_SMOOTH_THRESHOLD,
         [](CTavroDoc& d, const CParamValues& v) {
             d.SmoothThreshold(1, int(v[0]));
             d.SmoothThreshold(2, int(v[1]));
             d.SmoothThreshold(3, int(v[2]));
         }},
        {ID_SMOOTH_MEDIAN_CROSS,
         [](CTavroDoc& d, const CParamValues& v) {
             // Values go in pairs, two window sizes for each pane: v[0] and v[1] for pane 1, v[2]
             // and v[3] for pane 2, v[4] and v[5] for pane 3. The last argument chooses the window
             // shape, false for the cross here and true for the rectangle in the next entry.
             d.MedianFilter(1, int(v[0]), int(v[1]), false);
             d.MedianFilter(2, int(v[2]), int(v[3]), false);
             d.MedianFilter(3, int(v[4]), int(v[5]), false);
         }},
        {ID_SMOOTH_MEDIAN_RECT, [](CTavroDoc& d, const CParamValues& v) { d.MedianFilter(1, int(v[0]), int(v[1]), true); }},
        {ID_SEG_THRESHOLD, [](CTavroDoc& d, const CParamValues& v) { d.ThresholdSplit(2, 3, int(v[0])); }},
        {ID_SEG_ROBERTS,
         [](CTavroDoc& d, const CParamValues& v) {
             // One threshold per pane, in pane order. The edge commands that follow have the same
             // shape and the same defaults of 10, 40 and 70, so a worker pasted under the wrong
             // command would show up only in the pixels and captions.
             d.DetectRoberts(1, int(v[0]));
             d.DetectRoberts(2, int(v[1]));
             d.DetectRoberts(3, int(v[2]));
         }},
        {ID_SEG_HORZEDGE,
         [](CTavroDoc& d, const CParamValues& v) {
             d.DetectHorzEdge(1, int(v[0]));
             d.DetectHorzEdge(2, int(v[1]));
             d.DetectHorzEdge(3, int(v[2]));
         }},
        {ID_SEG_VERTEDGE,
         [](CTavroDoc& d, const CParamValues& v) {
             d.DetectVertEdge(1, int(v[0]));
             d.DetectVertEdge(2, int(v[1]));
             d.DetectVertEdge(3, int(v[2]));
         }},
        {ID_SEG_SURFACEFIT,
         [](CTavroDoc& d, const CParamValues& v) {
             d.DetectSurfaceFit(1, int(v[0]));
             d.DetectSurfaceFit(2, int(v[1]));
             d.DetectSurfaceFit(3, int(v[2]));
         }},
        {ID_SEG_PREWITT,
         [](CTavroDoc& d, const CParamValues& v) {
             d.DetectPrewitt(1, int(v[0]));
             d.DetectPrewitt(2, int(v[1]));
             d.DetectPrewitt(3, int(v[2]));
         }},
        {ID_SEG_SOBEL,
         [](CTavroDoc& d, const CParamValues& v) {
             d.DetectSobel(1, int(v[0]));
             d.DetectSobel(2, int(v[1]));
             d.DetectSobel(3, int(v[2]));
         }},
        {ID_SEG_REGIONGROW,
         [](CTavroDoc& d, const CParamValues& v) {
             // Region growing takes one threshold per pane as the edge commands do, but its
             // defaults are 20, 50 and 80.
             d.RegionGrow(1, int(v[0]));
             d.RegionGrow(2, int(v[1]));
             d.RegionGrow(3, int(v[2]));
         }},
        {ID_SEG_SPLITMERGE, [](CTavroDoc&, const CParamValues&) {}},
        {ID_SEG_LINES, [](CTavroDoc& d, const CParamValues& v) { d.FindCornerLines(2, int(v[0])); }},
        {ID_OTHER_GRAY, [](CTavroDoc& d, const CParamValues&) { d.ConvertToGray(); }},
        {ID_OTHER_PSEUDOCOLOR, [](CTavroDoc& d, const CParamValues&) { d.PseudoColor(0, 2); }},
        {ID_FREQ_SPECTRUM,
         [](CTavroDoc& d, const CParamValues&) {
             // Computed once and then read three times; the three column calls only present the
             // same spectrum in different ways, so their order does not matter, but Compute has to
             // come first.
             CFourierPanes spectrum;
             spectrum.Compute(d.SourceColumn(0), d.SourceWidth(), d.SourceHeight());
             WriteColumns(d, 1, [&](int x, COLORREF* p) { spectrum.LogMagnitudeColumn(x, p); });
             WriteColumns(d, 2, [&](int x, COLORREF* p) { spectrum.PhaseColumn(x, p); });
             WriteColumns(d, 3, [&](int x, COLORREF* p) { spectrum.PhaseOnlyColumn(x, p); });
         }},
        {ID_FREQ_LOWPASS, [](CTavroDoc& d, const CParamValues& v) { Filters(d, false, v); }},
        {ID_FREQ_HIGHPASS, [](CTavroDoc& d, const CParamValues& v) { Filters(d, true, v); }},
        {ID_SEG_HOUGH,
         [](CTavroDoc& d, const CParamValues& v) {
             // Sobel's worker writes pane 1, and its own black anchors are the votes.
             d.DetectSobel(1, int(v[0]));
             const int W = d.SourceWidth(), H = d.SourceHeight();
             CTavroDoc scratch;
             // The votes are taken from a second document holding the same pixels. Its panes were
             // not filled with the marker colour that OpenPattern puts in d, and it has no echo
             // target, so the repeated Sobel run adds nothing to the echo recorded for d.
             OpenPicture(scratch, W, H, [&](int x, int y) { return d.SourceColumn(x)[y]; });
             // The threshold must be the one used for pane 1 of d, otherwise the votes would come
             // from other edges than the ones shown there.
             scratch.DetectSobel(1, int(v[0]));
             CHoughAccumulator acc;
             acc.Vote(scratch.GetPaneBitmap(1)->Column(0), W, H);
             // v[1] is the number of lines asked for, 5 by default. Voting has to be finished
             // before this call, since the lines are picked from the accumulator.
             const std::vector<CHoughLine> lines = acc.StrongestLines(int(v[1]));
             WriteColumns(d, 2, [&](int x, COLORREF* p) { acc.AccumulatorColumn(x, p); });
             WriteColumns(d, 3, [&](int x, COLORREF* p) { HoughLinesColumn(d.SourceColumn(0), W, H, lines, x, p); });
         }},
    };
    return s_refs;
}

// A colour picture with edges, flat patches and every kind of level, so that each parameter
// changes what it controls.
COLORREF Pattern(int x, int y)
{
    // Sample at x = 10, y = 7: 370 + 77 + 70 % 23 = 448, and 448 % 256 = 192. The product term
    // keeps neighbouring rows from being plain shifts of each other.
    const int v = (x * 37 + y * 11 + (x * y) % 23) % 256;
    // Tiles of 6 by 5 pixels alternate between two colourings. At (10, 7) the tile sum is 1 + 1,
    // even, so v = 192 gives RGB(168, 164, 96). At (6, 0) the sum is 1, odd, and v = 222 gives
    // RGB(222, 33, 154). The even formula stays within 183, 185 and 127, so it cannot overflow a
    // channel. A 2x3 picture lies wholly inside the first, even tile.
    return (x / 6 + y / 5) % 2 ? RGB(v, 255 - v, (v * 3) % 256) : RGB(v / 4 + 120, v / 3 + 100, v / 2);
}

// Makes the common starting state of every run: the pattern as source and panes 1 to 3 in one
// known colour. Pane 0 is not filled. Both sides of a comparison must start from here, or
// untouched pixels would differ for no reason.
void OpenPattern(CTavroDoc& doc, int nWidth, int nHeight)
{
    OpenPicture(doc, nWidth, nHeight, Pattern);
    // A colour no worker writes, so that the pixels a command leaves alone compare too.
    for (int nPane = 1; nPane <= 3; ++nPane)
        FillPane(doc, nPane, RGB(1, 2, 3));
}

// Runs cmd with values through the document, and its reference by hand, on the same picture;
// every pane and every echo must agree.
struct CTwoRuns {
    // Two separate documents, each with its own recorder, so nothing one run leaves behind can
    // reach the other.
    CTavroDoc viaCommand, viaWorkers;
    CRecordingLink commandEcho, workerEcho;
};

void RunBoth(CTwoRuns& runs, const CCommandDesc& cmd, const CParamValues& values, int nWidth, int nHeight)
{
    OpenPattern(runs.viaCommand, nWidth, nHeight);
    OpenPattern(runs.viaWorkers, nWidth, nHeight);
    // The recorders are attached only after the pictures are open, so the recorded echoes and
    // invalidates belong to the run itself and not to the setup.
    runs.viaCommand.SetEchoTarget(&runs.commandEcho);
    runs.viaWorkers.SetEchoTarget(&runs.workerEcho);
    runs.viaCommand.RunCommand(cmd, values);
    // The lookup throws for a command that has no reference. Callers pass only commands written
    // out in References(); RangeEndCases filters for that.
    References().at(cmd.nID)(runs.viaWorkers, values);
    // The recorders are declared after the documents in CTwoRuns and so are destroyed before them.
    // Detaching here keeps the documents from holding pointers to recorders that are already gone.
    runs.viaCommand.SetEchoTarget(nullptr);
    runs.viaWorkers.SetEchoTarget(nullptr);
}

// Compares in two passes: gray rows for all four panes, then exact colours for panes 1 to 3, which
// catches two colours that share a gray level. The ASSERTs leave only this function on failure;
// the calling test goes on with its remaining checks.
void ExpectSamePanes(const CTwoRuns& runs)
{
    for (int nPane = 0; nPane < 4; ++nPane)
        EXPECT_EQ(GrayRows(runs.viaCommand, nPane), GrayRows(runs.viaWorkers, nPane)) << "pane " << nPane;
    for (int nPane = 1; nPane < 4; ++nPane) {
        const CPaneBitmap* pA = runs.viaCommand.GetPaneBitmap(nPane);
        const CPaneBitmap* pB = runs.viaWorkers.GetPaneBitmap(nPane);
        // Both bitmaps are read below, and the loops take their limits from the first. That is
        // enough because RunBoth opens both documents at the same size.
        ASSERT_TRUE(pA && pB);
        for (int x = 0; x < pA->Width(); ++x)
            for (int y = 0; y < pA->Height(); ++y)
                ASSERT_EQ(pA->GetPixel(x, y), pB->GetPixel(x, y)) << "pane " << nPane << " at " << x << "," << y;
    }
}

// Makes a call usable as a test name, as googletest accepts only letters, digits and underscores
// there: "32794:T1=25" becomes "32794_T1_25". Calls that differ only in punctuation would end up
// with the same name, which googletest does not allow within a suite.
std::string CaseName(std::string str)
{
    for (char& c : str)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return str;
}

// Recognised by its address, not by its text. Tables must use this constant itself; a literal
// "(kept)" typed into a case could be taken for an expected caption.
const char* const kKept = "(kept)";

// --- Defaults: the menu item's own run ------------------------------------------------------------

struct CDefaultCase {
    UINT nID;
    // Serves as the test's name; the macro below fills it with the spelling of the identifier.
    const char* pszIdName;
    const char* apszCaption[4];  // kKept: the command leaves the caption alone
};

class DefaultValuesRun : public ::testing::TestWithParam<CDefaultCase> {};

// Checks the default run from several sides: panes, the echo sequence, the number of invalidates,
// the captions, and finally the route by command number. The worker side supplies the expected
// panes and echoes, while the case table supplies the captions.
TEST_P(DefaultValuesRun, GivesTheFixedPanesCaptionsAndEcho)
{
    const CDefaultCase& c = GetParam();
    const CCommandDesc* pCmd = FindCommandDesc(c.nID);
    ASSERT_NE(pCmd, nullptr);
    CTwoRuns runs;
    // The sides are unequal, so a mix-up of width and height would show, and both exceed the
    // largest median window of 9.
    RunBoth(runs, *pCmd, DefaultValues(*pCmd), 31, 23);
    ExpectSamePanes(runs);
    // Has to be an ASSERT, because the loop indexes the workers' echoes by the command's count.
    // Echoes are compared in order, so the same ones in another sequence fail.
    ASSERT_EQ(runs.commandEcho.echoes.size(), runs.workerEcho.echoes.size());
    for (std::size_t i = 0; i < runs.commandEcho.echoes.size(); ++i) {
        const CRecordingLink::Echo& a = runs.commandEcho.echoes[i];
        const CRecordingLink::Echo& b = runs.workerEcho.echoes[i];
        ASSERT_TRUE(a.nPane == b.nPane && a.xGrid == b.xGrid && a.yGrid == b.yGrid && a.c == b.c) << "echo " << i;
    }
    // A command asks for one repaint however many workers it runs. Split-merge has an empty
    // reference and must not ask for any.
    EXPECT_EQ(runs.commandEcho.nInvalidates, c.nID == ID_SEG_SPLITMERGE ? 0 : 1);
    for (int nPane = 0; nPane < 4; ++nPane) {
        // Three kinds of expectation meet here. kKept takes whatever caption the workers' document
        // ended with, which may be null; nullptr demands that there is no caption; other text, a
        // single blank included, must match exactly.
        const char* pszExpected = c.apszCaption[nPane] == kKept ? runs.viaWorkers.GetCaption(nPane) : c.apszCaption[nPane];
        if (pszExpected)
            EXPECT_STREQ(runs.viaCommand.GetCaption(nPane), pszExpected) << "pane " << nPane;
        else
            EXPECT_EQ(runs.viaCommand.GetCaption(nPane), nullptr) << "pane " << nPane;
    }
    // The menu item's route, by command number, is the same run.
    CTavroDoc viaHandler;
    // A fresh document is needed because the earlier ones already hold results. Only the number is
    // passed, so the defaults must come from the command's own description.
    OpenPattern(viaHandler, 31, 23);
    viaHandler.OnCmdMsg(c.nID);
    for (int nPane = 0; nPane < 4; ++nPane)
        EXPECT_EQ(GrayRows(viaHandler, nPane), GrayRows(runs.viaCommand, nPane));
}

// Must be given the identifier itself: # spells out its argument without expanding it, so the test
// is named ID_HIST_SHOW and not after a number. The remaining arguments fill the four captions in
// pane order, 0 to 3.
#define DEFAULT_CASE(id, ...) CDefaultCase{id, #id, {__VA_ARGS__}}
// A blank " " and nullptr are different claims: the histogram commands put a blank on panes 2 and
// 3, while the gray conversion must leave panes 1 to 3 with no caption at all.
INSTANTIATE_TEST_SUITE_P(
    Commands, DefaultValuesRun,
    ::testing::Values(
        DEFAULT_CASE(ID_HIST_SHOW, kKept, kKept, "直方图", kKept),
        DEFAULT_CASE(ID_HIST_COMPRESS, kKept, "直方图线性压缩", " ", " "),
        DEFAULT_CASE(ID_HIST_AUTOSTRETCH, kKept, "直方图自动线性拉伸", " ", " "),
        DEFAULT_CASE(ID_HIST_AUTOSTRETCH_CUT, kKept, "直方图自动阈值线性拉伸8%", " ", " "),
        DEFAULT_CASE(ID_SHARPEN_LAP4, kKept, "拉普拉斯4邻模板锐化 a=0.2", "拉普拉斯4邻模板锐化 a=0.4",
                     "拉普拉斯4邻模板锐化 a=0.9"),
        DEFAULT_CASE(ID_SHARPEN_LAP8, kKept, "拉普拉斯8邻模板锐化 a=0.2", "拉普拉斯8邻模板锐化 a=0.4",
                     "拉普拉斯8邻模板锐化 a=0.9"),
        DEFAULT_CASE(ID_SHARPEN_LAP8W, kKept, "拉普拉斯8邻模板加权锐化 a=0.2", "拉普拉斯8邻模板加权锐化 a=0.4",
                     "拉普拉斯8邻模板加权锐化 a=0.9"),
        DEFAULT_CASE(ID_SHARPEN_COMPARE, kKept, "拉普拉斯4邻模板锐化 a=0.4", "拉普拉斯8邻模板锐化 a=0.4",
                     "拉普拉斯8邻模板加权锐化 a=0.4"),
        DEFAULT_CASE(ID_SMOOTH_LOWPASS, kKept, "平滑_低通滤波法", kKept, kKept),
        DEFAULT_CASE(ID_SMOOTH_NEIGHBOR, kKept, "平滑_邻域平均法", kKept, kKept),
        DEFAULT_CASE(ID_SMOOTH_WEIGHTED, kKept, "平滑_加权平均法 a=1/15", "平滑_加权平均法 a=1/9",
                     "平滑_加权平均法 a=1/5"),
        DEFAULT_CASE(ID_SMOOTH_THRESHOLD, kKept, "平滑_改进门限法 T=10", "平滑_改进门限法 T=50",
                     "平滑_改进门限法 T=100"),
        DEFAULT_CASE(ID_SMOOTH_MEDIAN_CROSS, kKept, "平滑_中值滤波(十字窗) 3*3", "平滑_中值滤波(十字窗) 1*3",
                     "平滑_中值滤波(十字窗) 3*1"),
        DEFAULT_CASE(ID_SMOOTH_MEDIAN_RECT, kKept, "平滑_中值滤波(矩形窗) 3*3", kKept, kKept),
        DEFAULT_CASE(ID_SEG_THRESHOLD, kKept, kKept, "浅色部分", "深色部分"),
        DEFAULT_CASE(ID_SEG_ROBERTS, kKept, "Roberts 梯度勾勒边界 T=10", "Roberts 梯度勾勒边界 T=40",
                     "Roberts 梯度勾勒边界 T=70"),
        DEFAULT_CASE(ID_SEG_HORZEDGE, kKept, "勾勒水平边界 T=10", "勾勒水平边界 T=40", "勾勒水平边界 T=70"),
        DEFAULT_CASE(ID_SEG_VERTEDGE, kKept, "勾勒垂直边界 T=10", "勾勒垂直边界 T=40", "勾勒垂直边界 T=70"),
        DEFAULT_CASE(ID_SEG_SURFACEFIT, kKept, "曲面拟合法勾勒边界 T=10", "曲面拟合法勾勒边界 T=40",
                     "曲面拟合法勾勒边界 T=70"),
        DEFAULT_CASE(ID_SEG_PREWITT, kKept, "Prewitt 算子勾勒边界 T=10", "Prewitt 算子勾勒边界 T=40",
                     "Prewitt 算子勾勒边界 T=70"),
        DEFAULT_CASE(ID_SEG_SOBEL, kKept, "Sobel 算子勾勒边界 T=10", "Sobel 算子勾勒边界 T=40",
                     "Sobel 算子勾勒边界 T=70"),
        DEFAULT_CASE(ID_SEG_REGIONGROW, kKept, "区域生长法 T=20", "区域生长法 T=50", "区域生长法 T=80"),
        DEFAULT_CASE(ID_SEG_SPLITMERGE, kKept, kKept, kKept, kKept),
        DEFAULT_CASE(ID_SEG_LINES, kKept, kKept, "过左上角的直线θ幅值", "过左上角直线分布图像"),
        DEFAULT_CASE(ID_OTHER_GRAY, kKept, nullptr, nullptr, nullptr),
        DEFAULT_CASE(ID_OTHER_PSEUDOCOLOR, kKept, kKept, "伪彩色指定", kKept),
        DEFAULT_CASE(ID_FREQ_SPECTRUM, kKept, "频谱（对数幅度）", "相位", "仅由相位重建"),
        DEFAULT_CASE(ID_FREQ_LOWPASS, kKept, "理想低通 D0=30", "巴特沃斯低通 D0=30 n=2", "高斯低通 D0=30"),
        DEFAULT_CASE(ID_FREQ_HIGHPASS, kKept, "理想高通 D0=30 (+128)", "巴特沃斯高通 D0=30 n=2 (+128)",
                     "高斯高通 D0=30 (+128)"),
        DEFAULT_CASE(ID_SEG_HOUGH, kKept, "Sobel 边缘 T=40", "Hough 累加器", "最强的 5 条直线")),
    [](const auto& info) { return std::string(info.param.pszIdName); });
#undef DEFAULT_CASE

// A command added later brings its own tests; every command written out above must be there.
TEST(CommandTable, DescribesEveryReferencedCommandOnceWithDefaultsInRange)
{
    // Counts entries instead of just noting them, so a command listed twice shows up as 2 and
    // fails below.
    std::map<UINT, int> seen;
    for (const CCommandDesc& cmd : CommandTable()) {
        ++seen[cmd.nID];
        for (const CParamDesc& param : cmd.Params())
            EXPECT_TRUE(IsValidParamValue(param, param.dDefault)) << cmd.pszIdName << " " << param.pszName;
    }
    for (const auto& [nID, nCount] : seen)
        EXPECT_EQ(nCount, 1) << nID;
    // Checked in one direction only. A table entry without a reference passes here, and the range
    // tests skip it as well.
    for (const auto& [nID, fnReference] : References())
        EXPECT_TRUE(seen.count(nID)) << nID;
}

// --- One value changed ----------------------------------------------------------------------------

struct CChangedCase {
    const char* pszCall;         // as the command line takes it
    const char* apszCaption[4];  // kKept: the command leaves the caption alone
};

class ChangedValueRun : public ::testing::TestWithParam<CChangedCase> {};

// The values come from parsed text, so this covers the way from the command line to the panes.
// Both runs receive the same parsed values, which means a misread value would not make the panes
// differ; the captions written out in the case are what reveal it.
TEST_P(ChangedValueRun, GivesWhatTheWorkerGivesAndNamesTheValue)
{
    const CChangedCase& c = GetParam();
    CCommandCall call;
    QString strError;
    ASSERT_TRUE(ParseCommandCall(QString::fromUtf8(c.pszCall), call, strError)) << strError.toStdString();
    const CCommandDesc* pCmd = FindCommandDesc(call.nID);
    ASSERT_NE(pCmd, nullptr);
    // Guards the table itself: a case whose values equal the defaults would only repeat the
    // default run.
    ASSERT_NE(call.values, DefaultValues(*pCmd));
    CTwoRuns runs;
    RunBoth(runs, *pCmd, call.values, 31, 23);
    ExpectSamePanes(runs);
    for (int nPane = 0; nPane < 4; ++nPane) {
        const char* pszExpected = c.apszCaption[nPane] == kKept ? runs.viaWorkers.GetCaption(nPane) : c.apszCaption[nPane];
        EXPECT_STREQ(runs.viaCommand.GetCaption(nPane), pszExpected) << "pane " << nPane;
    }
}

// Captions that show no number by default gain one when a value changes: "浅色部分" becomes "浅色部分
// T=100". The compress cases give all four levels even if one changed, and inlo = inhi = 90 covers
// an input range of zero width. One case names its command by number, 32794, and must give the
// Sobel captions.
INSTANTIATE_TEST_SUITE_P(
    Commands, ChangedValueRun,
    ::testing::Values(
        CChangedCase{"ID_HIST_COMPRESS:outlo=0:outhi=255", {kKept, "直方图线性压缩 0-255→0-255", " ", " "}},
        CChangedCase{"ID_HIST_COMPRESS:inlo=90:inhi=90", {kKept, "直方图线性压缩 90-90→100-200", " ", " "}},
        CChangedCase{"ID_HIST_AUTOSTRETCH:p=20", {kKept, "直方图自动线性拉伸 20%", " ", " "}},
        CChangedCase{"ID_HIST_AUTOSTRETCH_CUT:p=30", {kKept, "直方图自动阈值线性拉伸30%", " ", " "}},
        CChangedCase{"ID_SHARPEN_LAP4:a2=1.35",
                     {kKept, "拉普拉斯4邻模板锐化 a=0.2", "拉普拉斯4邻模板锐化 a=1.35", "拉普拉斯4邻模板锐化 a=0.9"}},
        CChangedCase{"ID_SHARPEN_LAP8:a1=0",
                     {kKept, "拉普拉斯8邻模板锐化 a=0", "拉普拉斯8邻模板锐化 a=0.4", "拉普拉斯8邻模板锐化 a=0.9"}},
        CChangedCase{"ID_SHARPEN_LAP8W:a3=2.5",
                     {kKept, "拉普拉斯8邻模板加权锐化 a=0.2", "拉普拉斯8邻模板加权锐化 a=0.4",
                      "拉普拉斯8邻模板加权锐化 a=2.5"}},
        CChangedCase{"ID_SHARPEN_COMPARE:a=0.75",
                     {kKept, "拉普拉斯4邻模板锐化 a=0.75", "拉普拉斯8邻模板锐化 a=0.75", "拉普拉斯8邻模板加权锐化 a=0.75"}},
        CChangedCase{"ID_SMOOTH_WEIGHTED:a1=8:a3=7",
                     {kKept, "平滑_加权平均法 a=1/8", "平滑_加权平均法 a=1/9", "平滑_加权平均法 a=1/7"}},
        CChangedCase{"ID_SMOOTH_THRESHOLD:T3=30",
                     {kKept, "平滑_改进门限法 T=10", "平滑_改进门限法 T=50", "平滑_改进门限法 T=30"}},
        CChangedCase{"ID_SMOOTH_MEDIAN_CROSS:m1=5:n1=7",
                     {kKept, "平滑_中值滤波(十字窗) 5*7", "平滑_中值滤波(十字窗) 1*3", "平滑_中值滤波(十字窗) 3*1"}},
        CChangedCase{"ID_SMOOTH_MEDIAN_RECT:m=5:n=5", {kKept, "平滑_中值滤波(矩形窗) 5*5", kKept, kKept}},
        CChangedCase{"ID_SMOOTH_MEDIAN_RECT:n=1", {kKept, "平滑_中值滤波(矩形窗) 3*1", kKept, kKept}},
        CChangedCase{"ID_SEG_THRESHOLD:T=100", {kKept, kKept, "浅色部分 T=100", "深色部分 T=100"}},
        CChangedCase{"ID_SEG_ROBERTS:T1=25",
                     {kKept, "Roberts 梯度勾勒边界 T=25", "Roberts 梯度勾勒边界 T=40", "Roberts 梯度勾勒边界 T=70"}},
        CChangedCase{"ID_SEG_HORZEDGE:T2=5", {kKept, "勾勒水平边界 T=10", "勾勒水平边界 T=5", "勾勒水平边界 T=70"}},
        CChangedCase{"ID_SEG_VERTEDGE:T3=200", {kKept, "勾勒垂直边界 T=10", "勾勒垂直边界 T=40", "勾勒垂直边界 T=200"}},
        CChangedCase{"ID_SEG_SURFACEFIT:T1=1",
                     {kKept, "曲面拟合法勾勒边界 T=1", "曲面拟合法勾勒边界 T=40", "曲面拟合法勾勒边界 T=70"}},
        CChangedCase{"ID_SEG_PREWITT:T2=90",
                     {kKept, "Prewitt 算子勾勒边界 T=10", "Prewitt 算子勾勒边界 T=90", "Prewitt 算子勾勒边界 T=70"}},
        CChangedCase{"32794:T1=25", {kKept, "Sobel 算子勾勒边界 T=25", "Sobel 算子勾勒边界 T=40", "Sobel 算子勾勒边界 T=70"}},
        CChangedCase{"ID_SEG_REGIONGROW:T2=5", {kKept, "区域生长法 T=20", "区域生长法 T=5", "区域生长法 T=80"}},
        CChangedCase{"ID_SEG_LINES:T=60", {kKept, kKept, "过左上角的直线θ幅值 T=60", "过左上角直线分布图像 T=60"}}),
    [](const auto& info) { return CaseName(info.param.pszCall); });

// --- The ends of every range ----------------------------------------------------------------------

struct CRangeEndCase {
    UINT nID;
    // Index into both the command's aParam and the values; the two run in parallel.
    int nParam;
    bool bMax;
    int nWidth, nHeight;
    std::string strName;
};

// Gives four cases per parameter, two ends times two picture sizes, so a command with three
// parameters yields twelve. Commands without a reference yield none, since RunBoth could not look
// them up. Names such as ID_SEG_SOBEL_T1_max_2x3 do not pass through CaseName, so parameter names
// must be plain letters and digits.
std::vector<CRangeEndCase> RangeEndCases()
{
    std::vector<CRangeEndCase> cases;
    for (const CCommandDesc& cmd : CommandTable())
        for (int i = 0; i < (References().count(cmd.nID) ? cmd.ParamCount() : 0); ++i)
            for (bool bMax : {false, true})
                for (const auto& [w, h, pszSize] : {std::tuple{31, 23, "31x23"}, std::tuple{2, 3, "2x3"}})
                    cases.push_back({cmd.nID, i, bMax, w, h,
                                     std::string(cmd.pszIdName) + "_" + cmd.aParam[i].pszName + (bMax ? "_max_" : "_min_") +
                                         pszSize});
    return cases;
}

class RangeEndRun : public ::testing::TestWithParam<CRangeEndCase> {};

// Pictures smaller than the largest window included: the workers' own edge rules apply.
TEST_P(RangeEndRun, RunsAsTheWorkerDoes)
{
    const CRangeEndCase& c = GetParam();
    const CCommandDesc& cmd = *FindCommandDesc(c.nID);
    const CParamDesc& param = cmd.aParam[c.nParam];
    CParamValues values = DefaultValues(cmd);
    // Only one parameter moves to its end and the others keep their defaults, so a failure points
    // to a single value.
    values[c.nParam] = c.bMax ? param.dMax : param.dMin;
    CTwoRuns runs;
    RunBoth(runs, cmd, values, c.nWidth, c.nHeight);
    ExpectSamePanes(runs);
    // A value other than the default is named where the caption shows it.
    if (values[c.nParam] == param.dDefault)
        return;
    // Formatted by the shared helper so that the search below uses the notation meant for this
    // parameter, whole or real.
    const QString strValue = FormatParamValue(param, values[c.nParam]);
    for (const CStepDesc& step : cmd.Steps()) {
        for (const CCaptionDesc& caption : step.aCaption) {
            // anParam holds the indices of the parameters a caption shows. A caption that does not
            // list this one is passed over, and a parameter listed nowhere is covered by the pane
            // comparison alone.
            if (std::find(std::begin(caption.anParam), std::end(caption.anParam), c.nParam) == std::end(caption.anParam))
                continue;
            // The search accepts the value anywhere in the caption, so a short one such as 1 may
            // also match inside a longer number. Exact wording is checked by the two caption
            // tables above.
            const QString strCaption = QString::fromUtf8(runs.viaCommand.GetCaption(caption.nPane));
            EXPECT_TRUE(strCaption.contains(strValue)) << strCaption.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Parameters, RangeEndRun, ::testing::ValuesIn(RangeEndCases()),
                         [](const auto& info) { return info.param.strName; });

// --- Refused values ---------------------------------------------------------------------------------

struct CRefusedCase {
    // Named by hand because CaseName would clash here: "T1=5 " and "T1=5\n" would both end in
    // "T1_5_".
    const char* pszName;
    const char* pszCall;
    std::vector<const char*> reason;  // every piece must appear
};

class RefusedCall : public ::testing::TestWithParam<CRefusedCase> {};

// A refusal has to do three things: return false, leave the caller's call as it was, and give a
// one-line reason containing the listed pieces.
TEST_P(RefusedCall, NamesCommandParameterAndRange)
{
    const CRefusedCase& c = GetParam();
    // Starts with a known command and empty values, so a parser that stored defaults or the first
    // good pairs before failing would be noticed. "T3=90:T2=5:T3=90", for example, goes wrong only
    // at its third pair.
    CCommandCall call{ID_SEG_SOBEL, {}};
    const CCommandCall before = call;
    QString strError;
    EXPECT_FALSE(ParseCommandCall(QString::fromUtf8(c.pszCall), call, strError));
    EXPECT_EQ(call.nID, before.nID);
    EXPECT_EQ(call.values, before.values);
    for (const char* pszPiece : c.reason)
        EXPECT_TRUE(strError.contains(QString::fromUtf8(pszPiece))) << strError.toStdString();
    // Holds even for the case whose value ends in a line break, so the quoted input must not bring
    // its own break into the message.
    EXPECT_FALSE(strError.contains(QLatin1Char('\n')));
}

// Being inside the limits is not enough where there is a step: a window of 4 lies between 1 and 9,
// but steps of 2 from 1 reach only 1, 3, 5, 7 and 9. Naming a parameter twice is refused even when
// both values agree.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCall,
    ::testing::Values(
        CRefusedCase{"unknown_name", "ID_SEG_SOBEL:X=3", {"ID_SEG_SOBEL", "X", "T1 T2 T3"}},
        CRefusedCase{"lower_case_name", "ID_SEG_SOBEL:t1=3", {"ID_SEG_SOBEL", "t1", "T1 T2 T3"}},
        CRefusedCase{"not_a_number", "ID_SEG_SOBEL:T1=ten", {"ID_SEG_SOBEL", "T1", "不是整数", "0 到 255"}},
        CRefusedCase{"fraction_for_whole", "ID_SEG_SOBEL:T2=2.5", {"ID_SEG_SOBEL", "T2", "0 到 255"}},
        CRefusedCase{"empty_value", "ID_SEG_SOBEL:T2=", {"ID_SEG_SOBEL", "T2", "0 到 255"}},
        CRefusedCase{"above_range", "ID_SEG_SOBEL:T3=256", {"ID_SEG_SOBEL", "T3", "超出范围", "0 到 255"}},
        CRefusedCase{"below_range", "ID_SEG_REGIONGROW:T1=-1", {"ID_SEG_REGIONGROW", "T1", "0 到 255"}},
        CRefusedCase{"even_window", "ID_SMOOTH_MEDIAN_RECT:m=4", {"ID_SMOOTH_MEDIAN_RECT", "m", "1 到 9，步长 2"}},
        CRefusedCase{"window_too_big", "ID_SMOOTH_MEDIAN_CROSS:n2=11", {"ID_SMOOTH_MEDIAN_CROSS", "n2", "1 到 9"}},
        CRefusedCase{"real_above_range", "ID_SHARPEN_LAP4:a1=3.5", {"ID_SHARPEN_LAP4", "a1", "0 到 3"}},
        CRefusedCase{"real_not_finite", "ID_SHARPEN_LAP4:a1=inf", {"ID_SHARPEN_LAP4", "a1", "0 到 3"}},
        CRefusedCase{"denominator_zero", "ID_SMOOTH_WEIGHTED:a1=0", {"ID_SMOOTH_WEIGHTED", "a1", "1 到 64"}},
        CRefusedCase{"no_parameters", "ID_SMOOTH_LOWPASS:T=3", {"ID_SMOOTH_LOWPASS", "T", "无"}},
        CRefusedCase{"missing_equals", "ID_SEG_SOBEL:T1", {"ID_SEG_SOBEL", "T1", "名称=值"}},
        CRefusedCase{"unknown_command", "ID_SEG_NOPE:T1=3", {"未知的命令", "ID_SEG_NOPE"}},
        CRefusedCase{"framework_command", "57600", {"未知的命令", "57600"}},
        // One way to write a value: no spaces, no plus, no minus before zero.
        CRefusedCase{"spaces_before_value", "ID_SEG_SOBEL:T1=  5", {"ID_SEG_SOBEL", "T1", "不是整数"}},
        CRefusedCase{"space_after_value", "ID_SEG_SOBEL:T1=5 ", {"ID_SEG_SOBEL", "T1", "不是整数"}},
        CRefusedCase{"plus_sign", "ID_SEG_SOBEL:T1=+5", {"ID_SEG_SOBEL", "T1", "不是整数"}},
        CRefusedCase{"minus_zero", "ID_SEG_SOBEL:T1=-0", {"ID_SEG_SOBEL", "T1", "不是整数"}},
        CRefusedCase{"newline_after_value", "ID_SEG_SOBEL:T1=5\n", {"ID_SEG_SOBEL", "T1", "不是整数"}},
        CRefusedCase{"real_with_plus", "ID_SHARPEN_LAP4:a1=+1", {"ID_SHARPEN_LAP4", "a1", "不是数"}},
        CRefusedCase{"real_minus_zero", "ID_SHARPEN_LAP4:a1=-0.0", {"ID_SHARPEN_LAP4", "a1", "不是数"}},
        CRefusedCase{"real_exponent", "ID_SHARPEN_LAP4:a1=1e0", {"ID_SHARPEN_LAP4", "a1", "不是数"}},
        CRefusedCase{"real_without_leading_digit", "ID_SHARPEN_LAP4:a1=.5", {"ID_SHARPEN_LAP4", "a1", "不是数"}},
        CRefusedCase{"space_before_name", "ID_SEG_SOBEL: T1=5", {"ID_SEG_SOBEL", "没有参数", "T1 T2 T3"}},
        CRefusedCase{"space_after_name", "ID_SEG_SOBEL:T1 =5", {"ID_SEG_SOBEL", "没有参数", "T1 T2 T3"}},
        CRefusedCase{"named_twice", "ID_SEG_SOBEL:T1=5:T1=200", {"ID_SEG_SOBEL", "T1 给了两次"}},
        CRefusedCase{"named_twice_same_value", "ID_SEG_SOBEL:T3=90:T2=5:T3=90", {"ID_SEG_SOBEL", "T3 给了两次"}}),
    [](const auto& info) { return std::string(info.param.pszName); });

// Parameters that are not named keep their defaults: with only T3 given, the values are 10, 40 and
// 91. The same call object is then parsed into again, so a successful parse must replace the
// earlier command, and a bare name without a colon is a complete call.
TEST(ParseCommandCall, NamedValuesOnly)
{
    CCommandCall call;
    QString strError;
    ASSERT_TRUE(ParseCommandCall(QStringLiteral("ID_SEG_SOBEL:T3=91"), call, strError));
    EXPECT_EQ(call.nID, ID_SEG_SOBEL);
    EXPECT_EQ(call.values[0], 10);
    EXPECT_EQ(call.values[1], 40);
    EXPECT_EQ(call.values[2], 91);
    ASSERT_TRUE(ParseCommandCall(QStringLiteral("ID_OTHER_GRAY"), call, strError));
    EXPECT_EQ(call.nID, ID_OTHER_GRAY);
}

// Written plainly, a value is read as its digits say, leading zeros and trailing ones too.
struct CPlainValueCase {
    const char* pszName;
    const char* pszCall;
    int nParam;
    double dValue;
};

class PlainValue : public ::testing::TestWithParam<CPlainValueCase> {};

TEST_P(PlainValue, IsTaken)
{
    const CPlainValueCase& c = GetParam();
    CCommandCall call;
    QString strError;
    ASSERT_TRUE(ParseCommandCall(QString::fromUtf8(c.pszCall), call, strError)) << strError.toStdString();
    // Compared exactly, with no tolerance: the text 1.35 has to become the same double as the
    // literal 1.35 in the table.
    EXPECT_EQ(call.values[c.nParam], c.dValue);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainValue,
                         ::testing::Values(CPlainValueCase{"whole", "ID_SEG_SOBEL:T1=25", 0, 25},
                                           CPlainValueCase{"leading_zeros", "ID_SEG_SOBEL:T2=007", 1, 7},
                                           CPlainValueCase{"zero", "ID_SEG_SOBEL:T3=0", 2, 0},
                                           CPlainValueCase{"real", "ID_SHARPEN_LAP4:a1=1.35", 0, 1.35},
                                           CPlainValueCase{"real_trailing_zero", "ID_SHARPEN_LAP4:a2=2.50", 1, 2.5},
                                           CPlainValueCase{"real_whole", "ID_SHARPEN_LAP4:a3=3", 2, 3}),
                         [](const auto& info) { return std::string(info.param.pszName); });

// A message quotes at most 40 characters of what it was given, however long that was.
TEST(ParseCommandCall, MessageQuotesAtMostFortyCharacters)
{
    const QString strLong = QStringLiteral("7").repeated(100000);
    // One character more than the limit. If this run of 41 is absent from a message, no quoted
    // stretch of sevens exceeds 40.
    const QString strTooMuch = QStringLiteral("7").repeated(41);
    // Puts the long text in each place a message may quote: the value, the parameter name, a piece
    // without an equals sign, and the command name.
    for (const QString& strCall : {QStringLiteral("ID_SEG_SOBEL:T1=") + strLong, QStringLiteral("ID_SEG_SOBEL:T") + strLong + QStringLiteral("=5"),
                                   QStringLiteral("ID_SEG_SOBEL:") + strLong, QStringLiteral("ID_SEG_") + strLong}) {
        CCommandCall call;
        QString strError;
        EXPECT_FALSE(ParseCommandCall(strCall, call, strError));
        // A seven followed directly by dots shows that the text was quoted and visibly cut, not
        // simply dropped. The failure output is itself limited to 200 characters, so a message
        // that was not cut does not flood the log.
        EXPECT_TRUE(strError.contains(QStringLiteral("7..."))) << strError.left(200).toStdString();
        EXPECT_FALSE(strError.contains(strTooMuch)) << strError.left(200).toStdString();
        // Bounds the message as a whole, which the check on a single run of sevens would not do if
        // the input were quoted more than once.
        EXPECT_LT(strError.size(), 200) << strError.left(200).toStdString();
    }
}
} // namespace
