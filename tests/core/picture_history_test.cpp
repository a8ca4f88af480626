// The document's history: undo and redo across commands, a result made the picture and a
// paste, within memory.
#include "tests/support/test_doc.h"

#include "doc/command_values.h"
#include "ops/frequency_filter.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// A colour picture with something for every command to find, opened from a file so that the
// document has a path.
void OpenTestPicture(CTavroDoc& doc, int w = 9, int h = 7)
{
    BmpFileLayout layout;
    layout.nWidth = w;
    layout.nHeight = h;
    layout.pixel = [](int x, int y) { return RGB((x * 37 + y * 11) % 256, x * 20, y * 30); };
    const QString strPath = WriteTempFile(QStringLiteral("history_%1x%2.bmp").arg(w).arg(h), MakeBmp(layout));
    ASSERT_TRUE(doc.OnOpenDocument(strPath));
}

void RunDefault(CTavroDoc& doc, UINT nID)
{
    ASSERT_TRUE(doc.OnCmdMsg(nID));
}

void RunWith(CTavroDoc& doc, UINT nID, const char* pszParam, double dValue)
{
    const CCommandDesc* pCmd = FindCommandDesc(nID);
    ASSERT_NE(pCmd, nullptr);
    CParamValues values = DefaultValues(*pCmd);
    values[pCmd->FindParam(pszParam)] = dValue;
    doc.RunCommand(*pCmd, values);
}
} // namespace

TEST(PictureHistory, OffUnlessTurnedOn)
{
    CTavroDoc doc;
    OpenTestPicture(doc);
    RunDefault(doc, ID_SEG_SOBEL);
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.Undo());
}

TEST(PictureHistory, UndoAndRedoStepThroughCommandsThatWriteResultsAndThePicture)
{
    CTavroDoc doc;
    OpenTestPicture(doc);
    doc.EnableHistory(true);
    std::vector<CDocSnapshot> states{CDocSnapshot(doc)};
    // A caption with a value, the grey conversion (pane 0 and the buffer, captions hidden),
    // a command writing one pane over an earlier result.
    RunWith(doc, ID_SEG_SOBEL, "T1", 25);
    states.emplace_back(doc);
    RunDefault(doc, ID_OTHER_GRAY);
    states.emplace_back(doc);
    RunDefault(doc, ID_SMOOTH_MEDIAN_RECT);
    states.emplace_back(doc);
    ASSERT_NE(states[1], states[2]);
    ASSERT_NE(states[2], states[3]);

    for (int i = int(states.size()) - 2; i >= 0; --i) {
        ASSERT_TRUE(doc.Undo());
        EXPECT_EQ(CDocSnapshot(doc), states[i]) << "after undo back to state " << i;
    }
    EXPECT_FALSE(doc.CanUndo());
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(doc.Redo());
        EXPECT_EQ(CDocSnapshot(doc), states[i]) << "after redo to state " << i;
    }
    EXPECT_FALSE(doc.CanRedo());
    // The captions formed from values are the same texts, still shown in their language.
    EXPECT_NE(doc.GetCaptionForm(1), nullptr);
}

TEST(PictureHistory, ANewStepAfterUndoDropsWhatCouldBeRedone)
{
    CTavroDoc doc;
    OpenTestPicture(doc);
    doc.EnableHistory(true);
    RunDefault(doc, ID_SEG_SOBEL);
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.CanRedo());
    RunDefault(doc, ID_SEG_ROBERTS);
    EXPECT_FALSE(doc.CanRedo());
    ASSERT_TRUE(doc.Undo());
    EXPECT_FALSE(doc.CanUndo());
}

TEST(PictureHistory, KeepsAtLeastEightSteps)
{
    CTavroDoc doc;
    OpenTestPicture(doc);
    doc.EnableHistory(true);
    const CDocSnapshot opened(doc);
    for (int i = 0; i < 10; ++i)
        RunWith(doc, ID_SEG_SOBEL, "T1", 10 + i);
    int nUndone = 0;
    while (doc.Undo())
        ++nUndone;
    EXPECT_GE(nUndone, 10);
    EXPECT_EQ(CDocSnapshot(doc), opened);
}

TEST(PictureHistory, AResultBecomesThePictureAndUndoGivesTheOldOneBack)
{
    CTavroDoc doc;
    OpenTestPicture(doc);
    doc.EnableHistory(true);
    RunDefault(doc, ID_SEG_SOBEL);
    const CDocSnapshot before(doc);
    const CPaneBitmap* pPane1 = doc.GetPaneBitmap(1);
    const std::vector<COLORREF> pane1(pPane1->Bits(), pPane1->Bits() + 9 * 7);

    ASSERT_TRUE(doc.UsePaneAsPicture(1));
    EXPECT_TRUE(doc.IsDerivedPicture());
    EXPECT_EQ(doc.GetPathName(), before.strPath);
    EXPECT_STREQ(doc.GetCaption(0), "原图");
    for (int nPane = 1; nPane <= 3; ++nPane) {
        EXPECT_EQ(doc.GetCaption(nPane), nullptr);
        EXPECT_EQ(doc.PaneCommand(nPane).nID, 0u);
    }
    // Both the buffer the commands read and the pane shown hold the result's pixels.
    EXPECT_EQ(std::vector<COLORREF>(doc.SourceColumn(0), doc.SourceColumn(0) + 9 * 7), pane1);
    EXPECT_EQ(std::vector<COLORREF>(doc.GetPaneBitmap(0)->Bits(), doc.GetPaneBitmap(0)->Bits() + 9 * 7), pane1);
    const CDocSnapshot derived(doc);

    // The next command reads the new picture.
    RunDefault(doc, ID_SMOOTH_MEDIAN_RECT);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(CDocSnapshot(doc), derived);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(CDocSnapshot(doc), before);
    EXPECT_FALSE(doc.IsDerivedPicture());
    // What wrote each pane comes back with it (the explanation and the replay go by it).
    EXPECT_EQ(doc.PaneCommand(1).nID, ID_SEG_SOBEL);
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(CDocSnapshot(doc), derived);
    EXPECT_TRUE(doc.IsDerivedPicture());
}

// The picture shown and the buffer the commands read start out as the same pixels, here and in
// what the history keeps of a replaced picture. The grey conversion writes each its own way
// (grey colours shown, the bare level in the buffer) on a picture brought back by 撤消, and
// neither the other nor any kept picture takes its writes.
TEST(PictureHistory, TheGreyConversionOfAPictureBroughtBackChangesOnlyThatPicture)
{
    CTavroDoc doc;
    OpenPicture(doc, 9, 7, [](int x, int y) { return RGB(10 * x + y, 200 - y, 30 + x); });
    doc.EnableHistory(true);
    RunDefault(doc, ID_SEG_SOBEL);
    const CDocSnapshot opened(doc);
    ASSERT_TRUE(doc.UsePaneAsPicture(1));
    const CDocSnapshot derived(doc);
    ASSERT_TRUE(doc.Undo());
    ASSERT_EQ(CDocSnapshot(doc), opened);

    RunDefault(doc, ID_OTHER_GRAY);
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 7; ++y) {
            const int nLevel = 10 * x + y;
            ASSERT_EQ(doc.GetPaneBitmap(0)->GetPixel(x, y), RGB(nLevel, nLevel, nLevel)) << x << "," << y;
            ASSERT_EQ(doc.SourceColumn(x)[y], COLORREF(nLevel)) << x << "," << y;
        }
    }
    const CDocSnapshot grey(doc);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(CDocSnapshot(doc), opened);
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(CDocSnapshot(doc), grey);
    // Undone once more and then replaced again: the kept derived picture is as it was made.
    ASSERT_TRUE(doc.Undo());
    RunDefault(doc, ID_SEG_SOBEL);
    ASSERT_TRUE(doc.UsePaneAsPicture(1));
    EXPECT_EQ(CDocSnapshot(doc), derived);
}

TEST(PictureHistory, OnlyAResultPaneCanBecomeThePicture)
{
    CTavroDoc doc;
    EXPECT_FALSE(doc.UsePaneAsPicture(1));  // no picture yet: no pane bitmaps
    OpenTestPicture(doc);
    const CDocSnapshot opened(doc);
    for (int nPane : {-1, 0, 4})
        EXPECT_FALSE(doc.UsePaneAsPicture(nPane)) << nPane;
    EXPECT_EQ(CDocSnapshot(doc), opened);
}

TEST(PictureHistory, APasteOfAnotherSizeIsUndone)
{
    CTavroDoc doc;
    OpenTestPicture(doc);
    doc.EnableHistory(true);
    RunDefault(doc, ID_HIST_SHOW);
    const CDocSnapshot before(doc);
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(qRgb(10, 20, 30));
    ASSERT_TRUE(doc.PastePicture(img));
    EXPECT_EQ(doc.PaneWidth(), 3);
    EXPECT_EQ(doc.PaneHeight(), 2);
    EXPECT_EQ(doc.GetGray(2, 1, 0), 10);
    EXPECT_TRUE(doc.GetPathName().isEmpty());
    EXPECT_FALSE(before.strPath.isEmpty());
    const CDocSnapshot pasted(doc);
    RunDefault(doc, ID_SEG_SOBEL);
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(CDocSnapshot(doc), before);
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(CDocSnapshot(doc), pasted);
}

TEST(PictureHistory, APasteBeyondTheBudgetChangesNothing)
{
    CTavroDoc doc;
    OpenTestPicture(doc);
    doc.EnableHistory(true);
    doc.SetMaxImagePixels(100);
    const CDocSnapshot before(doc);
    CMessageRecorder messages;
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    EXPECT_FALSE(doc.PastePicture(img));
    EXPECT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(CDocSnapshot(doc), before);
    EXPECT_FALSE(doc.CanUndo());
}

TEST(PictureHistory, AStepWithoutMemoryForItsCopyIsDroppedAndSaysSo)
{
    CTavroDoc doc;
    OpenTestPicture(doc);
    doc.EnableHistory(true);
    RunDefault(doc, ID_SEG_SOBEL);
    ASSERT_TRUE(doc.CanUndo());
    EXPECT_TRUE(doc.TakeHistoryNote().isEmpty());
    // Too little memory for a copy of one pane of 9 x 7: the command still runs.
    doc.SetAvailableMemory(100);
    const CDocSnapshot before(doc);
    RunDefault(doc, ID_SEG_ROBERTS);
    EXPECT_NE(CDocSnapshot(doc), before);
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.TakeHistoryNote().isEmpty());
    EXPECT_TRUE(doc.TakeHistoryNote().isEmpty());  // said once
}

TEST(PictureHistory, AnOpenOrNewEmptiesIt)
{
    CTavroDoc doc;
    OpenTestPicture(doc);
    doc.EnableHistory(true);
    RunDefault(doc, ID_SEG_SOBEL);
    ASSERT_TRUE(doc.UsePaneAsPicture(1));
    OpenTestPicture(doc, 5, 5);
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.IsDerivedPicture());
    RunDefault(doc, ID_SEG_SOBEL);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_FALSE(doc.CanUndo());
}

namespace {
// Whether every pixel of the pane is 0, as a pane is after an open.
bool IsCleared(const CTavroDoc& doc, int nPane)
{
    const CPaneBitmap* pBitmap = doc.GetPaneBitmap(nPane);
    const COLORREF* p = pBitmap->Bits();
    return std::all_of(p, p + std::size_t(pBitmap->Width()) * std::size_t(pBitmap->Height()), [](COLORREF c) { return c == 0; });
}
} // namespace

// A command whose working memory cannot be had says so once, clears the panes it fills as an
// open does (no half-written result under an old caption), is not counted among the commands
// run, and 撤消 brings back what the panes held. Run in a child whose address space ends just
// beyond what it holds and what the history keeps, so that the frequency filter's transforms
// cannot be had.
TEST(PictureHistory, ACommandShortOfMemoryClearsItsPanesAndUndoBringsThemBack)
{
    TAVRO_SKIP_UNDER_SANITIZERS_THAT_MAP_MORE();
    CTavroDoc doc;
    OpenTestPicture(doc, 400, 300);
    doc.EnableHistory(true);
    RunDefault(doc, ID_SEG_SOBEL);  // panes 1-3 hold results
    const CDocSnapshot before(doc);
    const pid_t pid = fork();
    if (pid == 0) {
        CMessageRecorder messages;
        rlimit old{};
        getrlimit(RLIMIT_AS, &old);
        rlimit capped = old;
        // Room for the history's copy of the three panes, not for the transforms.
        const long long nPanes = 3LL * 400 * 300 * sizeof(COLORREF);
        capped.rlim_cur = rlim_t(MappedAddressSpace() + nPanes + CFrequencyFilter::ScratchBytes(400, 300) / 2);
        setrlimit(RLIMIT_AS, &capped);
        const bool bRan = doc.RunCommand(*FindCommandDesc(ID_FREQ_LOWPASS), DefaultValues(*FindCommandDesc(ID_FREQ_LOWPASS)));
        setrlimit(RLIMIT_AS, &old);
        int nFailed = 0;
        nFailed |= bRan ? 1 : 0;
        nFailed |= messages.messages != QStringList{QStringLiteral("内存分配失败！")} ? 2 : 0;
        for (int nPane = 1; nPane < 4; ++nPane)
            nFailed |= !IsCleared(doc, nPane) || doc.GetCaption(nPane) ? 4 : 0;
        nFailed |= doc.CommandsSinceOpen().size() != 1 || doc.CommandsSinceOpen()[0].nID != ID_SEG_SOBEL ? 8 : 0;
        nFailed |= !doc.Undo() || CDocSnapshot(doc) != before ? 16 : 0;
        _exit(nFailed);
    }
    int nStatus = 0;
    ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
    ASSERT_TRUE(WIFEXITED(nStatus)) << "the child died";
    // 1: it said it ran, 2: not the one memory message, 4: a pane or caption left, 8: counted
    // among the commands run, 16: undo did not give the panes back.
    EXPECT_EQ(WEXITSTATUS(nStatus), 0);
}
