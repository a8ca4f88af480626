// "@N" in the command line's lists: result pane N becomes the picture the commands after it
// read, in --run, --explain, --report and --stats alike.
#include "output/statistics_text.h"
#include "tests/support/test_doc.h"
#include "tests/ui/run_program.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {
QString ChainPicture()
{
    // The lambda runs once in the process, on the first call, so the tests and the programs they
    // start read one and the same file.
    static const QString s_path = [] {
        BmpFileLayout layout;
        layout.nWidth = 9;
        layout.nHeight = 6;
        // The rows number 0 to 5, so green reaches at most 200 and needs no wrap, while red does:
        // at (8, 5) it is 569 % 256 = 57.
        layout.pixel = [](int x, int y) { return RGB((x * 53 + y * 29) % 256, y * 40, 7); };
        return WriteTempFile(QStringLiteral("chain_input.bmp"), MakeBmp(layout));
    }();
    return s_path;
}

// The document run through Sobel, its pane 1 made the picture, then the rectangle median.
void RunChainInProcess(CTavroDoc& doc)
{
    ASSERT_TRUE(doc.OnOpenDocument(ChainPicture()));
    ASSERT_TRUE(doc.OnCmdMsg(ID_SEG_SOBEL));
    // Stands where @1 stands in the command lists below; the order of these calls must match those
    // lists.
    ASSERT_TRUE(doc.UsePaneAsPicture(1));
    ASSERT_TRUE(doc.OnCmdMsg(ID_SMOOTH_MEDIAN_RECT));
}

std::vector<COLORREF> PanePixels(const CTavroDoc& doc, int nPane)
{
    const CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
    // The cast comes before the product so that it is worked out in std::size_t. The pixels are
    // taken in the order the pane stores them, which FilePixels has to follow.
    return {pBmp->Bits(), pBmp->Bits() + std::size_t(pBmp->Width()) * pBmp->Height()};
}

std::vector<COLORREF> FilePixels(const QString& strPath)
{
    const QImage img(strPath);
    std::vector<COLORREF> pixels;
    // Column by column, to match the pane's own order: in a picture 6 high, (1, 0) is entry 6.
    // With the loops swapped, equal pictures would compare as different.
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            pixels.push_back(QRgbToColorRef(img.pixel(x, y)));
    return pixels;
}
} // namespace

class PaneChainRun : public ::testing::TestWithParam<int> {};

TEST_P(PaneChainRun, TheCommandsAfterTheMarkReadTheResult)
{
    const int nPane = GetParam();
    // The pane number is in the name, so the cases do not write over each other's file.
    const QString strOut = TempDir() + QStringLiteral("/chain_pane%1.png").arg(nPane);
    const CRunResult r = RunTavro({QStringLiteral("--run"), QStringLiteral("ID_SEG_SOBEL,@1,ID_SMOOTH_MEDIAN_RECT"),
                                  ChainPicture(), QStringLiteral("--output"), strOut, QStringLiteral("--pane"),
                                  QString::number(nPane)});
    // Checked first, and with the program's own error text, because a missing file would otherwise
    // show up only as an empty list of pixels.
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    CTavroDoc doc;
    // The same steps without the command line give the expected pixels, so no reference picture
    // has to be stored.
    RunChainInProcess(doc);
    EXPECT_EQ(FilePixels(strOut), PanePixels(doc, nPane));
}

// Pane 0 is Sobel's result, pane 1 its median, pane 2 the black of a pane no one wrote since.
INSTANTIATE_TEST_SUITE_P(Panes, PaneChainRun, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "pane" + std::to_string(info.param); });

TEST(PaneChain, TheMarkMakesADifference)
{
    // Without @1 the median reads the opened picture: a different pane 1.
    const QString strWith = TempDir() + QStringLiteral("/chain_with.png");
    const QString strWithout = TempDir() + QStringLiteral("/chain_without.png");
    // Both runs must succeed before the comparison: if one wrote no file, its empty list would
    // differ from the other and the test would pass for the wrong reason.
    ASSERT_EQ(RunTavro({"--run", "ID_SEG_SOBEL,@1,ID_SMOOTH_MEDIAN_RECT", ChainPicture(), "--output", strWith, "--pane", "1"})
                  .nExit,
              0);
    ASSERT_EQ(RunTavro({"--run", "ID_SEG_SOBEL,ID_SMOOTH_MEDIAN_RECT", ChainPicture(), "--output", strWithout, "--pane", "1"})
                  .nExit,
              0);
    EXPECT_NE(FilePixels(strWith), FilePixels(strWithout));
}

TEST(PaneChain, ExplainsAPixelOfTheCommandAfterTheMark)
{
    // The pixel (4, 3) lies at least two pixels from each edge of the 9 x 6 picture.
    const CRunResult r = RunTavro({"--explain", "ID_SEG_SOBEL,@1,ID_SMOOTH_MEDIAN_RECT", ChainPicture(), "--at", "4,3",
                                   "--pane", "1"});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    CTavroDoc doc;
    RunChainInProcess(doc);
    const COLORREF c = doc.GetPaneBitmap(1)->GetPixel(4, 3);
    // Only the end of the output is compared, as three decimal numbers for red, green and blue;
    // the explanation before it may change freely.
    EXPECT_TRUE(r.strOut.trimmed().endsWith(
        QStringLiteral("result: %1 %2 %3").arg(GetRValue(c)).arg(GetGValue(c)).arg(GetBValue(c))))
        << r.strOut.toStdString();
}

// The mark is no command of the table: the statistics run it as the other modes do, and
// describe the panes of the chain's end.
TEST(PaneChain, StatisticsAreThoseOfThePanesTheChainLeaves)
{
    const CRunResult r = RunTavro({"--stats", "ID_SEG_SOBEL,@1,ID_SMOOTH_MEDIAN_RECT", ChainPicture()});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    CTavroDoc doc;
    RunChainInProcess(doc);
    // Both sides are trimmed, so a line break at the end of the program's output does not matter.
    EXPECT_EQ(r.strOut.trimmed(), StatisticsText(GatherStatistics(doc)).trimmed());
}

TEST(PaneChain, TheReportKeepsTheChainsOrder)
{
    const QString strOut = TempDir() + QStringLiteral("/chain_report.html");
    const CRunResult r = RunTavro({"--report", ChainPicture(), "--output", strOut, "--commands",
                                   "ID_SMOOTH_MEDIAN_RECT,ID_SEG_SOBEL,@1,ID_HIST_SHOW"});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    QFile file(strOut);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString strHtml = QString::fromUtf8(file.readAll());
    // Three parts, in the order given (the median before Sobel, not in menu order).
    const qsizetype nMedian = strHtml.indexOf(QStringLiteral("矩形窗中值滤波</h3>"));
    // Each search starts at the hit before it, so an earlier mention of the same words does not
    // count. A title that is absent gives -1 and fails the comparisons below.
    const qsizetype nSobel = strHtml.indexOf(QStringLiteral("Sobel"), nMedian);
    const qsizetype nHist = strHtml.indexOf(QStringLiteral("显示直方图</h3>"), nSobel);
    EXPECT_GE(nMedian, 0);
    EXPECT_GT(nSobel, nMedian);
    EXPECT_GT(nHist, nSobel);
}

struct BadMark {
    const char* pszName;
    // The whole command list, so that a bad mark can stand first, last or alone.
    const char* pszCommands;
};
class PaneChainUsage : public ::testing::TestWithParam<BadMark> {};

TEST_P(PaneChainUsage, ExitsTwoAndWritesNothing)
{
    // A name for each case, so that a file from one cannot be taken for the output of another.
    const QString strOut = TempDir() + QStringLiteral("/chain_bad_") + QString::fromUtf8(GetParam().pszName) +
                           QStringLiteral(".png");
    // The reason in English.
    const CRunResult r = RunTavro({"--lang", "en", "--run", QString::fromUtf8(GetParam().pszCommands), ChainPicture(), "--output", strOut});
    EXPECT_EQ(r.nExit, 2);
    EXPECT_TRUE(r.strErr.contains(QStringLiteral("@N makes result pane N (1 to 3) the picture"))) << r.strErr.toStdString();
    // Most of these lists also hold a valid command; the bad mark must stop the run before that
    // command yields a file.
    EXPECT_FALSE(QFile::exists(strOut));
}

// 0 and 4 lie just outside the range of 1 to 3, and @12 must not be read as @1 with something left
// over.
INSTANTIATE_TEST_SUITE_P(Marks, PaneChainUsage,
                         ::testing::Values(BadMark{"zero", "ID_SEG_SOBEL,@0"}, BadMark{"four", "ID_SEG_SOBEL,@4"},
                                           BadMark{"none", "ID_SEG_SOBEL,@"}, BadMark{"two_digits", "@12"},
                                           BadMark{"letter", "@a,ID_SEG_SOBEL"}),
                         [](const auto& info) { return std::string(info.param.pszName); });
