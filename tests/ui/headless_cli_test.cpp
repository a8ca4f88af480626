// The headless command line, run as users and scripts run it: the real executable.
#include "tests/support/test_doc.h"
#include "tests/ui/run_program.h"
#include "tests/ui/window_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <utility>

#include <sys/stat.h>

namespace {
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
    const CRunResult version = RunTavro({QStringLiteral("--version")});
    EXPECT_EQ(version.nExit, 0);
    EXPECT_EQ(version.strOut.trimmed(), QStringLiteral("Tavro 2.11.0.0"));

    const CRunResult help = RunTavro({QStringLiteral("--help")});
    EXPECT_EQ(help.nExit, 0);
    EXPECT_TRUE(help.strOut.contains(QStringLiteral("--run CMD")));

    const CRunResult list = RunTavro({QStringLiteral("--list-commands")});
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
    const CRunResult r = RunTavro(args);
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
    const CRunResult r = RunTavro({QStringLiteral("--run"), QStringLiteral("ID_SEG_THRESHOLD"), strText,
                                  QStringLiteral("--output"), TempDir() + QStringLiteral("/x.png"),
                                  QStringLiteral("--pane"), QStringLiteral("2")});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_TRUE(r.strErr.contains(strText + QStringLiteral(" does not contain a DIB"))) << r.strErr.toStdString();
    EXPECT_FALSE(QFileInfo::exists(TempDir() + QStringLiteral("/x.png")));

    const CRunResult missing = RunTavro({QStringLiteral("--run"), QStringLiteral("32790"),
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
    const CRunResult r = RunTavro({QStringLiteral("--run"), QStringLiteral("ID_OTHER_PSEUDOCOLOR,32790"), strIn,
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

// Hostile places on the command line: each ends with the program's own message and exit 1,
// without waiting, writing anything or being killed by a signal.
namespace {
CRunResult RunShell(const QString& strScript, const QStringList& args)
{
    QProcess proc;
    proc.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), strScript, QStringLiteral(TAVRO_EXE)} + args);
    EXPECT_TRUE(proc.waitForFinished(60000));
    EXPECT_EQ(proc.exitStatus(), QProcess::NormalExit) << "killed by a signal";
    return {proc.exitCode(), QString::fromUtf8(proc.readAllStandardOutput()),
            QString::fromUtf8(proc.readAllStandardError())};
}

QString FreshDir(const QString& strName)
{
    const QString strDir = TempDir() + QLatin1Char('/') + strName;
    QDir(strDir).removeRecursively();
    QDir().mkpath(strDir);
    return strDir;
}

// Everything in strDir, hidden files too: what a refused run must not have left.
QStringList EntriesOf(const QString& strDir)
{
    return QDir(strDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

COLORREF Gradient(int x, int y) { return RGB(x * 4, y * 4, 7); }
} // namespace

TEST(HeadlessHostile, AFifoAsThePictureIsRefusedWithoutWaiting)
{
    const QString strDir = FreshDir(QStringLiteral("fifo_in"));
    const QString strFifo = strDir + QStringLiteral("/f.bmp");
    ASSERT_EQ(::mkfifo(QFile::encodeName(strFifo).constData(), 0644), 0);
    const CRunResult r = RunTavro({QStringLiteral("--run"), QStringLiteral("ID_SEG_SOBEL"), strFifo,
                                  QStringLiteral("--output"), strDir + QStringLiteral("/o.png")});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_TRUE(r.strErr.contains(QStringLiteral("不是普通文件"))) << r.strErr.toStdString();
    EXPECT_FALSE(QFileInfo::exists(strDir + QStringLiteral("/o.png")));
}

TEST(HeadlessHostile, ANonRegularOrReadOnlyOutputIsRefusedBeforeAnyWork)
{
    const QString strDir = FreshDir(QStringLiteral("bad_out"));
    const QString strFifo = strDir + QStringLiteral("/pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(strFifo).constData(), 0644), 0);
    const QString strLocked = strDir + QStringLiteral("/locked.png");
    {
        QFile file(strLocked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    ASSERT_TRUE(QFile::setPermissions(strLocked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    for (const auto& [strOut, pszReason] : {std::pair{strFifo, "不是普通文件"}, std::pair{strLocked, "只读"}}) {
        const CRunResult r =
            RunTavro({QStringLiteral("--run"), QStringLiteral("ID_SEG_SOBEL"), SamplePicture(), QStringLiteral("--output"), strOut});
        EXPECT_EQ(r.nExit, 1) << strOut.toStdString();
        EXPECT_TRUE(r.strErr.startsWith(QStringLiteral("tavro: cannot write ") + strOut)) << r.strErr.toStdString();
        EXPECT_TRUE(r.strErr.contains(QString::fromUtf8(pszReason))) << r.strErr.toStdString();
    }
    QFile locked(strLocked);
    ASSERT_TRUE(locked.open(QIODevice::ReadOnly));
    EXPECT_EQ(locked.readAll(), QByteArray("old"));
    EXPECT_EQ(EntriesOf(strDir),
              (QStringList{QStringLiteral("locked.png"), QStringLiteral("pipe.png")}));
}

// A name that is not valid UTF-8 would come back as other bytes: nothing may be written under
// any name.
TEST(HeadlessHostile, ANameThatIsNotUtf8IsRefusedAndNothingIsWritten)
{
    const QString strDir = FreshDir(QStringLiteral("latin1_out"));
    const CRunResult r = RunShell(QStringLiteral("exec \"$0\" --run ID_SEG_SOBEL \"$1\" --output \"$2/$(printf 'caf\\351')\".png"),
                                 {SamplePicture(), strDir});
    EXPECT_EQ(r.nExit, 2);
    EXPECT_TRUE(r.strErr.contains(QStringLiteral("not a valid name"))) << r.strErr.toStdString();
    EXPECT_TRUE(EntriesOf(strDir).isEmpty());
}

// Writes that cannot succeed are reported with their reason, exit 1 and leave nothing behind:
// a write past the file size limit fails like one on a full disk instead of the signal ending
// the program silently; a picture the output format cannot hold is refused with the limit, not
// with an unknown error or an empty pane, before any command runs.
struct RefusedWriteCase {
    const char* pszName;
    int nWidth, nHeight;
    const char* pszShell;  // $0 the program, $1 the picture, $2 the output
    const char* pszOutput;
    const char* pszReason;
};

class HeadlessRefusedWrite : public ::testing::TestWithParam<RefusedWriteCase> {};

TEST_P(HeadlessRefusedWrite, SaysWhyAndLeavesNothing)
{
    const RefusedWriteCase& c = GetParam();
    const QString strDir = FreshDir(QLatin1String(c.pszName));
    const QString strIn = WriteBmpFile(QLatin1String(c.pszName) + QStringLiteral("_in.bmp"), c.nWidth, c.nHeight, Gradient);
    const CRunResult r = RunShell(QLatin1String(c.pszShell), {strIn, strDir + QLatin1Char('/') + QLatin1String(c.pszOutput)});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_TRUE(r.strErr.contains(QString::fromUtf8(c.pszReason))) << r.strErr.toStdString();
    EXPECT_FALSE(r.strErr.contains(QStringLiteral("Unknown error"))) << r.strErr.toStdString();
    EXPECT_TRUE(EntriesOf(strDir).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessRefusedWrite,
    ::testing::Values(
        // 4 blocks of 512 bytes: the 128 x 128 grid as a BMP is 49 KiB.
        RefusedWriteCase{"file_size_limit", 64, 64, "ulimit -f 4; exec \"$0\" --run ID_SEG_SOBEL \"$1\" --output \"$2\"",
                         "grid.bmp", "写入失败（磁盘可能已满）"},
        RefusedWriteCase{"beyond_png_side", 1000001, 1, "exec \"$0\" --run ID_SEG_SOBEL \"$1\" --output \"$2\" --pane 0",
                         "o.png", "1000000"}),
    [](const auto& info) { return std::string(info.param.pszName); });

// Parameters set on the command line reach the workers: the pane matches the document run in
// process with the same values.
TEST(HeadlessCli, ParametersGiveThePaneTheDocumentGives)
{
    const QString strOut = TempDir() + QStringLiteral("/sobel_t2.png");
    const CRunResult r = RunTavro({QStringLiteral("--run"), QStringLiteral("ID_SEG_SOBEL:T2=255:T1=200"), SamplePicture(),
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
