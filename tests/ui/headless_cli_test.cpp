// The headless command line, run as users and scripts run it: the real executable.
#include "tests/support/test_doc.h"

#include <QCryptographicHash>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {
struct RunResult {
    int nExit = -1;
    QString strOut, strErr;
};

RunResult RunTavro(const QStringList& args)
{
    QProcess proc;
    proc.start(QStringLiteral(TAVRO_EXE), args);
    EXPECT_TRUE(proc.waitForFinished(60000));
    return {proc.exitCode(), QString::fromUtf8(proc.readAllStandardOutput()),
            QString::fromUtf8(proc.readAllStandardError())};
}

QString SamplePicture()
{
    static const QString s_path = [] {
        BmpFileLayout layout;
        layout.nWidth = 7;
        layout.nHeight = 5;
        layout.pixel = [](int x, int y) { return RGB(x * 36, y * 60, 255 - x * 36); };
        return WriteTempFile(QStringLiteral("cli_input.bmp"), MakeBmp(layout));
    }();
    return s_path;
}

QByteArray FileHash(const QString& strPath)
{
    QFile file(strPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}
} // namespace

TEST(HeadlessCli, VersionHelpAndCommandList)
{
    const RunResult version = RunTavro({QStringLiteral("--version")});
    EXPECT_EQ(version.nExit, 0);
    EXPECT_EQ(version.strOut.trimmed(), QStringLiteral("Tavro 2.11.0.0"));

    const RunResult help = RunTavro({QStringLiteral("--help")});
    EXPECT_EQ(help.nExit, 0);
    EXPECT_TRUE(help.strOut.contains(QStringLiteral("--run CMD")));

    const RunResult list = RunTavro({QStringLiteral("--list-commands")});
    EXPECT_EQ(list.nExit, 0);
    const QStringList lines = list.strOut.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 26);
    EXPECT_TRUE(lines.contains(QStringLiteral("32794\tID_SEG_SOBEL\tSobel 算子分割(&S)\tT1=10 T2=40 T3=70")));
    EXPECT_TRUE(lines.contains(QStringLiteral("32785\tID_SMOOTH_MEDIAN_CROSS\t十字窗中值滤波\tm1=3 n1=3 m2=1 n2=3 m3=3 n3=1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("32788\tID_SHARPEN_LAP8W\t拉普拉斯加权8临模板\ta1=0.2 a2=0.4 a3=0.9")));
    EXPECT_TRUE(lines.contains(QStringLiteral("32795\tID_SEG_SPLITMERGE\t(区域分裂合并)")));
    EXPECT_EQ(lines.first(), QStringLiteral("32771\tID_HIST_SHOW\t显示直方图"));
}

struct UsageCase {
    const char* pszName;
    QStringList args;
    const char* pszReason;
};

class HeadlessUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(HeadlessUsage, ExitsTwoWithOneLineReason)
{
    const UsageCase& c = GetParam();
    QStringList args = c.args;
    args.replaceInStrings(QStringLiteral("IN"), SamplePicture());
    args.replaceInStrings(QStringLiteral("OUT"), TempDir() + QStringLiteral("/usage_out"));
    const RunResult r = RunTavro(args);
    EXPECT_EQ(r.nExit, 2);
    EXPECT_EQ(r.strErr.count(QLatin1Char('\n')), 1) << r.strErr.toStdString();
    EXPECT_TRUE(r.strErr.contains(QString::fromUtf8(c.pszReason))) << r.strErr.toStdString();
    // Nothing is run and nothing is written.
    EXPECT_TRUE(QDir(TempDir()).entryList({QStringLiteral("usage_out*")}).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessUsage,
    ::testing::Values(
        UsageCase{"unknown_command", {"--run", "ID_SEG_NOPE", "IN", "--output", "OUT.png"}, "unknown command"},
        UsageCase{"framework_command", {"--run", "ID_FILE_NEW", "IN", "--output", "OUT.png"}, "unknown command"},
        UsageCase{"bad_pane", {"--run", "ID_SEG_SOBEL", "IN", "--output", "OUT.png", "--pane", "4"}, "bad pane"},
        UsageCase{"missing_output", {"--run", "ID_SEG_SOBEL", "IN"}, "--output"},
        UsageCase{"missing_value", {"--run", "ID_SEG_SOBEL", "IN", "--output"}, "needs a value"},
        UsageCase{"bad_format", {"--run", "ID_SEG_SOBEL", "IN", "--output", "OUT.jpg"}, ".png or .bmp"},
        UsageCase{"unknown_option", {"--frobnicate"}, "unknown option"},
        UsageCase{"short_unknown_option", {"-x", "IN"}, "unknown option -x"},
        UsageCase{"output_twice", {"--run", "ID_SEG_SOBEL", "IN", "--output", "OUT.png", "--output", "OUT.bmp"},
                  "--output given twice"},
        UsageCase{"overwrite_input", {"--run", "ID_SEG_SOBEL", "IN", "--output", "IN"}, "overwrite"},
        UsageCase{"param_out_of_range", {"--run", "ID_SEG_SOBEL:T1=300", "IN", "--output", "OUT.png"},
                  "ID_SEG_SOBEL: T1=300 is out of range (T1 takes 0 to 255)"},
        UsageCase{"param_not_a_number", {"--run", "ID_SHARPEN_LAP4:a2=strong", "IN", "--output", "OUT.png"},
                  "ID_SHARPEN_LAP4: a2=strong is not a number (a2 takes 0 to 3)"},
        UsageCase{"param_unknown", {"--run", "ID_SEG_THRESHOLD,ID_SEG_SOBEL:T=3", "IN", "--output", "OUT.png"},
                  "ID_SEG_SOBEL has no parameter T (its parameters: T1 T2 T3)"},
        UsageCase{"param_off_step", {"--run", "ID_SMOOTH_MEDIAN_RECT:m=2", "IN", "--output", "OUT.png"},
                  "m takes 1 to 9 in steps of 2"}),
    [](const auto& info) { return std::string(info.param.pszName); });

// Without a display the window cannot open: the program says so and ends with 1, whether no
// display is named at all or the named window system cannot be reached.
struct NoDisplayCase {
    const char* pszName;
    const char* pszPlatform;  // QT_QPA_PLATFORM, or nullptr to leave it unset
    bool bWithPicture;
};

class HeadlessNoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(HeadlessNoDisplay, SaysThereIsNoDisplayAndExitsOne)
{
    const NoDisplayCase& c = GetParam();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* pszVar : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(pszVar));
    if (c.pszPlatform)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QLatin1String(c.pszPlatform));
    QProcess proc;
    proc.setProcessEnvironment(env);
    proc.start(QStringLiteral(TAVRO_EXE), c.bWithPicture ? QStringList{SamplePicture()} : QStringList{});
    ASSERT_TRUE(proc.waitForFinished(60000));
    EXPECT_EQ(proc.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(proc.exitCode(), 1);
    const QString strErr = QString::fromUtf8(proc.readAllStandardError());
    EXPECT_TRUE(strErr.contains(QStringLiteral("tavro: there is no display"))) << strErr.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Environments, HeadlessNoDisplay,
                         ::testing::Values(NoDisplayCase{"none_named", nullptr, false},
                                           NoDisplayCase{"none_named_with_a_picture", nullptr, true},
                                           NoDisplayCase{"x11_unreachable", "xcb", false}),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(HeadlessCli, UnloadableFileExitsOneWithTheProgramsMessage)
{
    const QString strText = WriteTempFile(QStringLiteral("cli_text.bmp"), "not a picture");
    const RunResult r = RunTavro({QStringLiteral("--run"), QStringLiteral("ID_SEG_THRESHOLD"), strText,
                                  QStringLiteral("--output"), TempDir() + QStringLiteral("/x.png"),
                                  QStringLiteral("--pane"), QStringLiteral("2")});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_TRUE(r.strErr.contains(strText + QStringLiteral(" does not contain a DIB"))) << r.strErr.toStdString();
    EXPECT_FALSE(QFileInfo::exists(TempDir() + QStringLiteral("/x.png")));

    const RunResult missing = RunTavro({QStringLiteral("--run"), QStringLiteral("32790"),
                                        TempDir() + QStringLiteral("/absent.bmp"), QStringLiteral("--output"),
                                        TempDir() + QStringLiteral("/y.png")});
    EXPECT_EQ(missing.nExit, 1);
}

// A pane written by the command line holds exactly what the document computed in-process, in
// either output format, and the input file is left as it was.
class HeadlessPaneOutput : public ::testing::TestWithParam<const char*> {};

TEST_P(HeadlessPaneOutput, MatchesTheDocumentPixelForPixel)
{
    const QString strIn = SamplePicture();
    const QByteArray hashBefore = FileHash(strIn);
    const QString strOut = TempDir() + QStringLiteral("/pane3.") + QLatin1String(GetParam());
    const RunResult r = RunTavro({QStringLiteral("--run"), QStringLiteral("ID_OTHER_PSEUDOCOLOR,32790"), strIn,
                                  QStringLiteral("--output"), strOut, QStringLiteral("--pane"),
                                  QStringLiteral("3")});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    EXPECT_EQ(FileHash(strIn), hashBefore);

    CTavroDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(strIn));
    doc.OnCmdMsg(ID_OTHER_PSEUDOCOLOR);
    doc.OnCmdMsg(ID_SEG_THRESHOLD);
    const QImage img(strOut);
    ASSERT_EQ(img.size(), QSize(7, 5));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(QRgbToColorRef(img.pixel(x, y)), doc.GetPaneBitmap(3)->GetPixel(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Formats, HeadlessPaneOutput, ::testing::Values("png", "bmp"),
                         [](const auto& info) { return std::string(info.param); });

// Parameters set on the command line reach the workers: the pane matches the document run in
// process with the same values.
TEST(HeadlessCli, ParametersGiveThePaneTheDocumentGives)
{
    const QString strOut = TempDir() + QStringLiteral("/sobel_t2.png");
    const RunResult r = RunTavro({QStringLiteral("--run"), QStringLiteral("ID_SEG_SOBEL:T2=255:T1=200"), SamplePicture(),
                                  QStringLiteral("--output"), strOut, QStringLiteral("--pane"), QStringLiteral("2")});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();

    CTavroDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(SamplePicture()));
    doc.DetectSobel(2, 255);
    CTavroDoc defaults;
    ASSERT_TRUE(defaults.OnOpenDocument(SamplePicture()));
    defaults.OnCmdMsg(ID_SEG_SOBEL);
    const QImage img(strOut);
    ASSERT_EQ(img.size(), QSize(7, 5));
    bool bDiffersFromDefault = false;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            EXPECT_EQ(QRgbToColorRef(img.pixel(x, y)), doc.GetPaneBitmap(2)->GetPixel(x, y)) << x << "," << y;
            bDiffersFromDefault |= QRgbToColorRef(img.pixel(x, y)) != defaults.GetPaneBitmap(2)->GetPixel(x, y);
        }
    }
    EXPECT_TRUE(bDiffersFromDefault);
}
