// Replaying the last command: the scratch panes show exactly the command's first k writes over
// blank panes, in the order the echo reports them, and end in the command's result; the
// document itself is never touched.
#include "doc/command_replay.h"
#include "ops/corner_lines.h"
#include "tests/support/test_doc.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kBlank = RGB(1, 2, 3);  // no command writes this colour

// 14 x 10: gradients, a bright block, dark specks and flat areas, so that every command writes
// something of its own (regions of several sizes, lines with dark pixels, a varied chart).
COLORREF TestLevel(int x, int y)
{
    int v = (x * 17 + y * 9) % 120;
    if (x >= 8 && x <= 11 && y >= 2 && y <= 6)
        v = 220;
    if ((x * 7 + y * 3) % 11 == 0)
        v = 10;
    return GrayColor(v);
}

void OpenTestPicture(CTavroDoc& doc)
{
    OpenPicture(doc, 14, 10, TestLevel);
}

// Every write the command makes, as an echo of every write reports it.
std::vector<CRecordingLink::Echo> WritesOf(UINT nID)
{
    CTavroDoc doc;
    OpenTestPicture(doc);
    CRecordingLink link;
    doc.SetEchoTarget(&link);
    doc.OnCmdMsg(nID);
    return link.echoes;
}

// Pane nPane as blank with the first k writes applied.
std::vector<COLORREF> ExpectedPane(const CTavroDoc& doc, const std::vector<CRecordingLink::Echo>& writes, qint64 k,
                                   int nPane)
{
    const int W = doc.PaneWidth(), H = doc.PaneHeight();
    std::vector<COLORREF> pane(std::size_t(W) * std::size_t(H), kBlank);
    for (qint64 i = 0; i < k; ++i) {
        const auto& e = writes[std::size_t(i)];
        if (e.nPane == nPane)
            pane[std::size_t(e.yGrid - doc.PaneOriginY(nPane)) + std::size_t(e.xGrid - doc.PaneOriginX(nPane)) * H] = e.c;
    }
    return pane;
}

std::vector<COLORREF> PaneOf(const CTavroDoc& doc, int nPane)
{
    const CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
    if (!pBmp || !pBmp->HasBits())
        return {};
    return std::vector<COLORREF>(pBmp->Bits(), pBmp->Bits() + std::size_t(pBmp->Width()) * std::size_t(pBmp->Height()));
}

// --- The first k writes -----------------------------------------------------------------------

struct StepCase {
    const char* pszName;
    UINT nID;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.pszName; }

// A point operation into two panes, a 3 x 3 template, a 2 x 2 edge template written a column
// run at a time, a median, the histogram chart, a linear map with both charts, region growing,
// the line search's chart and fan.
const StepCase kStepCases[] = {
    {"ID_SEG_THRESHOLD", ID_SEG_THRESHOLD},     {"ID_SMOOTH_LOWPASS", ID_SMOOTH_LOWPASS},
    {"ID_SEG_ROBERTS", ID_SEG_ROBERTS},         {"ID_SMOOTH_MEDIAN_RECT", ID_SMOOTH_MEDIAN_RECT},
    {"ID_HIST_SHOW", ID_HIST_SHOW},             {"ID_HIST_COMPRESS", ID_HIST_COMPRESS},
    {"ID_SEG_REGIONGROW", ID_SEG_REGIONGROW},   {"ID_SEG_LINES", ID_SEG_LINES},
};

class ReplaySteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(ReplaySteps, ShowsExactlyTheFirstKWritesOverBlankPanes)
{
    const std::vector<CRecordingLink::Echo> writes = WritesOf(GetParam().nID);
    const qint64 n = qint64(writes.size());
    ASSERT_GT(n, 20);

    CTavroDoc doc;
    OpenTestPicture(doc);
    doc.OnCmdMsg(GetParam().nID);
    const CCommandDesc* pCmd = FindCommandDesc(GetParam().nID);

    // Within the first column, at its end, across it, in the middle, near and at the end.
    for (qint64 k : {qint64(0), qint64(1), qint64(2), qint64(9), qint64(10), qint64(11), n / 2, n - 1, n}) {
        SCOPED_TRACE("k = " + std::to_string(k));
        CCommandReplay replay;
        ASSERT_EQ(replay.Start(doc, kBlank), EReplayStart::Started);
        EXPECT_EQ(replay.TotalWrites(), n);
        // In two pieces, so that the command stops and goes on again in between.
        EXPECT_EQ(replay.Advance(k / 3) + replay.Advance(k - k / 3), k);
        EXPECT_EQ(replay.Position().nShown, k);
        for (int nPane = 1; nPane <= 3; ++nPane) {
            SCOPED_TRACE("pane " + std::to_string(nPane));
            if (pCmd->FillsPane(nPane))
                EXPECT_EQ(PaneOf(replay.Scratch(), nPane), ExpectedPane(doc, writes, k, nPane));
            else
                EXPECT_TRUE(PaneOf(replay.Scratch(), nPane).empty());
        }
        if (k > 0) {
            const auto& last = writes[std::size_t(k - 1)];
            EXPECT_EQ(replay.Position().nPane, last.nPane);
            EXPECT_EQ(replay.Position().x, last.xGrid - doc.PaneOriginX(last.nPane));
            EXPECT_EQ(replay.Position().y, last.yGrid - doc.PaneOriginY(last.nPane));
            EXPECT_EQ(replay.Position().color, last.c);
        } else {
            EXPECT_EQ(replay.Position().nPane, -1);
        }
        EXPECT_EQ(replay.IsAtEnd(), k == n);
    }
}

// The command's result in pane nPane where it wrote, blank where it did not (the rows and
// columns a template does not reach keep what the pane held before: the replay shows them
// blank until it ends and the document's own pane is drawn again).
std::vector<COLORREF> ResultWhereWritten(const CTavroDoc& doc, const std::vector<CRecordingLink::Echo>& writes, int nPane)
{
    std::vector<COLORREF> pane = PaneOf(doc, nPane);
    std::vector<bool> abWritten(pane.size());
    for (const auto& e : writes)
        if (e.nPane == nPane)
            abWritten[std::size_t(e.yGrid - doc.PaneOriginY(nPane)) +
                      std::size_t(e.xGrid - doc.PaneOriginX(nPane)) * std::size_t(doc.PaneHeight())] = true;
    for (std::size_t i = 0; i < pane.size(); ++i)
        if (!abWritten[i])
            pane[i] = kBlank;
    return pane;
}

TEST_P(ReplaySteps, EndsInTheCommandsResultAndLeavesTheDocumentAlone)
{
    const std::vector<CRecordingLink::Echo> writes = WritesOf(GetParam().nID);
    CTavroDoc doc;
    OpenTestPicture(doc);
    doc.OnCmdMsg(GetParam().nID);
    std::vector<std::vector<COLORREF>> before;
    for (int nPane = 0; nPane < 4; ++nPane)
        before.push_back(PaneOf(doc, nPane));

    CCommandReplay replay;
    ASSERT_EQ(replay.Start(doc, kBlank), EReplayStart::Started);
    // Unevenly, past the end.
    qint64 nShown = 0;
    for (qint64 nStep = 1; !replay.IsAtEnd(); nStep = nStep * 3 + 1)
        nShown += replay.Advance(nStep);
    EXPECT_EQ(nShown, replay.TotalWrites());
    EXPECT_EQ(replay.Advance(5), 0);
    for (int nPane = 1; nPane <= 3; ++nPane) {
        if (replay.AnimatesPane(nPane)) {
            EXPECT_EQ(PaneOf(replay.Scratch(), nPane), ResultWhereWritten(doc, writes, nPane)) << "pane " << nPane;
        }
    }
    replay.Stop();
    EXPECT_FALSE(replay.IsActive());
    for (int nPane = 0; nPane < 4; ++nPane)
        EXPECT_EQ(PaneOf(doc, nPane), before[std::size_t(nPane)]) << "pane " << nPane;
}

INSTANTIATE_TEST_SUITE_P(Commands, ReplaySteps, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

// --- Groups: a column, a pixel from the queue, a line of the fan --------------------------------

// Where a new group starts, by the rule the replay follows, worked out from the writes alone.
std::vector<qint64> ColumnStarts(const std::vector<CRecordingLink::Echo>& writes)
{
    std::vector<qint64> starts;
    for (std::size_t i = 0; i < writes.size(); ++i)
        if (i == 0 || writes[i].nPane != writes[i - 1].nPane || writes[i].xGrid != writes[i - 1].xGrid)
            starts.push_back(qint64(i));
    return starts;
}

TEST(ReplayGroups, EachStepGoesToTheFirstWriteOfTheNextColumn)
{
    for (UINT nID : {ID_SMOOTH_LOWPASS, ID_SEG_THRESHOLD}) {
        SCOPED_TRACE(nID);
        const std::vector<CRecordingLink::Echo> writes = WritesOf(nID);
        CTavroDoc doc;
        OpenTestPicture(doc);
        doc.OnCmdMsg(nID);
        const std::vector<qint64> starts = ColumnStarts(writes);
        ASSERT_GT(starts.size(), 10u);

        CCommandReplay replay;
        ASSERT_EQ(replay.Start(doc, kBlank), EReplayStart::Started);
        replay.Advance(3);  // from inside the first column
        for (std::size_t g = 1; g < starts.size(); ++g) {
            replay.AdvanceGroup();
            ASSERT_EQ(replay.Position().nShown, starts[g] + 1) << "group " << g;
        }
        replay.AdvanceGroup();
        EXPECT_TRUE(replay.IsAtEnd());
    }
}

TEST(ReplayGroups, RegionGrowingStepsByThePixelTakenFromItsQueue)
{
    CTavroDoc doc;
    OpenTestPicture(doc);
    doc.OnCmdMsg(ID_SEG_REGIONGROW);
    CCommandReplay replay;
    ASSERT_EQ(replay.Start(doc, kBlank), EReplayStart::Started);
    const int H = doc.PaneHeight();
    // The start copies the source, column by column, before anything is taken from the queue.
    for (int x = 0; x < doc.PaneWidth(); ++x) {
        replay.AdvanceGroup();
        ASSERT_FALSE(replay.Position().bFront);
        ASSERT_EQ(replay.Position().nShown, qint64(x) * H + 1);
    }
    // Then every group is one front: its writes are its four-neighbours, and the next group
    // has another front.
    int nFronts = 0;
    QPoint ptPrevious(-1, -1);
    while (!replay.IsAtEnd() && replay.Position().nPane == 1) {
        const CReplayPosition& pos = replay.Position();
        if (pos.bFront) {
            EXPECT_EQ(std::abs(pos.x - pos.ptFront.x()) + std::abs(pos.y - pos.ptFront.y()), 1);
            EXPECT_NE(pos.ptFront, ptPrevious);
            EXPECT_EQ(replay.SourceWindow(), QRect(pos.ptFront, QSize(1, 1)));
            ptPrevious = pos.ptFront;
            ++nFronts;
        }
        replay.AdvanceGroup();
    }
    EXPECT_GT(nFronts, 5);
}

TEST(ReplayGroups, TheFanStepsLineByLine)
{
    CTavroDoc doc;
    OpenTestPicture(doc);
    doc.OnCmdMsg(ID_SEG_LINES);
    const int W = doc.PaneWidth(), H = doc.PaneHeight();
    CCommandReplay replay;
    ASSERT_EQ(replay.Start(doc, kBlank), EReplayStart::Started);
    QPoint ptEnd;
    replay.Advance(qint64(W) * H);  // the chart
    EXPECT_FALSE(replay.FanLine(ptEnd));
    replay.Advance(1);
    ASSERT_TRUE(replay.FanLine(ptEnd));
    EXPECT_EQ(ptEnd, QPoint(W - 1, 0));
    // Each line's pixels lie on it; the lines come in the order they are drawn.
    int nLast = -1;
    while (!replay.IsAtEnd()) {
        const CReplayPosition& pos = replay.Position();
        ASSERT_TRUE(replay.FanLine(ptEnd));
        const int nLine = CornerFanLineOf(pos.x, pos.y, W, H);
        EXPECT_GT(nLine, nLast);
        EXPECT_EQ(ptEnd, nLine < H ? QPoint(W - 1, nLine) : QPoint(nLine - H, H - 1));
        nLast = nLine;
        replay.AdvanceGroup();
    }
}

// --- What the current pixel came from --------------------------------------------------------

struct WindowCase {
    const char* pszName;
    UINT nID;
    qint64 k;        // writes shown
    QRect rcWindow;  // on pane 0
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.pszName; }

// The 14 x 10 picture: columns of the 3 x 3 templates hold rows 1 .. 8 (8 writes).
const WindowCase kWindowCases[] = {
    {"ThresholdAtTheCorner", ID_SEG_THRESHOLD, 1, QRect(0, 0, 1, 1)},
    {"LowPassFirstAnchor", ID_SMOOTH_LOWPASS, 1, QRect(0, 0, 3, 3)},
    {"LowPassSecondColumn", ID_SMOOTH_LOWPASS, 9, QRect(1, 0, 3, 3)},
    {"RobertsFirstAnchor", ID_SEG_ROBERTS, 1, QRect(0, 0, 2, 2)},
    {"MedianRect3x3", ID_SMOOTH_MEDIAN_RECT, 2, QRect(0, 1, 3, 3)},
    {"MedianCross1x3InPane2", ID_SMOOTH_MEDIAN_CROSS, 8 * 12 + 1, QRect(0, 0, 3, 1)},
    {"HistogramChartHasNone", ID_HIST_SHOW, 5, QRect()},
    {"NothingBeforeTheFirstWrite", ID_SMOOTH_LOWPASS, 0, QRect()},
};

class ReplayWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ReplayWindow, OutlinesWhereTheValueCameFrom)
{
    CTavroDoc doc;
    OpenTestPicture(doc);
    doc.OnCmdMsg(GetParam().nID);
    CCommandReplay replay;
    ASSERT_EQ(replay.Start(doc, kBlank), EReplayStart::Started);
    replay.Advance(GetParam().k);
    EXPECT_EQ(replay.SourceWindow(), GetParam().rcWindow);
}

INSTANTIATE_TEST_SUITE_P(Commands, ReplayWindow, ::testing::ValuesIn(kWindowCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

// --- When a replay is offered ------------------------------------------------------------------

struct OfferCase {
    const char* pszName;
    std::function<void(CTavroDoc&)> change;  // after ID_SEG_SOBEL has run
    UINT nOffered;                           // 0: none
};

void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.pszName; }

const OfferCase kOfferCases[] = {
    {"AfterTheCommand", [](CTavroDoc&) {}, ID_SEG_SOBEL},
    {"AfterFileNew", [](CTavroDoc& doc) { doc.OnNewDocument(); }, 0},
    {"AfterAnotherCommand", [](CTavroDoc& doc) { doc.OnCmdMsg(ID_HIST_SHOW); }, ID_HIST_SHOW},
    // Split and merge changes nothing, so the last command is still the one shown.
    {"AfterSplitMerge", [](CTavroDoc& doc) { doc.OnCmdMsg(ID_SEG_SPLITMERGE); }, ID_SEG_SOBEL},
    {"AfterTheGreyConversion", [](CTavroDoc& doc) { doc.OnCmdMsg(ID_OTHER_GRAY); }, 0},
    {"AfterAnOpenThatFoundNoFile",
     [](CTavroDoc& doc) {
         CMessageRecorder messages;
         EXPECT_FALSE(doc.OnOpenDocument(TempDir() + QStringLiteral("/no such picture.bmp")));
     },
     ID_SEG_SOBEL},
    // Nor does one that finds a file but no picture in it: a failed open changes nothing.
    {"AfterAnOpenOfAFileThatIsNoPicture",
     [](CTavroDoc& doc) {
         CMessageRecorder messages;
         EXPECT_FALSE(doc.OnOpenDocument(WriteTempFile(QStringLiteral("not a picture.bmp"), "BM, but no more")));
     },
     ID_SEG_SOBEL},
    {"AfterANewCommandOnAPictureNewlyOpened", [](CTavroDoc& doc) { OpenTestPicture(doc); doc.OnCmdMsg(ID_SMOOTH_LOWPASS); },
     ID_SMOOTH_LOWPASS},
    {"AfterACommandOnPanesThatFileNewTookAway",
     [](CTavroDoc& doc) {
         doc.OnNewDocument();
         doc.OnCmdMsg(ID_SMOOTH_LOWPASS);
     },
     0},
};

class ReplayOffer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(ReplayOffer, OnlyWhileThePanesShowTheLastCommand)
{
    CTavroDoc doc;
    EXPECT_EQ(CCommandReplay::ReplayableCommand(doc), nullptr);  // start-up
    OpenTestPicture(doc);
    doc.OnCmdMsg(ID_SEG_SOBEL);
    GetParam().change(doc);
    const CCommandDesc* pCmd = CCommandReplay::ReplayableCommand(doc);
    EXPECT_EQ(pCmd ? pCmd->nID : 0u, GetParam().nOffered);
    CCommandReplay replay;
    EXPECT_EQ(replay.Start(doc, kBlank), pCmd ? EReplayStart::Started : EReplayStart::NothingToReplay);
    EXPECT_EQ(replay.IsActive(), pCmd != nullptr);
}

INSTANTIATE_TEST_SUITE_P(Documents, ReplayOffer, ::testing::ValuesIn(kOfferCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

// --- A replay and the document beside it ---------------------------------------------------------

TEST(ReplayLife, ACommandRunDuringAReplayDoesNotChangeWhatItShows)
{
    CTavroDoc doc;
    OpenTestPicture(doc);
    doc.OnCmdMsg(ID_SMOOTH_WEIGHTED);
    const std::vector<COLORREF> result = ResultWhereWritten(doc, WritesOf(ID_SMOOTH_WEIGHTED), 2);
    CCommandReplay replay;
    ASSERT_EQ(replay.Start(doc, kBlank), EReplayStart::Started);
    replay.Advance(replay.TotalWrites() / 2);
    doc.OnCmdMsg(ID_SEG_SOBEL);  // writes panes 1 to 3 of the document
    EXPECT_NE(PaneOf(doc, 2), result);
    replay.Advance(replay.TotalWrites());
    EXPECT_EQ(PaneOf(replay.Scratch(), 2), result);
    // Once it is over, the document's own last command is offered.
    replay.Stop();
    ASSERT_EQ(replay.Start(doc, kBlank), EReplayStart::Started);
    EXPECT_EQ(replay.Command()->nID, UINT(ID_SEG_SOBEL));
}

TEST(ReplayLife, StoppingMidwayAndStartingAgainBeginsBlank)
{
    CTavroDoc doc;
    OpenTestPicture(doc);
    doc.OnCmdMsg(ID_SMOOTH_NEIGHBOR);
    CCommandReplay replay;
    ASSERT_EQ(replay.Start(doc, kBlank), EReplayStart::Started);
    replay.Advance(17);
    replay.Stop();
    EXPECT_FALSE(replay.IsActive());
    EXPECT_EQ(replay.Advance(1), 0);
    ASSERT_EQ(replay.Start(doc, kBlank), EReplayStart::Started);
    EXPECT_EQ(PaneOf(replay.Scratch(), 1), std::vector<COLORREF>(14 * 10, kBlank));
    // A second Start replaces a replay in progress.
    replay.Advance(5);
    ASSERT_EQ(replay.Start(doc, kBlank), EReplayStart::Started);
    EXPECT_EQ(replay.Position().nShown, 0);
}

struct MemoryCase {
    const char* pszName;
    UINT nID;
    qint64 nBytesPerPixel;  // what its replay needs
};

void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.pszName; }

// Three panes of 4 bytes; one pane; three and region growing's byte of marks.
const MemoryCase kMemoryCases[] = {{"ID_SEG_SOBEL", ID_SEG_SOBEL, 12},
                                   {"ID_SMOOTH_LOWPASS", ID_SMOOTH_LOWPASS, 4},
                                   {"ID_SEG_REGIONGROW", ID_SEG_REGIONGROW, 13}};

class ReplayMemory : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(ReplayMemory, WithoutMemoryForItsScratchItDoesNotStart)
{
    CTavroDoc doc;
    OpenTestPicture(doc);
    doc.OnCmdMsg(GetParam().nID);
    const qint64 nNeeded = 14 * 10 * GetParam().nBytesPerPixel;
    CCommandReplay replay;
    replay.SetAvailableMemory(nNeeded - 1);
    EXPECT_EQ(replay.Start(doc, kBlank), EReplayStart::NoMemory);
    EXPECT_FALSE(replay.IsActive());
    replay.SetAvailableMemory(nNeeded);
    EXPECT_EQ(replay.Start(doc, kBlank), EReplayStart::Started);
}

INSTANTIATE_TEST_SUITE_P(Commands, ReplayMemory, ::testing::ValuesIn(kMemoryCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

} // namespace
