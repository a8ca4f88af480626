// The live preview: what it puts in place is exactly what the command run with the same values
// on the document gives (panes and captions), the last of several quick requests wins, and a
// result computed before the document changed otherwise is thrown away.
#include "doc/command_preview.h"
#include "doc/command_values.h"
#include "tests/support/test_doc.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {
COLORREF Pattern(int x, int y)
{
    const int v = (x * 29 + y * 13 + (x * y) % 31) % 256;
    return (x / 7 + y / 4) % 2 ? RGB(v, 255 - v, v / 2) : RGB(v / 3 + 90, v / 5 + 60, v);
}

void OpenPattern(CTavroDoc& doc, int w, int h)
{
    OpenPicture(doc, w, h, Pattern);
    for (int nPane = 1; nPane <= 3; ++nPane)
        FillPane(doc, nPane, RGB(1, 2, 3));
}

CCommandCall Call(const char* pszCall)
{
    CCommandCall call;
    QString strError;
    EXPECT_TRUE(ParseCommandCall(QString::fromUtf8(pszCall), call, strError)) << strError.toStdString();
    return call;
}

const CCommandDesc& Desc(const CCommandCall& call)
{
    return *FindCommandDesc(call.nID);
}

void ExpectSameDocs(const CTavroDoc& a, const CTavroDoc& b)
{
    for (int nPane = 1; nPane < 4; ++nPane) {
        const CPaneBitmap* pA = a.GetPaneBitmap(nPane);
        const CPaneBitmap* pB = b.GetPaneBitmap(nPane);
        ASSERT_TRUE(pA && pB && pA->HasBits() && pB->HasBits());
        ASSERT_EQ(pA->Width(), pB->Width());
        ASSERT_EQ(pA->Height(), pB->Height());
        bool bSame = true;
        for (int x = 0; x < pA->Width() && bSame; ++x)
            for (int y = 0; y < pA->Height() && bSame; ++y)
                bSame = pA->GetPixel(x, y) == pB->GetPixel(x, y);
        EXPECT_TRUE(bSame) << "pane " << nPane;
    }
    for (int nPane = 0; nPane < 4; ++nPane)
        EXPECT_STREQ(a.GetCaption(nPane), b.GetCaption(nPane)) << "pane " << nPane;
}

std::string CaseName(std::string str)
{
    for (char& c : str)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return str;
}

// Several previews in a row, each put in place, against the same commands run one after the
// other on the document: the pixels a command leaves alone carry over alike.
class PreviewSequence : public ::testing::TestWithParam<std::vector<const char*>> {};

TEST_P(PreviewSequence, PutsInPlaceWhatTheCommandsGive)
{
    CTavroDoc viaPreview, viaCommands;
    OpenPattern(viaPreview, 37, 29);
    OpenPattern(viaCommands, 37, 29);
    CRecordingLink link;
    viaPreview.SetEchoTarget(&link);
    CCommandPreview preview;
    for (const char* pszCall : GetParam()) {
        const CCommandCall call = Call(pszCall);
        preview.Request(viaPreview, Desc(call), call.values);
        ASSERT_TRUE(preview.WaitForResult()) << pszCall;
        const int nInvalidates = link.nInvalidates;
        ASSERT_TRUE(preview.Apply(viaPreview)) << pszCall;
        EXPECT_EQ(link.nInvalidates, nInvalidates + 1);
        EXPECT_FALSE(preview.Apply(viaPreview)) << "a result is put in place once";
        viaCommands.RunCommand(Desc(call), call.values);
        ExpectSameDocs(viaPreview, viaCommands);
    }
    // The preview wrote no pixel through the document's echo: it computes on its own copy.
    EXPECT_TRUE(link.echoes.empty());
    viaPreview.SetEchoTarget(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PreviewSequence,
    ::testing::Values(std::vector<const char*>{"ID_SEG_SOBEL:T1=25"},
                      std::vector<const char*>{"ID_SMOOTH_MEDIAN_RECT:m=5:n=5", "ID_SMOOTH_MEDIAN_RECT:m=1:n=3",
                                               "ID_SMOOTH_MEDIAN_RECT:m=9:n=9"},
                      std::vector<const char*>{"ID_SEG_REGIONGROW:T2=5", "ID_SEG_REGIONGROW:T2=90:T3=0"},
                      std::vector<const char*>{"ID_HIST_COMPRESS:outhi=255", "ID_SEG_THRESHOLD:T=90",
                                               "ID_SEG_LINES:T=40", "ID_SMOOTH_WEIGHTED:a2=2"}),
    [](const auto& info) { return CaseName(info.param.front()); });

// Requests made faster than the runs finish: only the last is ever put in place, and with the
// caption of its own values. The picture is large enough that the first runs are still going.
TEST(Preview, LastOfQuickRequestsWins)
{
    CTavroDoc doc, expected;
    OpenPattern(doc, 400, 300);
    OpenPattern(expected, 400, 300);
    CCommandPreview preview;
    const CCommandDesc& cmd = *FindCommandDesc(ID_SMOOTH_MEDIAN_RECT);
    CParamValues values = DefaultValues(cmd);
    for (int m : {9, 7, 5}) {
        values[0] = m;
        values[1] = m;
        preview.Request(doc, cmd, values);
    }
    ASSERT_TRUE(preview.WaitForResult());
    ASSERT_TRUE(preview.Apply(doc));
    expected.RunCommand(cmd, values);
    ExpectSameDocs(doc, expected);
    EXPECT_STREQ(doc.GetCaption(1), "平滑_中值滤波(矩形窗) 5*5");
}

// A menu command or a new picture after the request: the result belongs to a document that is
// gone and is not put in place; the next request starts from the document as it is.
TEST(Preview, ResultOfAnOlderDocumentIsDropped)
{
    CTavroDoc doc, expected;
    OpenPattern(doc, 40, 30);
    OpenPattern(expected, 40, 30);
    CCommandPreview preview;
    const CCommandCall call = Call("ID_SEG_SOBEL:T2=3");
    preview.Request(doc, Desc(call), call.values);
    ASSERT_TRUE(preview.WaitForResult());
    doc.OnCmdMsg(ID_SEG_ROBERTS);
    EXPECT_FALSE(preview.Apply(doc));
    expected.OnCmdMsg(ID_SEG_ROBERTS);
    ExpectSameDocs(doc, expected);

    preview.Request(doc, Desc(call), call.values);
    ASSERT_TRUE(preview.WaitForResult());
    ASSERT_TRUE(preview.Apply(doc));
    expected.RunCommand(Desc(call), call.values);
    ExpectSameDocs(doc, expected);

    OpenPattern(doc, 20, 10);
    EXPECT_FALSE(preview.Apply(doc));
}

// The copy of the document is taken on the preview's thread: a change to the document right
// after a request waits for it (FinishCopy) or drops it, and the result of a run on the old
// picture is never put in place; the next request copies the changed document.
TEST(Preview, AChangeRightAfterTheRequestWaitsForTheCopyAndOutdatesIt)
{
    CTavroDoc doc, expected;
    OpenPattern(doc, 600, 400);
    OpenPattern(expected, 600, 400);
    CCommandPreview preview;
    const CCommandCall call = Call("ID_SEG_SOBEL:T2=3");
    for (int nRound = 0; nRound < 3; ++nRound) {
        preview.Request(doc, Desc(call), call.values);
        preview.FinishCopy();
        doc.OnCmdMsg(ID_SEG_ROBERTS);  // rewrites panes the copy was reading
        expected.OnCmdMsg(ID_SEG_ROBERTS);
        preview.WaitForResult();
        EXPECT_FALSE(preview.Apply(doc)) << "round " << nRound;
        ExpectSameDocs(doc, expected);
    }
    preview.Request(doc, Desc(call), call.values);
    ASSERT_TRUE(preview.WaitForResult());
    ASSERT_TRUE(preview.Apply(doc));
    expected.RunCommand(Desc(call), call.values);
    ExpectSameDocs(doc, expected);
}

TEST(Preview, AbandonedRequestLeavesNothingToApply)
{
    CTavroDoc doc;
    OpenPattern(doc, 300, 200);
    CCommandPreview preview;
    const CCommandCall call = Call("ID_SMOOTH_MEDIAN_CROSS:m1=9:n1=9");
    preview.Request(doc, Desc(call), call.values);
    preview.Abandon();
    EXPECT_FALSE(preview.WaitForResult());
    EXPECT_FALSE(preview.Apply(doc));
    EXPECT_STREQ(doc.GetCaption(1), nullptr);
}
// Released (the panel closed), the preview holds no copy; the next request copies afresh and
// still gives what the command gives.
TEST(Preview, ReleasedPreviewHoldsNothingAndStillWorks)
{
    CTavroDoc doc, expected;
    OpenPattern(doc, 60, 40);
    OpenPattern(expected, 60, 40);
    CCommandPreview preview;
    const CCommandCall call = Call("ID_SEG_SOBEL:T1=3");
    preview.Request(doc, Desc(call), call.values);
    ASSERT_TRUE(preview.WaitForResult());
    EXPECT_GE(preview.HeldBytes(), qint64(60 * 40 * 4 * 4));
    preview.Release();
    EXPECT_EQ(preview.HeldBytes(), 0);
    EXPECT_FALSE(preview.Apply(doc));

    preview.Request(doc, Desc(call), call.values);
    ASSERT_TRUE(preview.WaitForResult());
    ASSERT_TRUE(preview.Apply(doc));
    expected.RunCommand(Desc(call), call.values);
    ExpectSameDocs(doc, expected);
}
} // namespace

// What the document keeps of the runs: the last command with its values, and for each pane the
// run that wrote it, whichever way it ran (menu, chosen values, preview).
TEST(CommandRecord, NamesTheRunBehindEveryPane)
{
    CTavroDoc doc;
    EXPECT_EQ(doc.LastCommand(), CCommandCall{});
    OpenPattern(doc, 30, 20);
    for (int nPane = 0; nPane < 4; ++nPane)
        EXPECT_EQ(doc.PaneCommand(nPane), CCommandCall{}) << "pane " << nPane;

    doc.OnCmdMsg(ID_SEG_THRESHOLD);  // panes 2 and 3
    const CCommandCall threshold{ID_SEG_THRESHOLD, DefaultValues(*FindCommandDesc(ID_SEG_THRESHOLD))};
    EXPECT_EQ(doc.LastCommand(), threshold);
    EXPECT_EQ(doc.PaneCommand(1), CCommandCall{});
    EXPECT_EQ(doc.PaneCommand(2), threshold);
    EXPECT_EQ(doc.PaneCommand(3), threshold);

    const CCommandCall median = Call("ID_SMOOTH_MEDIAN_RECT:m=5");  // pane 1 only
    doc.RunCommand(Desc(median), median.values);
    EXPECT_EQ(doc.LastCommand(), median);
    EXPECT_EQ(doc.PaneCommand(1), median);
    EXPECT_EQ(doc.PaneCommand(3), threshold);

    CCommandPreview preview;
    const CCommandCall sobel = Call("ID_SEG_SOBEL:T3=99");
    preview.Request(doc, Desc(sobel), sobel.values);
    ASSERT_TRUE(preview.WaitForResult());
    ASSERT_TRUE(preview.Apply(doc));
    EXPECT_EQ(doc.LastCommand(), sobel);
    for (int nPane = 1; nPane < 4; ++nPane)
        EXPECT_EQ(doc.PaneCommand(nPane), sobel) << "pane " << nPane;
    EXPECT_EQ(doc.PaneCommand(0), CCommandCall{});
    EXPECT_EQ(doc.PaneCommand(4), CCommandCall{});
    EXPECT_EQ(doc.PaneCommand(-1), CCommandCall{});

    // The grey conversion writes the picture and hides the other panes' captions.
    doc.OnCmdMsg(ID_OTHER_GRAY);
    EXPECT_EQ(doc.PaneCommand(0).nID, ID_OTHER_GRAY);
    for (int nPane = 1; nPane < 4; ++nPane)
        EXPECT_EQ(doc.PaneCommand(nPane), CCommandCall{}) << "pane " << nPane;

    // A new picture: no pane holds a result; the last command is still known.
    doc.OnCmdMsg(ID_SEG_LINES);
    OpenPattern(doc, 12, 9);
    EXPECT_EQ(doc.LastCommand().nID, ID_SEG_LINES);
    for (int nPane = 0; nPane < 4; ++nPane)
        EXPECT_EQ(doc.PaneCommand(nPane), CCommandCall{}) << "pane " << nPane;
}
