// The exercise sheets of the lab report: each question's pixel, its window of source levels and
// its answer, read back from the page and held to the panes the command gives.
#include "doc/command_values.h"
#include "doc/exercise_pixel.h"
#include "tests/support/test_doc.h"
#include "tests/ui/run_program.h"

#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// Levels with no flat patch and every threshold crossed somewhere: a hash of the position.
COLORREF NoisyColor(int x, int y)
{
    const unsigned h = unsigned(x * 73856093) ^ unsigned(y * 19349663);
    const int nLevel = int((h >> 4) % 256);
    return RGB(nLevel, (nLevel * 3) % 256, 255 - nLevel);
}

QString SheetPicture()
{
    static const QString s_path = [] {
        BmpFileLayout layout;
        layout.nWidth = 23;
        layout.nHeight = 17;
        layout.pixel = NoisyColor;
        return WriteTempFile(QStringLiteral("sheet_input.bmp"), MakeBmp(layout));
    }();
    return s_path;
}

struct CReadQuestion {
    int nLeft = 0, nTop = 0;
    std::vector<std::vector<int>> levels;  // row by row
};

struct CReadAnswer {
    int nPane = -1, x = -1, y = -1;
    int r = -1, g = -1, b = -1;
    bool operator==(const CReadAnswer&) const = default;
};

struct CReadSheet {
    std::vector<CReadQuestion> questions;
    std::vector<CReadAnswer> answers;
};

CReadSheet ReadSheet(const QString& strPath)
{
    CReadSheet sheet;
    QFile file(strPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << strPath.toStdString();
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attrs = xml.attributes();
        const auto number = [&](const char* pszName) { return attrs.value(QLatin1String(pszName)).toInt(); };
        if (xml.name() == QLatin1String("table") && attrs.value(QLatin1String("class")) == QLatin1String("levels")) {
            sheet.questions.push_back({number("data-left"), number("data-top"), {}});
        } else if (xml.name() == QLatin1String("tr") && !sheet.questions.empty() && sheet.answers.empty()) {
            sheet.questions.back().levels.emplace_back();
        } else if (xml.name() == QLatin1String("td") && !sheet.questions.empty() &&
                   !sheet.questions.back().levels.empty()) {
            sheet.questions.back().levels.back().push_back(xml.readElementText().toInt());
        } else if (xml.name() == QLatin1String("div") && attrs.value(QLatin1String("class")) == QLatin1String("answer")) {
            const QStringList rgb = attrs.value(QLatin1String("data-rgb")).toString().split(QLatin1Char(' '));
            EXPECT_EQ(rgb.size(), 3);
            sheet.answers.push_back({number("data-pane"), number("data-x"), number("data-y"), rgb.value(0).toInt(),
                                     rgb.value(1).toInt(), rgb.value(2).toInt()});
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return sheet;
}

CReadSheet MakeSheet(const QString& strCommand, int nExercises, const QString& strSeed, const QString& strName)
{
    const QString strOut = TempDir() + QStringLiteral("/") + strName;
    const CRunResult r = RunTavro({QStringLiteral("--report"), SheetPicture(), QStringLiteral("--commands"), strCommand,
                                   QStringLiteral("--exercises"), QString::number(nExercises), QStringLiteral("--seed"),
                                   strSeed, QStringLiteral("--output"), strOut});
    EXPECT_EQ(r.nExit, 0) << r.strErr.toStdString();
    return ReadSheet(strOut);
}

struct SheetCase {
    const char* pszName;
    const char* pszCommand;
};

class ReportSheet : public ::testing::TestWithParam<SheetCase> {};
} // namespace

// Every answer is the pixel the pane holds, every question's table the source's levels there,
// for several seeds; and a seed makes the same sheet each time.
TEST_P(ReportSheet, AnswersArePanePixelsAndTheSeedDecides)
{
    CCommandCall call;
    QString strError;
    ASSERT_TRUE(ParseCommandCall(QString::fromLatin1(GetParam().pszCommand), call, strError)) << strError.toStdString();
    CTavroDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(SheetPicture()));
    doc.RunCommand(*FindCommandDesc(call.nID), call.values);

    const int nExercises = 4;
    std::vector<std::vector<CReadAnswer>> sheets;
    for (const char* pszSeed : {"1", "7", "123456789"}) {
        SCOPED_TRACE(pszSeed);
        const QString strName = QStringLiteral("sheet_%1_%2.html").arg(QLatin1String(GetParam().pszName), QLatin1String(pszSeed));
        const CReadSheet sheet = MakeSheet(QString::fromLatin1(GetParam().pszCommand), nExercises, QLatin1String(pszSeed), strName);
        ASSERT_EQ(sheet.answers.size(), size_t(nExercises));
        ASSERT_EQ(sheet.questions.size(), sheet.answers.size());
        for (size_t k = 0; k < sheet.answers.size(); ++k) {
            const CReadAnswer& a = sheet.answers[k];
            SCOPED_TRACE(testing::Message() << "pane " << a.nPane << " (" << a.x << ", " << a.y << ")");
            const CPaneBitmap* pBmp = doc.GetPaneBitmap(a.nPane);
            ASSERT_TRUE(pBmp && pBmp->HasBits());
            ASSERT_TRUE(a.x >= 0 && a.y >= 0 && a.x < pBmp->Width() && a.y < pBmp->Height());
            const COLORREF c = pBmp->GetPixel(a.x, a.y);
            EXPECT_EQ(a.r, GetRValue(c));
            EXPECT_EQ(a.g, GetGValue(c));
            EXPECT_EQ(a.b, GetBValue(c));
            const CReadQuestion& q = sheet.questions[k];
            ASSERT_FALSE(q.levels.empty());
            for (size_t row = 0; row < q.levels.size(); ++row)
                for (size_t col = 0; col < q.levels[row].size(); ++col)
                    EXPECT_EQ(q.levels[row][col], GetRValue(NoisyColor(q.nLeft + int(col), q.nTop + int(row))))
                        << "cell " << col << ", " << row;
            for (size_t j = 0; j < k; ++j)
                EXPECT_NE(sheet.answers[j], a) << "asked twice";
        }
        sheets.push_back(sheet.answers);
    }
    const CReadSheet again = MakeSheet(QString::fromLatin1(GetParam().pszCommand), nExercises, QStringLiteral("7"),
                                       QStringLiteral("sheet_%1_again.html").arg(QLatin1String(GetParam().pszName)));
    EXPECT_EQ(again.answers, sheets[1]);
    EXPECT_TRUE(sheets[0] != sheets[1] || sheets[1] != sheets[2]) << "the seed changes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ReportSheet,
    ::testing::Values(SheetCase{"ID_SMOOTH_LOWPASS", "ID_SMOOTH_LOWPASS"},
                      SheetCase{"ID_SMOOTH_WEIGHTED", "ID_SMOOTH_WEIGHTED"},
                      SheetCase{"ID_SHARPEN_LAP8W", "ID_SHARPEN_LAP8W:a1=0.35"},
                      SheetCase{"ID_SMOOTH_THRESHOLD", "ID_SMOOTH_THRESHOLD"},
                      SheetCase{"ID_SMOOTH_MEDIAN_CROSS", "ID_SMOOTH_MEDIAN_CROSS"},
                      SheetCase{"ID_SEG_SOBEL", "ID_SEG_SOBEL:T1=25"},
                      SheetCase{"ID_SEG_ROBERTS", "ID_SEG_ROBERTS"},
                      SheetCase{"ID_SEG_THRESHOLD", "ID_SEG_THRESHOLD:T=100"},
                      SheetCase{"ID_HIST_AUTOSTRETCH_CUT", "ID_HIST_AUTOSTRETCH_CUT"},
                      SheetCase{"ID_OTHER_PSEUDOCOLOR", "ID_OTHER_PSEUDOCOLOR"}),
    [](const ::testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.pszName); });

// A command whose pixels no one works out by hand (a chart, a grown region) asks nothing and
// says so; the commands around it still ask.
TEST(ReportSheetKinds, ChartsAndRegionsAskNothing)
{
    const CReadSheet sheet = MakeSheet(QStringLiteral("ID_HIST_SHOW,ID_SEG_REGIONGROW,ID_SMOOTH_LOWPASS"), 2,
                                       QStringLiteral("3"), QStringLiteral("sheet_kinds.html"));
    ASSERT_EQ(sheet.answers.size(), 2u);
    for (const CReadAnswer& a : sheet.answers)
        EXPECT_EQ(a.nPane, 1);
}

// Near the threshold: with pixels close to T on offer, the threshold split asks about them, not
// about pixels far on one side where the answer is plain.
TEST(ReportSheetKinds, ThresholdQuestionsLieNearTheThreshold)
{
    const CReadSheet sheet = MakeSheet(QStringLiteral("ID_SEG_THRESHOLD:T=100"), 8, QStringLiteral("11"),
                                       QStringLiteral("sheet_near.html"));
    ASSERT_EQ(sheet.answers.size(), 8u);
    for (const CReadAnswer& a : sheet.answers)
        EXPECT_LE(std::abs(int(GetRValue(NoisyColor(a.x, a.y))) - 100), 12) << a.x << ", " << a.y;
}

// A flat window is asked about only when there is no other: on a picture whose left half is one
// level, every low-pass question lies where the window sees the right half's texture.
TEST(ReportSheetKinds, FlatWindowsAreNotAsked)
{
    CTavroDoc doc;
    OpenPicture(doc, 20, 12, [](int x, int y) { return x < 10 ? RGB(90, 90, 90) : NoisyColor(x, y); });
    doc.RunCommand(*FindCommandDesc(ID_SMOOTH_LOWPASS), DefaultValues(*FindCommandDesc(ID_SMOOTH_LOWPASS)));
    CExerciseRandom random(ExerciseSeed(5, 0));
    std::vector<CPixelExplanation> asked;
    for (int k = 0; k < 30; ++k) {
        CPixelExplanation expl;
        ASSERT_TRUE(PickExercisePixel(doc, *FindCommandDesc(ID_SMOOTH_LOWPASS), random, asked, expl));
        EXPECT_GE(expl.x, 9) << expl.y;
        asked.push_back(expl);
    }
}
