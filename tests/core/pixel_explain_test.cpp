// The explanation of a pixel never disagrees with the pane: for every command, at its defaults
// and at other values, on small and on tall pictures, every pixel a command writes is explained
// with exactly the colour it has, and every pixel it leaves alone is said to be left alone.
// Beyond that, the explanations name the right things: the sum a student can redo by hand, the
// region's seed, the parts the command does not write.
#include "doc/command_values.h"
#include "doc/pixel_explain.h"
#include "ops/chart_palette.h"
#include "tests/support/test_doc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {
// No worker writes this colour: a pixel still holding it was left alone.
constexpr COLORREF kUntouched = RGB(1, 2, 3);

struct CPictureCase {
    const char* pszName;
    int nWidth, nHeight;
    int nLevels;  // levels drawn from 0 .. nLevels - 1 (few levels: flat areas, ties, regions)
};

const CPictureCase kPictures[] = {
    {"9x7", 9, 7, 256},
    {"6x70_tall", 6, 70, 256},   // columns long enough for the templates' vectorised path
    {"11x150_tall", 11, 150, 256},  // and for the medians' and threshold smoothing's, 9 x 9 too
    {"5x40_few_levels", 5, 40, 4},
    {"2x2", 2, 2, 256},          // smaller than most windows
    {"1x5", 1, 5, 256},
    {"12x3_dark", 12, 3, 130},   // many dark pixels for the line search
};

void OpenRandom(CTavroDoc& doc, const CPictureCase& pic, unsigned nSeed)
{
    std::mt19937 rng(nSeed);
    std::uniform_int_distribution<int> level(0, pic.nLevels - 1), byte(0, 255);
    std::vector<COLORREF> colors;
    for (int i = 0; i < pic.nWidth * pic.nHeight; ++i)
        colors.push_back(RGB(level(rng), byte(rng), byte(rng)));
    OpenPicture(doc, pic.nWidth, pic.nHeight,
                [&](int x, int y) { return colors[std::size_t(y * pic.nWidth + x)]; });
}

// Values the parameters take, drawn at random: the range's ends included.
CParamValues RandomValues(const CCommandDesc& cmd, std::mt19937& rng)
{
    CParamValues values;
    for (int i = 0; i < cmd.ParamCount(); ++i) {
        const CParamDesc& p = cmd.aParam[i];
        // In 64 bits: a seed's range has as many steps as an int holds.
        const long long nSteps = (long long)((p.dMax - p.dMin) / p.dStep + 0.5);
        const long long k = std::uniform_int_distribution<long long>(-2, nSteps + 2)(rng);
        values[i] = p.dMin + double(std::clamp(k, 0LL, nSteps)) * p.dStep;
        if (p.type == EParamType::Real)
            values[i] = std::min(values[i], p.dMax);
        EXPECT_TRUE(IsValidParamValue(p, values[i])) << cmd.pszIdName << ' ' << p.pszName << '=' << values[i];
    }
    return values;
}

// Runs cmd on a freshly opened picture whose panes were filled with kUntouched, then checks
// every pixel of every pane the command writes.
void CheckEveryPixel(const CCommandDesc& cmd, const CPictureCase& pic, const CParamValues& values, unsigned nSeed)
{
    CTavroDoc doc;
    OpenRandom(doc, pic, nSeed);
    for (int nPane = 1; nPane < 4; ++nPane)
        FillPane(doc, nPane, kUntouched);
    doc.RunCommand(cmd, values);
    const std::string strValues = ParamTokens(cmd, values).toStdString();
    for (int nPane = 0; nPane < 4; ++nPane) {
        if (PaneWriter(doc, nPane).pCmd != &cmd)
            continue;
        const CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
        int nExplained = 0;
        for (int x = 0; x < pBmp->Width(); ++x) {
            for (int y = 0; y < pBmp->Height(); ++y) {
                const CPixelExplanation e = ExplainPixel(doc, nPane, x, y);
                const COLORREF c = pBmp->GetPixel(x, y);
                SCOPED_TRACE(testing::Message() << "pane " << nPane << " (" << x << ", " << y << ") "
                                                << strValues << '\n'
                                                << ExplanationText(e).toStdString());
                ASSERT_TRUE(e.status == EExplainStatus::Explained || e.status == EExplainStatus::NotWritten);
                if (e.status == EExplainStatus::Explained) {
                    ASSERT_EQ(e.color, c);
                    ASSERT_FALSE(e.astrSteps.isEmpty());
                    ++nExplained;
                } else {
                    ASSERT_EQ(c, kUntouched);
                    ASSERT_FALSE(e.strNote.isEmpty());
                }
            }
        }
        // A pane the command writes has at least one pixel it explains, unless the picture is
        // smaller than the command's window.
        if (pic.nWidth >= 3 && pic.nHeight >= 3 &&
            cmd.aStep[PaneWriter(doc, nPane).nStep].worker != EWorker::MedianFilter) {
            EXPECT_GT(nExplained, 0) << "pane " << nPane;
        }
    }
}

class ExplainEveryCommand : public testing::TestWithParam<const CCommandDesc*>
{};

TEST_P(ExplainEveryCommand, AgreesWithEveryPixelAtTheDefaults)
{
    const CCommandDesc& cmd = *GetParam();
    unsigned nSeed = 1;
    for (const CPictureCase& pic : kPictures) {
        SCOPED_TRACE(pic.pszName);
        CheckEveryPixel(cmd, pic, DefaultValues(cmd), nSeed++);
        if (HasFatalFailure())
            return;
    }
}

TEST_P(ExplainEveryCommand, AgreesWithEveryPixelAtOtherValues)
{
    const CCommandDesc& cmd = *GetParam();
    std::mt19937 rng(cmd.nID);
    unsigned nSeed = 100;
    for (int nRound = 0; nRound < 4; ++nRound) {
        for (const CPictureCase& pic : kPictures) {
            SCOPED_TRACE(pic.pszName);
            CheckEveryPixel(cmd, pic, RandomValues(cmd, rng), nSeed++);
            if (HasFatalFailure())
                return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, ExplainEveryCommand, testing::ValuesIn(CommandsWithSteps()), CommandIdName);

// --- What the explanations say --------------------------------------------------------------

TEST(PixelExplain, PaneAfterAnotherCommandIsExplainedByTheLastWriter)
{
    CTavroDoc doc;
    OpenRandom(doc, kPictures[0], 7);
    doc.OnCmdMsg(ID_HIST_COMPRESS);
    doc.OnCmdMsg(ID_SMOOTH_NEIGHBOR);  // writes pane 1 only: pane 3 keeps the chart of the map
    EXPECT_EQ(PaneWriter(doc, 1).pCmd->nID, UINT(ID_SMOOTH_NEIGHBOR));
    EXPECT_EQ(PaneWriter(doc, 3).pCmd->nID, UINT(ID_HIST_COMPRESS));
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y)
            ASSERT_EQ(ExplainPixel(doc, 3, x, y).color, doc.GetPaneBitmap(3)->GetPixel(x, y)) << x << ',' << y;
    EXPECT_EQ(ExplainPixel(doc, 0, 1, 1).status, EExplainStatus::NoWriter);
    EXPECT_EQ(ExplainPixel(doc, 2, 9, 0).status, EExplainStatus::OutOfRange);
    EXPECT_EQ(ExplainPixel(doc, 4, 0, 0).status, EExplainStatus::OutOfRange);
    EXPECT_EQ(ExplainPixel(doc, 1, 0, -1).status, EExplainStatus::OutOfRange);
    doc.OnCmdMsg(ID_OTHER_GRAY);
    EXPECT_EQ(ExplainPixel(doc, 0, 1, 1).status, EExplainStatus::Explained);
}

TEST(PixelExplain, LoadingForgetsTheWriters)
{
    CTavroDoc doc;
    OpenRandom(doc, kPictures[0], 3);
    doc.OnCmdMsg(ID_SEG_SOBEL);
    {
        // A file that does not load leaves the picture and its results, so their writers stay.
        CMessageRecorder messages;
        ASSERT_FALSE(doc.OnOpenDocument(WriteTempFile(QStringLiteral("explain_text.bmp"), "no picture")));
        EXPECT_EQ(PaneWriter(doc, 1).pCmd, FindCommandDesc(ID_SEG_SOBEL));
        EXPECT_EQ(ExplainPixel(doc, 1, 4, 4).color, doc.GetPaneBitmap(1)->GetPixel(4, 4));
    }
    OpenRandom(doc, kPictures[0], 4);
    for (int nPane = 0; nPane < 4; ++nPane)
        EXPECT_EQ(PaneWriter(doc, nPane).pCmd, nullptr);
    EXPECT_EQ(ExplainPixel(doc, 1, 4, 4).status, EExplainStatus::NoWriter);
}

namespace {
// A number as the explanation prints it, read back ("−15.8" is -15.8).
double ReadPrinted(QString str)
{
    str.replace(QChar(0x2212), QLatin1Char('-'));
    bool bOk = false;
    const double d = str.toDouble(&bOk);
    EXPECT_TRUE(bOk) << str.toStdString();
    return d;
}
} // namespace

// The sharpening's sum with a = 0.1, which no double holds: every term and partial sum reads
// as a person writes it (no "+ −", no digits of rounding noise), and redoing the sum from the
// printed numbers lands on the printed sums.
TEST(PixelExplain, TemplateSumIsPrintedReadably)
{
    CTavroDoc doc;
    OpenGrayRows(doc, {{10, 20, 30}, {40, 51, 60}, {70, 80, 90}});
    const CCommandDesc& cmd = *FindCommandDesc(ID_SHARPEN_COMPARE);
    CParamValues values = DefaultValues(cmd);
    values[0] = 0.1;
    doc.RunCommand(cmd, values);
    const CPixelExplanation e = ExplainPixel(doc, 2, 1, 1);
    ASSERT_EQ(e.status, EExplainStatus::Explained);
    EXPECT_EQ(e.grid.nCols, 3);
    EXPECT_EQ(e.grid.Level(1, 1), 51);
    EXPECT_EQ(e.rcSource, QRect(0, 0, 3, 3));
    EXPECT_TRUE(e.strReading.isEmpty());  // a grey picture needs no word on its red component
    double s = 0.0;
    int nTerms = 0;
    for (const QString& str : e.astrSteps) {
        EXPECT_FALSE(str.contains(QStringLiteral("+ −")) || str.contains(QStringLiteral("+ -"))) << str.toStdString();
        EXPECT_FALSE(str.contains(QStringLiteral("0000000"))) << str.toStdString();
        const qsizetype nAt = str.indexOf(QStringLiteral("    s = "));
        if (nAt < 0)
            continue;
        const QStringList parts = str.mid(nAt + 8).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_EQ(parts.size(), 5) << str.toStdString();  // "s ± p = next"
        EXPECT_NEAR(ReadPrinted(parts[0]), s, 1e-9) << str.toStdString();
        const double p = ReadPrinted(parts[2]);
        s = parts[1] == QStringLiteral("−") ? ReadPrinted(parts[0]) - p : ReadPrinted(parts[0]) + p;
        EXPECT_NEAR(ReadPrinted(parts[4]), s, 1e-9) << str.toStdString();
        ++nTerms;
    }
    EXPECT_EQ(nTerms, 9);
    EXPECT_EQ(e.color, doc.GetPaneBitmap(2)->GetPixel(1, 1));
    EXPECT_EQ(ReadableNumber(-29.749999999999996), QStringLiteral("−29.75"));
    EXPECT_EQ(ReadableNumber(82.200000000000003), QStringLiteral("82.2"));
    EXPECT_EQ(ReadableNumber(0.1 * 3), QStringLiteral("0.3"));
    EXPECT_EQ(ReadableNumber(-1e-17), QStringLiteral("0"));
    EXPECT_EQ(ReadableSum(3, -0.5), QStringLiteral("3 − 0.5"));
    EXPECT_EQ(ExactNumber(0.1 * 3), QStringLiteral("0.30000000000000004"));
}

// Where the cut to a whole number depends on digits the readable form leaves out, the exact
// value stands beside it: a flat 10 averaged with weights 1/15 sums to 9.999999999999998, which
// reads "10" and is cut to 9.
TEST(PixelExplain, ExactValueShowsWhereTheCutDependsOnIt)
{
    CTavroDoc doc;
    OpenGrayRows(doc, {{10, 10, 10}, {10, 10, 10}, {10, 10, 10}});
    doc.OnCmdMsg(ID_SMOOTH_WEIGHTED);  // pane 1: a = 1/15
    const CPixelExplanation e = ExplainPixel(doc, 1, 1, 1);
    ASSERT_EQ(e.status, EExplainStatus::Explained);
    EXPECT_EQ(e.color, GrayColor(9));
    EXPECT_TRUE(e.astrSteps.contains(QStringLiteral("向零截断为整数：10（精确值 9.999999999999998：截断看的是没有写出的位） → 9")))
        << e.astrSteps.join(QLatin1Char('\n')).toStdString();
    // Where the digits left out change nothing, none are shown.
    EXPECT_EQ(TruncatedNumber(78.8), QStringLiteral("78.8"));
    EXPECT_EQ(ComparedNumber(254.99999999999997, 255.0),
              QStringLiteral("255（精确值 254.99999999999997：比较看的是没有写出的位）"));
    EXPECT_EQ(ComparedNumber(254.5, 255.0), QStringLiteral("254.5"));
}

TEST(PixelExplain, BorderOfTheWindowIsNotWritten)
{
    CTavroDoc doc;
    OpenRandom(doc, kPictures[0], 5);
    doc.OnCmdMsg(ID_SEG_SOBEL);
    const CPixelExplanation e = ExplainPixel(doc, 1, 0, 3);
    EXPECT_EQ(e.status, EExplainStatus::NotWritten);
    EXPECT_FALSE(e.strNote.contains(QLatin1Char('\n')));
    EXPECT_TRUE(e.rcSource.isEmpty());
}

// Region growing: the pixel's region is found from its seed, and walking stops at the pixel.
TEST(PixelExplain, RegionNamesItsSeed)
{
    CTavroDoc doc;
    // Columns are swept first: (0, 0) seeds the 10s, (0, 1) starts a region of 200s that
    // reaches (2, 2) through (1, 1)... with T1 = 20, 30 joins the 10s through (1, 0).
    OpenGrayRows(doc, {{10, 25, 30}, {200, 210, 205}, {90, 215, 220}});
    doc.OnCmdMsg(ID_SEG_REGIONGROW);
    struct {
        int x, y, nSeedX, nSeedY;
    } const cases[] = {{2, 0, 0, 0}, {2, 2, 0, 1}, {1, 1, 0, 1}};
    for (const auto& c : cases) {
        const CPixelExplanation e = ExplainPixel(doc, 1, c.x, c.y);
        ASSERT_EQ(e.status, EExplainStatus::Explained);
        ASSERT_FALSE(e.aptSource.isEmpty()) << c.x << ',' << c.y;
        EXPECT_EQ(e.aptSource[0], QPoint(c.nSeedX, c.nSeedY)) << c.x << ',' << c.y;
        EXPECT_EQ(e.color, doc.GetPaneBitmap(1)->GetPixel(c.x, c.y));
    }
    // (0, 2) = 90 is near no region: it seeds its own.
    const CPixelExplanation e = ExplainPixel(doc, 1, 0, 2);
    EXPECT_TRUE(e.aptSource.isEmpty());
    EXPECT_EQ(e.color, GrayColor(90));
}

TEST(PixelExplain, MedianListsTheWindowSortedAndTheMiddle)
{
    CTavroDoc doc;
    OpenGrayRows(doc, {{9, 1, 8}, {2, 7, 3}, {6, 4, 5}});
    doc.OnCmdMsg(ID_SMOOTH_MEDIAN_CROSS);  // pane 1: 3 x 3 cross
    const CPixelExplanation e = ExplainPixel(doc, 1, 1, 1);
    ASSERT_EQ(e.status, EExplainStatus::Explained);
    const QString strText = ExplanationText(e);
    EXPECT_TRUE(strText.contains(QStringLiteral("2, 1, 7, 4, 3"))) << strText.toStdString();
    EXPECT_TRUE(strText.contains(QStringLiteral("1, 2, 3, 4, 7"))) << strText.toStdString();
    EXPECT_EQ(e.color, GrayColor(3));
    EXPECT_FALSE(e.grid.Used(0, 0));
    EXPECT_TRUE(e.grid.Used(1, 0));
}
} // namespace
