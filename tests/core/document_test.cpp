// The document: New/Open and their failure paths, pane access and the echo, the command table.
#include "tests/support/test_doc.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {
// Drives CTavroDoc through opening, resetting, pane writes and menu commands, then checks the
// size, buffer, bitmaps, captions and echoes each call leaves behind. The helpers make small
// picture files whose pixel colours depend on position, so a swapped axis or a wrong pixel shows
// up as a wrong number. Where a test counts echoes or invalidates, it attaches the recording link
// after the picture is opened, so the counts belong to the calls under test alone. Each test
// builds its own documents; nothing carries over from one to the next.
constexpr COLORREF kRed = RGB(200, 10, 30);

// Red holds x * 10 and green y * 10, so a colour read back names its own position: RGB(20, 10, 7)
// can only be pixel (2, 1) in the small pictures used here.
QString Write24BitBmp(const QString& strName, int w, int h)
{
    BmpFileLayout layout;
    layout.nWidth = w;
    layout.nHeight = h;
    // Blue is a constant 7 rather than 0, which tells a loaded pixel from a black one even at (0,
    // 0).
    layout.pixel = [](int x, int y) { return RGB(x * 10, y * 10, 7); };
    return WriteTempFile(strName, MakeBmp(layout));
}

// The name may end in .bmp while the contents are PNG; one test depends on that.
QString WritePng(const QString& strName, int w = 4, int h = 4)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::green);
    // Writing an empty file first is just a way to get a path in the temp folder; the save below
    // then replaces it.
    const QString strPath = WriteTempFile(strName, QByteArray());
    // The format is passed explicitly because QImage would otherwise take it from the file
    // extension. EXPECT is used since ASSERT needs a function that returns void.
    EXPECT_TRUE(img.save(strPath, "png"));
    return strPath;
}
// A file that can't be opened gives an empty array, the same as an empty file.
QByteArray ReadAll(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(Document, OpenFillsBufferColumnMajorAndCreatesBlackPanes)
{
    CTavroDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Write24BitBmp("three_by_two.bmp", 3, 2)));
    EXPECT_EQ(doc.PaneWidth(), 3);
    EXPECT_EQ(doc.PaneHeight(), 2);
    // (2, 1) is entry 1 + 2*2 = 5 of the column-major buffer, which column 0 starts.
    EXPECT_EQ(doc.SourceColumn(0)[5], RGB(20, 10, 7));
    // GetGray takes x, y, pane, while SetGray and SetColor take the pane first. The gray level of
    // a coloured pixel is its red byte, here 2 * 10 = 20.
    EXPECT_EQ(doc.GetGray(2, 1, 0), 20);
    EXPECT_STREQ(doc.GetCaption(0), "原图");
    for (int nPane = 1; nPane <= 3; ++nPane) {
        EXPECT_EQ(doc.GetCaption(nPane), nullptr);
        const CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
        ASSERT_NE(pBmp, nullptr);
        ASSERT_TRUE(pBmp->HasBits());
        EXPECT_EQ(pBmp->Width(), 3);
        EXPECT_EQ(pBmp->Height(), 2);
        EXPECT_EQ(pBmp->GetPixel(2, 1), RGB(0, 0, 0));
    }
    EXPECT_EQ(doc.GetPaneBitmap(0)->GetPixel(2, 1), RGB(20, 10, 7));
}

// The second picture is narrower and also has a different height, so stale values of either
// dimension would be noticed.
TEST(Document, SecondOpenReplacesSizeBufferAndHidesResults)
{
    CTavroDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Write24BitBmp("first.bmp", 5, 4)));
    doc.OnCmdMsg(ID_SEG_THRESHOLD);
    // Proves that the command did set a caption; without this the null check after the second open
    // could pass for nothing.
    ASSERT_NE(doc.GetCaption(2), nullptr);
    ASSERT_TRUE(doc.OnOpenDocument(Write24BitBmp("second.bmp", 2, 3)));
    EXPECT_EQ(doc.PaneWidth(), 2);
    EXPECT_EQ(doc.PaneHeight(), 3);
    EXPECT_EQ(doc.GetPaneBitmap(3)->Width(), 2);
    EXPECT_EQ(doc.GetCaption(2), nullptr);
    EXPECT_EQ(doc.GetCaption(3), nullptr);
}

// Whatever makes an open fail, the document the user had stays byte for byte as it was (the
// picture, the results with their captions, the buffer and the path), and one message says why.
struct OpenFailureCase {
    // Becomes the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* pszName;
    // A plain function pointer: the lambdas in the table convert to it only as long as they
    // capture nothing. It runs inside the test body, so no file is made while the table is being
    // built.
    QString (*makeFile)();
    // Compared as a prefix, so the program may add a reason after it.
    const char* pszMessageStart;  // "%1" stands for the path
};

class DocumentOpenFailure : public ::testing::TestWithParam<OpenFailureCase> {};

// The document first gets a picture, a path and a command's results, so that there is something to
// lose when the second open fails.
TEST_P(DocumentOpenFailure, ShowsOneMessageAndKeepsTheDocument)
{
    const OpenFailureCase& c = GetParam();
    CTavroDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Write24BitBmp("before.bmp", 4, 3)));
    doc.OnCmdMsg(ID_OTHER_PSEUDOCOLOR);
    const QString strPath = c.makeFile();
    // Set after the first open. The 4 x 3 picture would fit anyway, but the 100 x 20 ones have
    // 2000 pixels and exceed the limit.
    doc.SetMaxImagePixels(1000);
    // Taken last, once the file exists and the limit is set, so that the failing open is the only
    // thing between the two snapshots.
    const CDocSnapshot before(doc);

    // Created just before the open, so the count of one covers this open and nothing earlier.
    CMessageRecorder recorder;
    EXPECT_FALSE(doc.OnOpenDocument(strPath));
    ASSERT_EQ(recorder.messages.size(), 1);
    EXPECT_TRUE(recorder.messages[0].startsWith(MessageFor(c.pszMessageStart, strPath))) << recorder.messages[0].toStdString();
    EXPECT_TRUE(CDocSnapshot(doc) == before);
    EXPECT_STREQ(doc.GetCaption(2), "伪彩色指定");
    EXPECT_TRUE(doc.GetPathName().endsWith(QLatin1String("before.bmp")));
}

// The two cut files fail at different stages. The 9 x 9 BMP needs 243 bytes for its pixels alone,
// so its first 100 bytes can't hold the picture. The PNG loses its 12-byte end chunk and 8 bytes
// before that but keeps its signature, so it is still recognised as an image file and gets the
// other message. The over-budget files are intact and fail by size alone, once for each format.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentOpenFailure,
    ::testing::Values(
        OpenFailureCase{"missing", [] { return TempDir() + QStringLiteral("/no_such_file.bmp"); },
                        "无法打开文件 %1"},
        OpenFailureCase{"folder", [] { return TempDir(); }, "无法打开文件 %1"},
        OpenFailureCase{"text",
                        [] { return WriteTempFile(QStringLiteral("notes.bmp"), "just some text\n"); },
                        "%1 does not contain a DIB"},
        OpenFailureCase{"empty", [] { return WriteTempFile(QStringLiteral("empty.bmp"), QByteArray()); },
                        "%1 does not contain a DIB"},
        OpenFailureCase{"bmp_cut_short",
                        [] { return WriteTempFile(QStringLiteral("cut.bmp"), ReadAll(Write24BitBmp(QStringLiteral("whole.bmp"), 9, 9)).left(100)); },
                        "%1 does not contain a DIB"},
        OpenFailureCase{"png_cut_short",
                        [] { return WriteTempFile(QStringLiteral("cut.png"), ReadAll(WritePng(QStringLiteral("whole.png"))).chopped(20)); },
                        "无法读取图像文件 %1"},
        OpenFailureCase{"over_budget", [] { return Write24BitBmp(QStringLiteral("wide.bmp"), 100, 20); },
                        "内存分配失败！"},
        OpenFailureCase{"png_over_budget", [] { return WritePng(QStringLiteral("wide.png"), 100, 20); },
                        "内存分配失败！"}),
    [](const auto& info) { return std::string(info.param.pszName); });

// The contents decide the format, not the extension. The empty message list also shows that no
// failed attempt as a BMP was reported along the way.
TEST(Document, PngNamedBmpOpensAsPng)
{
    CTavroDoc doc;
    CMessageRecorder recorder;
    ASSERT_TRUE(doc.OnOpenDocument(WritePng(QStringLiteral("really_a_png.bmp"))));
    EXPECT_TRUE(recorder.messages.isEmpty());
    EXPECT_EQ(doc.PaneWidth(), 4);
    EXPECT_EQ(doc.GetPaneBitmap(0)->GetPixel(3, 3), RGB(0, 255, 0));
}

TEST(Document, AbsurdHeaderIsRefusedBeforeMemoryIsSpent)
{
    // A header claiming 50000 x 50000 pixels in a file of a few dozen bytes.
    BmpFileLayout layout;
    layout.nWidth = 1;
    layout.nHeight = 1;
    layout.pixel = [](int, int) { return 0u; };
    QByteArray bytes = MakeBmp(layout);
    const int nSize = 50000;
    // A BMP header keeps the width at byte 18 and the height at byte 22, each as four bytes with
    // the lowest first. 50000 is 0xC350, so the bytes are 50 C3 00 00. The product, 2,500,000,000,
    // no longer fits a signed 32-bit int, so this also exercises the size arithmetic.
    for (int i = 0; i < 4; ++i) {
        bytes[18 + i] = char((nSize >> (8 * i)) & 0xFF);
        bytes[22 + i] = char((nSize >> (8 * i)) & 0xFF);
    }
    CTavroDoc doc;
    CMessageRecorder recorder;
    EXPECT_FALSE(doc.OnOpenDocument(WriteTempFile(QStringLiteral("absurd.bmp"), bytes)));
    ASSERT_EQ(recorder.messages.size(), 1);
    // Either refusal is accepted, so the size limit and the check against the file's length may
    // run in either order.
    EXPECT_TRUE(recorder.messages[0] == QStringLiteral("内存分配失败！") ||
                recorder.messages[0].endsWith(QStringLiteral("does not contain a DIB")));
    EXPECT_FALSE(doc.HasSourcePixels());
}

TEST(Document, CommandsAfterAFailedFirstOpenWriteNothingButSetCaptions)
{
    // The first open fails, so the document stays empty: no buffer, no bitmaps.
    CTavroDoc doc;
    // 5 x 5 is 25 pixels, over this limit of 4.
    doc.SetMaxImagePixels(4);
    CMessageRecorder recorder;
    ASSERT_FALSE(doc.OnOpenDocument(Write24BitBmp("big.bmp", 5, 5)));
    ASSERT_FALSE(doc.HasSourcePixels());
    ASSERT_EQ(doc.GetPaneBitmap(0), nullptr);
    CRecordingLink link;
    doc.SetEchoTarget(&link);
    // ID_SEG_LINES has to stay last: the caption checked below is the one it gives pane 2,
    // replacing those of the commands before it.
    for (const UINT nID : {ID_SEG_THRESHOLD, ID_OTHER_GRAY, ID_OTHER_PSEUDOCOLOR, ID_HIST_SHOW,
                           ID_SMOOTH_MEDIAN_CROSS, ID_SEG_REGIONGROW, ID_SEG_LINES})
        EXPECT_TRUE(doc.OnCmdMsg(nID));
    EXPECT_TRUE(link.echoes.empty());
    EXPECT_STREQ(doc.GetCaption(2), "过左上角的直线θ幅值");
}

// New treats the panes differently: pane 0 loses its bitmap object, while panes 1 to 3 keep theirs
// without bits. Code that draws or reads them must therefore check HasBits as well as the pointer.
TEST(Document, NewClearsPanesButKeepsSizeAndBuffer)
{
    CTavroDoc doc;
    EXPECT_EQ(doc.GetPaneBitmap(0), nullptr);
    ASSERT_TRUE(doc.OnOpenDocument(Write24BitBmp("kept.bmp", 4, 3)));
    doc.OnCmdMsg(ID_SEG_THRESHOLD);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetPaneBitmap(0), nullptr);
    for (int nPane = 0; nPane < 4; ++nPane)
        EXPECT_EQ(doc.GetCaption(nPane), nullptr);
    for (int nPane = 1; nPane <= 3; ++nPane) {
        ASSERT_NE(doc.GetPaneBitmap(nPane), nullptr);
        EXPECT_FALSE(doc.GetPaneBitmap(nPane)->HasBits());
    }
    EXPECT_EQ(doc.PaneWidth(), 4);
    EXPECT_EQ(doc.PaneHeight(), 3);
    ASSERT_TRUE(doc.HasSourcePixels());
    // Reads of pane 0 use the kept buffer, so they work although its bitmap is gone: x = 3 gives
    // 30.
    EXPECT_EQ(doc.GetGray(3, 2, 0), 30);
    EXPECT_TRUE(doc.GetPathName().isEmpty());

    // Commands still run over the old size and only echo: the panes have no bitmap.
    CRecordingLink link;
    doc.SetEchoTarget(&link);
    doc.OnCmdMsg(ID_SEG_THRESHOLD);
    // Thresholding writes panes 2 and 3 in full, 12 pixels each, which makes 24 echoes.
    EXPECT_EQ(link.echoes.size(), 2u * 4 * 3);
    // A pane without bits reads as 0, whatever was just written to it.
    EXPECT_EQ(doc.GetGray(0, 0, 2), 0);
}

// This document never opened anything, yet panes 1 to 3 already have bitmap objects. Pane 0 gets
// its own on opening, so the last loop starts at 1.
TEST(Document, PaneBitmapAndCaptionOutOfRange)
{
    CTavroDoc doc;
    for (const int nPane : {-1, 4, 100}) {
        EXPECT_EQ(doc.GetPaneBitmap(nPane), nullptr);
        EXPECT_EQ(doc.GetCaption(nPane), nullptr);
    }
    for (int nPane = 1; nPane <= 3; ++nPane)
        EXPECT_NE(doc.GetPaneBitmap(nPane), nullptr);
}

// Where each write lands in the 2W x 2H grid.
struct EchoCase {
    // Odd panes are shifted right by the picture's width, panes 2 and 3 down by its height. In a
    // 100 x 80 picture, (5, 7) of pane 3 lands at (105, 87).
    int nPane, x, y, xGrid, yGrid;
};

class PaneEcho : public ::testing::TestWithParam<EchoCase> {};

TEST_P(PaneEcho, WriteLandsInPaneAndEchoesAtGridPosition)
{
    const EchoCase& c = GetParam();
    CTavroDoc doc;
    OpenPicture(doc, 100, 80, [](int, int) { return RGB(255, 255, 255); });
    CRecordingLink link;
    doc.SetEchoTarget(&link);
    // The picture is white, so finding kRed in the bitmap afterwards proves this write reached it.
    doc.SetColor(c.nPane, c.x, c.y, kRed);
    ASSERT_EQ(link.echoes.size(), 1u);
    EXPECT_EQ(link.echoes[0].nPane, c.nPane);
    EXPECT_EQ(link.echoes[0].xGrid, c.xGrid);
    EXPECT_EQ(link.echoes[0].yGrid, c.yGrid);
    EXPECT_EQ(link.echoes[0].c, kRed);
    EXPECT_EQ(doc.GetPaneBitmap(c.nPane)->GetPixel(c.x, c.y), kRed);
}

// The last case is the bottom right pixel of pane 3, which must land on the last cell of the 200 x
// 160 grid, (199, 159).
INSTANTIATE_TEST_SUITE_P(Positions, PaneEcho,
                         ::testing::Values(EchoCase{0, 3, 4, 3, 4}, EchoCase{1, 0, 0, 100, 0},
                                           EchoCase{2, 9, 1, 9, 81}, EchoCase{3, 5, 7, 105, 87},
                                           EchoCase{3, 99, 79, 199, 159}),
                         [](const auto& info) {
                             // The coordinates are part of the name because pane 3 appears twice
                             // and googletest demands unique names.
                             return "pane" + std::to_string(info.param.nPane) + "_" +
                                    std::to_string(info.param.x) + "_" + std::to_string(info.param.y);
                         });

TEST(PaneAccess, GrayWriteReadsBackAndPaneZeroReadsTheBuffer)
{
    CTavroDoc doc;
    OpenPicture(doc, 100, 80, [](int, int) { return RGB(255, 255, 255); });
    doc.SetGray(1, 0, 0, 128);
    EXPECT_EQ(doc.GetPaneBitmap(1)->GetPixel(0, 0), RGB(128, 128, 128));
    EXPECT_EQ(doc.GetGray(0, 0, 1), 128);
    // Writing pane 0 changes its bitmap only; reads of pane 0 come from the buffer.
    doc.SetGray(0, 2, 3, 0);
    EXPECT_EQ(doc.GetPaneBitmap(0)->GetPixel(2, 3), RGB(0, 0, 0));
    EXPECT_EQ(doc.GetGray(2, 3, 0), 255);
}

// Pane 7 doesn't exist, so its echo keeps the bare pixel position, with no pane offset. It reads
// as 0, not as 1, the level the buffer holds there.
TEST(PaneAccess, WriteToMissingOrInvalidPaneOnlyEchoes)
{
    CTavroDoc doc;
    OpenPicture(doc, 10, 8, [](int, int) { return RGB(1, 2, 3); });
    CRecordingLink link;
    doc.SetEchoTarget(&link);
    doc.SetColor(7, 4, 5, kRed);
    ASSERT_EQ(link.echoes.size(), 1u);
    EXPECT_EQ(link.echoes[0].xGrid, 4);
    EXPECT_EQ(link.echoes[0].yGrid, 5);
    EXPECT_EQ(doc.GetGray(4, 5, 7), 0);
}

TEST(PaneAccess, SampledEchoReportsEveryNthWrite)
{
    // Overrides the interval so that the document reports one write in four.
    struct CSampledLink : CRecordingLink {
        int EchoInterval() const override { return 4; }
    } link;
    CTavroDoc doc;
    OpenPicture(doc, 3, 3, [](int, int) { return RGB(9, 9, 9); });
    doc.SetEchoTarget(&link);
    for (int i = 0; i < 9; ++i)
        doc.SetGray(1, i / 3, i % 3, 50);
    // Nine writes give two echoes, for the 4th and the 8th; the ninth starts a group that is never
    // completed.
    ASSERT_EQ(link.echoes.size(), 2u);
    EXPECT_EQ(link.echoes[0].xGrid, 3 + 1);  // the 4th write: (1, 0) of pane 1
    EXPECT_EQ(link.echoes[1].yGrid, 1);      // the 8th write: (2, 1)
}

TEST(CommandTable, EveryProcessingCommandDispatchesAndInvalidatesOnce)
{
    const UINT ids[] = {ID_HIST_SHOW, ID_HIST_COMPRESS, ID_HIST_AUTOSTRETCH, ID_HIST_AUTOSTRETCH_CUT,
                        ID_SHARPEN_LAP4, ID_SHARPEN_LAP8, ID_SHARPEN_LAP8W, ID_SHARPEN_COMPARE,
                        ID_SMOOTH_LOWPASS, ID_SMOOTH_NEIGHBOR, ID_SMOOTH_WEIGHTED, ID_SMOOTH_THRESHOLD,
                        ID_SMOOTH_MEDIAN_CROSS, ID_SMOOTH_MEDIAN_RECT, ID_SEG_THRESHOLD, ID_SEG_ROBERTS,
                        ID_SEG_HORZEDGE, ID_SEG_VERTEDGE, ID_SEG_SURFACEFIT, ID_SEG_PREWITT,
                        ID_SEG_SOBEL, ID_SEG_REGIONGROW, ID_SEG_LINES, ID_OTHER_GRAY,
                        ID_OTHER_PSEUDOCOLOR};
    for (const UINT nID : ids) {
        // Every command has to work on an empty document too. A fresh document and link for each
        // run keep the invalidate count from adding up.
        for (const bool bLoaded : {false, true}) {
            CTavroDoc doc;
            if (bLoaded)
                OpenPicture(doc, 6, 5, [](int x, int y) { return RGB(x * 40, y * 50, 0); });
            CRecordingLink link;
            doc.SetEchoTarget(&link);
            EXPECT_TRUE(CTavroDoc::HandlesCommand(nID));
            EXPECT_TRUE(doc.OnCmdMsg(nID)) << nID;
            EXPECT_EQ(link.nInvalidates, 1) << nID;
        }
    }
}

// Split-merge counts as handled, yet repaints nothing and leaves the captions alone. The numbers
// further down must get false from both HandlesCommand and OnCmdMsg, which have to agree.
TEST(CommandTable, SplitMergeDoesNothingAndUnknownNumbersAreNotHandled)
{
    CTavroDoc doc;
    OpenPicture(doc, 4, 4, [](int, int) { return RGB(1, 1, 1); });
    CRecordingLink link;
    doc.SetEchoTarget(&link);
    EXPECT_TRUE(doc.OnCmdMsg(ID_SEG_SPLITMERGE));
    EXPECT_EQ(link.nInvalidates, 0);
    EXPECT_TRUE(link.echoes.empty());
    EXPECT_STREQ(doc.GetCaption(0), "原图");
    EXPECT_EQ(doc.GetCaption(1), nullptr);

    for (const UINT nID : {ID_FILE_NEW, ID_FILE_PRINT, ID_EDIT_COPY, ID_APP_ABOUT, 32770u, 0u}) {
        EXPECT_FALSE(CTavroDoc::HandlesCommand(nID));
        EXPECT_FALSE(doc.OnCmdMsg(nID));
    }
}

// A command replaces the captions of the panes it uses and leaves the rest: the low-pass caption
// on pane 1 survives thresholding, which sets 2 and 3. The gray command then hides all three
// result panes but not the original.
TEST(CommandTable, CaptionSetsOfSuccessiveCommandsCombine)
{
    CTavroDoc doc;
    OpenPicture(doc, 5, 5, [](int x, int) { return RGB(x * 60, 0, 0); });
    doc.OnCmdMsg(ID_SMOOTH_LOWPASS);
    doc.OnCmdMsg(ID_SEG_THRESHOLD);
    EXPECT_STREQ(doc.GetCaption(1), "平滑_低通滤波法");
    EXPECT_STREQ(doc.GetCaption(2), "浅色部分");
    EXPECT_STREQ(doc.GetCaption(3), "深色部分");
    doc.OnCmdMsg(ID_OTHER_GRAY);
    EXPECT_STREQ(doc.GetCaption(0), "原图");
    for (int nPane = 1; nPane <= 3; ++nPane)
        EXPECT_EQ(doc.GetCaption(nPane), nullptr);
    // The bitmaps keep their contents: a later command can show them again.
    EXPECT_EQ(doc.GetGray(4, 0, 2), 240);
}

// Writing whole column runs must give the echo target the same echo, sample for sample, as
// writing the same pixels one SetColor at a time.
TEST(PaneAccess, ColumnRunsEchoLikeSinglePixelWrites)
{
    // Seven is longer than some runs and doesn't divide the 34 writes each column gets, so the
    // sampling starts at a different point in each column. The count has to carry over between
    // runs: the first run echoes its 7th write and leaves 2 over, the next adds 3, the empty one
    // nothing, and the second write of {3, 6}, at y = 4, is the 14th.
    struct CSampledLink : CRecordingLink {
        int EchoInterval() const override { return 7; }
    };
    const int W = 5, H = 9;
    const auto colourOf = [](int x, int y) { return RGB(x * 40, y * 20, 3); };
    // Runs of various lengths, including empty ones and ones shorter than the interval.
    const std::vector<std::pair<int, int>> runs = {{0, 9}, {0, 3}, {3, 0}, {3, 6}, {0, 1}, {1, 8}, {2, 7}};

    // Pane 5 doesn't exist. PaneColumn must still return a column that can be written there, and
    // the echoes must match as for a real pane.
    for (const int nPane : {1, 2, 5}) {
        CTavroDoc docPixels, docColumns;
        for (CTavroDoc* pDoc : {&docPixels, &docColumns})
            OpenPicture(*pDoc, W, H, [](int, int) { return RGB(0, 0, 0); });
        CSampledLink linkPixels, linkColumns;
        docPixels.SetEchoTarget(&linkPixels);
        docColumns.SetEchoTarget(&linkColumns);
        for (int x = 0; x < W; ++x) {
            for (const auto& [y0, n] : runs) {
                for (int y = y0; y < y0 + n; ++y)
                    docPixels.SetColor(nPane, x, y, colourOf(x, y));
                // The pointer is to the top of the column, so it is indexed by y itself, not by
                // the offset within the run.
                COLORREF* pColumn = docColumns.PaneColumn(nPane, x);
                for (int y = y0; y < y0 + n; ++y)
                    pColumn[y] = colourOf(x, y);
                // Comes after the writes because it is given no colours and has to take them from
                // the column. For the empty run n is 0, and the call must not advance the
                // sampling.
                docColumns.EchoColumn(nPane, x, y0, n);
            }
        }
        // Must stop the test on a mismatch, as the loop below indexes both lists with the same i.
        ASSERT_EQ(linkPixels.echoes.size(), linkColumns.echoes.size()) << "pane " << nPane;
        ASSERT_FALSE(linkPixels.echoes.empty());
        for (std::size_t i = 0; i < linkPixels.echoes.size(); ++i) {
            const auto &a = linkPixels.echoes[i], &b = linkColumns.echoes[i];
            EXPECT_EQ(a.nPane, b.nPane);
            EXPECT_EQ(a.xGrid, b.xGrid) << i;
            EXPECT_EQ(a.yGrid, b.yGrid) << i;
            EXPECT_EQ(a.c, b.c) << i;
        }
        // Pane 5 has no bitmap to compare, so its check ends with the echoes.
        if (nPane > 3)
            continue;
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y)
                EXPECT_EQ(docColumns.GetPaneBitmap(nPane)->GetPixel(x, y), colourOf(x, y));
    }
}
