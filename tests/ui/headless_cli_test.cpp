// The headless command line, run as users and scripts run it: the real executable.
#include "doc/command_values.h"
#include "tests/support/picture_files.h"
#include "tests/support/test_doc.h"
#include "tests/ui/run_program.h"
#include "tests/ui/window_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

#include <sys/stat.h>

namespace {
// Writes the sample once per process and hands out its path. Red rises by 36 a column (0 to 216),
// green by 60 a row (0 to 240) and blue falls from 255 to 39, so a swapped channel, row or column
// changes the pixels. The expected texts further down are worked out from these numbers, and
// SampleImage repeats them: a change here must be made there too.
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
} // namespace

TEST(HeadlessCli, VersionHelpAndCommandList)
{
    const CRunResult version = RunTavro({QStringLiteral("--version")});
    EXPECT_EQ(version.nExit, 0);
    // The version, then the licence in one line.
    EXPECT_EQ(version.strOut, QStringLiteral("Tavro 2.11.0.0\n按 MIT 许可证发布\n"));
    const CRunResult versionEn = RunTavro({QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--version")});
    EXPECT_EQ(versionEn.strOut, QStringLiteral("Tavro 2.11.0.0\nUnder the MIT License\n"));

    const CRunResult help = RunTavro({QStringLiteral("--help")});
    EXPECT_EQ(help.nExit, 0);
    EXPECT_TRUE(help.strOut.contains(QStringLiteral("--run CMD")));

    const CRunResult list = RunTavro({QStringLiteral("--list-commands")});
    EXPECT_EQ(list.nExit, 0);
    const QStringList lines = list.strOut.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), qsizetype(CommandTable().size()));
    // Five fields a line, the last empty for a command without parameters; no mnemonics.
    EXPECT_TRUE(lines.contains(
        QStringLiteral("32794\tsobel\tID_SEG_SOBEL\tSobel 算子分割\tT1=10[0..255] T2=40[0..255] T3=70[0..255]")));
    EXPECT_TRUE(lines.contains(QStringLiteral("32785\tmedian-cross\tID_SMOOTH_MEDIAN_CROSS\t十字窗中值滤波\t"
                                              "m1=3[1..9] n1=3[1..9] m2=1[1..9] n2=3[1..9] m3=3[1..9] n3=1[1..9]")));
    EXPECT_TRUE(lines.contains(QStringLiteral("32788\tlap8w\tID_SHARPEN_LAP8W\t拉普拉斯加权8临模板\ta1=0.2[0..3] a2=0.4[0..3] a3=0.9[0..3]")));
    EXPECT_TRUE(lines.contains(QStringLiteral("32795\tsplit-merge\tID_SEG_SPLITMERGE\t(区域分裂合并)\t")));
    EXPECT_TRUE(lines.contains(QStringLiteral("32830\tspectrum\tID_FREQ_SPECTRUM\t傅里叶频谱\t")));
    EXPECT_TRUE(lines.contains(QStringLiteral("32832\tfreq-highpass\tID_FREQ_HIGHPASS\t频域高通滤波\tD0=30[1..1000] n=2[1..10]")));
    EXPECT_TRUE(lines.contains(QStringLiteral("32833\though\tID_SEG_HOUGH\tHough 直线检测\tT=40[0..255] k=5[1..20]")));
    EXPECT_EQ(lines.first(), QStringLiteral("32771\thistogram\tID_HIST_SHOW\t显示直方图\t"));
    // Four tabs make five fields. A command without parameters must keep its last tab, or a script
    // that splits on tabs gets a shorter row.
    for (const QString& strLine : lines)
        EXPECT_EQ(strLine.count(QLatin1Char('\t')), 4) << strLine.toStdString();
}

// One refused command line. In args, IN stands for the sample picture's path and OUT for a path
// without an ending in the temporary directory; the test puts them in.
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
    // replaceInStrings works on parts of strings and minds the case: OUT.png becomes a path ending
    // in usage_out.png and --output is left alone, but a command name holding IN, such as
    // ID_SEG_LINES, would be broken by it. A new case has to avoid such names.
    args.replaceInStrings(QStringLiteral("IN"), SamplePicture());
    args.replaceInStrings(QStringLiteral("OUT"), TempDir() + QStringLiteral("/usage_out"));
    // The reasons in English, as the table holds them.
    const CRunResult r = RunTavro(QStringList{QStringLiteral("--lang"), QStringLiteral("en")} + args);
    EXPECT_EQ(r.nExit, 2);
    // Exactly one newline: a reason followed by the help text, or split over lines, would fail
    // here.
    EXPECT_EQ(r.strErr.count(QLatin1Char('\n')), 1) << r.strErr.toStdString();
    EXPECT_TRUE(r.strErr.contains(QString::fromUtf8(c.pszReason))) << r.strErr.toStdString();
    // Nothing is run and nothing is written.
    EXPECT_TRUE(QDir(TempDir()).entryList({QStringLiteral("usage_out*")}).isEmpty());
}

// The cases are built round one mistake, so the reason can be matched to it. Many values sit close
// to a limit: the panes are 0 to 3, so 4 is refused; m=4 lies between the steps 3, 5, 7 and 9,
// while m=1 is below the range; the 7 x 5 sample ends at column 6 and row 4, so (7, 0) and (0, 5)
// are the first points outside. The overwrite case gives IN twice, so input and output are the
// same path.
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
                  "m takes 1 to 9 in steps of 2"},
        UsageCase{"weight_too_large", {"--run", "ID_SHARPEN_CUSTOM:w1=33", "IN", "--output", "OUT.png"},
                  "ID_SHARPEN_CUSTOM: w1=33 is out of range (w1 takes -32 to 32)"},
        UsageCase{"divisor_zero", {"--run", "ID_SHARPEN_CUSTOM:d=0", "IN", "--output", "OUT.png"},
                  "ID_SHARPEN_CUSTOM: d=0 is out of range (d takes 1 to 256)"},
        UsageCase{"seed_negative", {"--run", "ID_OTHER_GAUSSNOISE:seed=-1", "IN", "--output", "OUT.png"},
                  "seed=-1 is out of range (seed takes 0 to 2147483647)"},
        UsageCase{"percent_too_large", {"--run", "ID_OTHER_SALTPEPPER:p3=101", "IN", "--output", "OUT.png"},
                  "p3=101 is out of range (p3 takes 0 to 100)"},
        UsageCase{"morphology_even", {"--run", "ID_SEG_ERODE_DILATE:m=4", "IN", "--output", "OUT.png"},
                  "m takes 3 to 9 in steps of 2"},
        UsageCase{"morphology_too_small", {"--explain", "ID_SEG_OPEN_CLOSE:m=1", "IN", "--at", "1,1", "--pane", "1"},
                  "m=1 is out of range (m takes 3 to 9"},
        // The sample is 7 x 5.
        UsageCase{"explain_outside", {"--explain", "ID_SEG_SOBEL", "IN", "--at", "7,0", "--pane", "1"},
                  "(7, 0) lies outside the 7 x 5 picture"},
        UsageCase{"explain_below", {"--explain", "ID_SEG_SOBEL", "IN", "--at", "0,5", "--pane", "1"},
                  "lies outside"},
        UsageCase{"explain_pane_not_written", {"--explain", "ID_SEG_SOBEL", "IN", "--at", "1,1", "--pane", "0"},
                  "the commands do not write pane 0"},
        UsageCase{"explain_chart_of_nothing", {"--explain", "ID_HIST_SHOW", "IN", "--at", "0,0", "--pane", "1"},
                  "do not write pane 1"},
        UsageCase{"explain_bad_param", {"--explain", "ID_SEG_SOBEL:T4=1", "IN", "--at", "1,1", "--pane", "1"},
                  "ID_SEG_SOBEL has no parameter T4"},
        UsageCase{"stats_and_run", {"--stats", "ID_SEG_SOBEL", "IN", "--run", "ID_SEG_SOBEL"},
                  "--run and --stats do not go together"},
        UsageCase{"stats_with_output", {"--stats", "ID_SEG_SOBEL", "IN", "--output", "OUT.png"},
                  "--output goes with --run or --report"},
        UsageCase{"stats_without_picture", {"--stats", "ID_SEG_SOBEL"}, "no picture given"},
        UsageCase{"stats_unknown_command", {"--stats", "ID_SEG_NOPE", "IN"}, "unknown command"}),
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
    // The child gets the test's own environment without the three variables, so a display on the
    // machine running the tests cannot let the window open. An unset platform makes Qt choose by
    // itself; with xcb named, the X11 plugin finds no DISPLAY to connect to.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* pszVar : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(pszVar));
    if (c.pszPlatform)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QLatin1String(c.pszPlatform));
    QProcess proc;
    proc.setProcessEnvironment(env);
    proc.start(QStringLiteral(TAVRO_EXE), c.bWithPicture ? QStringList{SamplePicture()} : QStringList{});
    ASSERT_TRUE(proc.waitForFinished(60000));
    // Qt by itself aborts when no platform plugin can be started, which would end the process by a
    // signal. NormalExit with code 1 therefore shows that the program ended by its own decision.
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
    // A .bmp name with text inside: the refusal has to come from the content. The message carries
    // the full path, so that is compared as well.
    const QString strText = WriteTempFile(QStringLiteral("cli_text.bmp"), "not a picture");
    const CRunResult r = RunTavro({QStringLiteral("--run"), QStringLiteral("ID_SEG_THRESHOLD"), strText,
                                  QStringLiteral("--output"), TempDir() + QStringLiteral("/x.png"),
                                  QStringLiteral("--pane"), QStringLiteral("2")});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_TRUE(r.strErr.contains(strText + QStringLiteral(" does not contain a DIB"))) << r.strErr.toStdString();
    EXPECT_FALSE(QFileInfo::exists(TempDir() + QStringLiteral("/x.png")));

    // 32790 is the number of ID_SEG_THRESHOLD; the command may be named either way. For an absent
    // file the status is checked and the text left open.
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
    // Taken before the run, so that a write to the input shows even if its size stays the same.
    const QByteArray hashBefore = FileHash(strIn);
    const QString strOut = TempDir() + QStringLiteral("/pane3.") + QLatin1String(GetParam());
    // A name and a number in one list: the commands run from left to right on one document, so
    // pane 3 holds what the second left there, over the first one's result.
    const CRunResult r = RunTavro({QStringLiteral("--run"), QStringLiteral("ID_OTHER_PSEUDOCOLOR,32790"), strIn,
                                  QStringLiteral("--output"), strOut, QStringLiteral("--pane"),
                                  QStringLiteral("3")});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    EXPECT_EQ(FileHash(strIn), hashBefore);

    // The same two commands in process give the expected pane; the file goes through saving and
    // QImage's reading besides, so a mistake in either shows as a pixel.
    CTavroDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(strIn));
    doc.OnCmdMsg(ID_OTHER_PSEUDOCOLOR);
    doc.OnCmdMsg(ID_SEG_THRESHOLD);
    const QImage img(strOut);
    ASSERT_EQ(img.size(), QSize(7, 5));
    // COLORREF keeps red in the low byte, QRgb blue, so the picture's pixels are converted before
    // comparing.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(QRgbToColorRef(img.pixel(x, y)), doc.GetPaneBitmap(3)->GetPixel(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Formats, HeadlessPaneOutput, ::testing::Values("png", "bmp"),
                         [](const auto& info) { return std::string(info.param); });

// Hostile places on the command line: each ends with the program's own message and exit 1,
// without waiting, writing anything or being killed by a signal.
namespace {
// Runs a shell script with the program as $0 and args from $1 on: sh -c takes the first word after
// the script as $0. The scripts end in exec, so the program takes the shell's place and its exit
// code, or its death by a signal, reaches QProcess directly; without it the shell would turn a
// signal into an ordinary status above 128.
CRunResult RunShell(const QString& strScript, const QStringList& args)
{
    QProcess proc;
    proc.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), strScript, QStringLiteral(TAVRO_EXE)} + args);
    EXPECT_TRUE(proc.waitForFinished(60000));
    EXPECT_EQ(proc.exitStatus(), QProcess::NormalExit) << "killed by a signal";
    return {proc.exitCode(), QString::fromUtf8(proc.readAllStandardOutput()),
            QString::fromUtf8(proc.readAllStandardError())};
}

// Empties the directory as well as making it: mkfifo fails on a name that exists, and files of an
// earlier run would be taken for something this run left behind.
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
    // QDir::System is needed for the fifo: on Unix, QDir leaves fifos, sockets and devices out of
    // a listing without it.
    return QDir(strDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

COLORREF Gradient(int x, int y) { return RGB(x * 4, y * 4, 7); }
} // namespace

TEST(HeadlessHostile, AFifoAsThePictureIsRefusedWithoutWaiting)
{
    const QString strDir = FreshDir(QStringLiteral("fifo_in"));
    const QString strFifo = strDir + QStringLiteral("/f.bmp");
    // Opening a fifo for reading normally blocks until somebody opens it for writing, and nobody
    // does here. The program has to find out what kind of file it is without such an open;
    // otherwise the run would hang.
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
    // Opening a fifo for writing without a reader normally blocks, just as reading does without a
    // writer.
    const QString strFifo = strDir + QStringLiteral("/pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(strFifo).constData(), 0644), 0);
    const QString strLocked = strDir + QStringLiteral("/locked.png");
    {
        QFile file(strLocked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    // Made read-only after its text is written. Replacing a file by renaming another over it needs
    // write permission for the directory, not for the file, so the file system would let such a
    // save through; the refusal must come from a check of the file itself.
    ASSERT_TRUE(QFile::setPermissions(strLocked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    for (const auto& [strOut, pszReason] : {std::pair{strFifo, "不是普通文件"}, std::pair{strLocked, "只读"}}) {
        const CRunResult r =
            RunTavro({QStringLiteral("--run"), QStringLiteral("ID_SEG_SOBEL"), SamplePicture(), QStringLiteral("--output"), strOut});
        EXPECT_EQ(r.nExit, 1) << strOut.toStdString();
        EXPECT_TRUE(r.strErr.startsWith(QStringLiteral("tavro: 无法保存 ") + strOut)) << r.strErr.toStdString();
        EXPECT_TRUE(r.strErr.contains(QString::fromUtf8(pszReason))) << r.strErr.toStdString();
    }
    QFile locked(strLocked);
    ASSERT_TRUE(locked.open(QIODevice::ReadOnly));
    EXPECT_EQ(locked.readAll(), QByteArray("old"));
    // Names come sorted, locked before pipe; a third entry would be a temporary file left beside
    // the output.
    EXPECT_EQ(EntriesOf(strDir),
              (QStringList{QStringLiteral("locked.png"), QStringLiteral("pipe.png")}));
}

// A name that is not valid UTF-8 would come back as other bytes: nothing may be written under
// any name.
TEST(HeadlessHostile, ANameThatIsNotUtf8IsRefusedAndNothingIsWritten)
{
    const QString strDir = FreshDir(QStringLiteral("latin1_out"));
    // printf makes the byte 0xE9 (octal 351), é in Latin-1. In UTF-8 it opens a three-byte
    // sequence, and the .png after it cannot continue one. The byte is made inside the shell
    // because QProcess encodes its arguments from QString, which would give valid UTF-8.
    const CRunResult r = RunShell(QStringLiteral("exec \"$0\" --run ID_SEG_SOBEL \"$1\" --output \"$2/$(printf 'caf\\351')\".png"),
                                 {SamplePicture(), strDir});
    // Status 2, that of a command line that is refused, unlike the 1 of the other tests in this
    // group.
    EXPECT_EQ(r.nExit, 2);
    EXPECT_TRUE(r.strErr.contains(QStringLiteral("不是本系统编码（UTF-8）下的有效文件名"))) << r.strErr.toStdString();
    EXPECT_TRUE(EntriesOf(strDir).isEmpty());
}

// Writes that cannot succeed are reported with their reason, exit 1 and leave nothing behind:
// a write past the file size limit says so instead of the signal ending the program silently; a picture the output format cannot hold is refused with the limit, not
// with an unknown error or an empty pane, before any command runs.
struct RefusedWriteCase {
    const char* pszName;
    int nWidth, nHeight;
    const char* pszShell;  // $0 the program, $1 the picture, $2 the output
    // The name alone; the test places it in the case's own directory, which must be empty
    // afterwards. Its ending also picks the format.
    const char* pszOutput;
    const char* pszReason;
};

class HeadlessRefusedWrite : public ::testing::TestWithParam<RefusedWriteCase> {};

TEST_P(HeadlessRefusedWrite, SaysWhyAndLeavesNothing)
{
    const RefusedWriteCase& c = GetParam();
    const QString strDir = FreshDir(QLatin1String(c.pszName));
    // The picture gets its own name ending in _in.bmp and strDir gets nothing but the output, so
    // an empty strDir afterwards means that neither the output nor a temporary file is left.
    const QString strIn = WriteBmpFile(QLatin1String(c.pszName) + QStringLiteral("_in.bmp"), c.nWidth, c.nHeight, Gradient);
    const CRunResult r = RunShell(QLatin1String(c.pszShell), {strIn, strDir + QLatin1Char('/') + QLatin1String(c.pszOutput)});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_TRUE(r.strErr.contains(QString::fromUtf8(c.pszReason))) << r.strErr.toStdString();
    EXPECT_FALSE(r.strErr.contains(QStringLiteral("Unknown error"))) << r.strErr.toStdString();
    EXPECT_TRUE(EntriesOf(strDir).isEmpty());
}

// ulimit -f counts blocks of 512 bytes in sh, so the report may write 100 × 512 = 51200 bytes to a
// file. Going past the limit raises SIGXFSZ, which ends a process that does not handle or ignore
// it; RunShell would then report the signal. The 1000001 x 1 picture is one pixel wider than the
// side named in its reason, and --pane 0 keeps the output at that width, where the grid would
// double it.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessRefusedWrite,
    ::testing::Values(
        // 4 blocks of 512 bytes: the 128 x 128 grid as a BMP is 49 KiB.
        RefusedWriteCase{"file_size_limit", 64, 64, "ulimit -f 4; exec \"$0\" --run ID_SEG_SOBEL \"$1\" --output \"$2\"",
                         "grid.bmp", "超出了文件大小限制（ulimit -f）"},
        RefusedWriteCase{"file_size_limit_png", 300, 300,
                         "ulimit -f 4; exec \"$0\" --run ID_SEG_SOBEL \"$1\" --output \"$2\"", "grid.png",
                         "超出了文件大小限制（ulimit -f）"},
        // The report's parts are written as they are made: the limit falls on one of them.
        RefusedWriteCase{"file_size_limit_report", 64, 64, "ulimit -f 100; exec \"$0\" --report \"$1\" --output \"$2\"",
                         "report.html", "超出了文件大小限制（ulimit -f）"},
        RefusedWriteCase{"beyond_png_side", 1000001, 1, "exec \"$0\" --run ID_SEG_SOBEL \"$1\" --output \"$2\" --pane 0",
                         "o.png", "1000000"}),
    [](const auto& info) { return std::string(info.param.pszName); });

// Parameters set on the command line reach the workers: the pane matches the document run in
// process with the same values.
TEST(HeadlessCli, ParametersGiveThePaneTheDocumentGives)
{
    const QString strOut = TempDir() + QStringLiteral("/sobel_t2.png");
    // T2 is given before T1, so the order of the parameters must not matter. Pane 2 is the one
    // that T2 governs, and T1=200 must leave it alone.
    const CRunResult r = RunTavro({QStringLiteral("--run"), QStringLiteral("ID_SEG_SOBEL:T2=255:T1=200"), SamplePicture(),
                                  QStringLiteral("--output"), strOut, QStringLiteral("--pane"), QStringLiteral("2")});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();

    CTavroDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(SamplePicture()));
    // Calls the worker itself with pane 2 and threshold 255 instead of going through the command,
    // so the expected pane does not depend on how parameters are parsed.
    doc.DetectSobel(2, 255);
    CTavroDoc defaults;
    ASSERT_TRUE(defaults.OnOpenDocument(SamplePicture()));
    defaults.OnCmdMsg(ID_SEG_SOBEL);
    const QImage img(strOut);
    ASSERT_EQ(img.size(), QSize(7, 5));
    // Shows that the comparison can tell a used parameter from an ignored one. Inside the sample
    // the Sobel response is 288, above the default threshold 4 × 40 = 160 and below 4 × 255 =
    // 1020, so edges found with the default go missing with T2=255.
    bool bDiffersFromDefault = false;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            EXPECT_EQ(QRgbToColorRef(img.pixel(x, y)), doc.GetPaneBitmap(2)->GetPixel(x, y)) << x << "," << y;
            bDiffersFromDefault |= QRgbToColorRef(img.pixel(x, y)) != defaults.GetPaneBitmap(2)->GetPixel(x, y);
        }
    }
    EXPECT_TRUE(bDiffersFromDefault);
}

// --explain prints the explanation and, last, the colour the pane has there after the commands,
// the colour the document computes in process.
struct ExplainCase {
    const char* pszName;
    const char* pszCommands;
    int x, y, nPane;
    const char* pszShown;  // a text the explanation holds
};

class HeadlessExplain : public ::testing::TestWithParam<ExplainCase> {};

TEST_P(HeadlessExplain, EndsInThePanesColour)
{
    const ExplainCase& c = GetParam();
    const CRunResult r = RunTavro({QStringLiteral("--explain"), QString::fromUtf8(c.pszCommands), SamplePicture(),
                                  QStringLiteral("--at"), QStringLiteral("%1,%2").arg(c.x).arg(c.y),
                                  QStringLiteral("--pane"), QString::number(c.nPane)});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    EXPECT_TRUE(r.strErr.isEmpty()) << r.strErr.toStdString();
    EXPECT_TRUE(r.strOut.contains(QString::fromUtf8(c.pszShown))) << r.strOut.toStdString();

    CTavroDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(SamplePicture()));
    // Repeats the chain in process. ParseCommandCall turns one item into its number and values,
    // and RunCommand takes those values, so T1=3 or m=5 acts here as it does in the program.
    for (const QString& strCmd : QString::fromUtf8(c.pszCommands).split(QLatin1Char(','))) {
        CCommandCall call;
        QString strError;
        ASSERT_TRUE(ParseCommandCall(strCmd, call, strError));
        doc.RunCommand(*FindCommandDesc(call.nID), call.values);
    }
    const COLORREF color = doc.GetPaneBitmap(c.nPane)->GetPixel(c.x, c.y);
    const QStringList lines = r.strOut.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last(), QStringLiteral("result: %1 %2 %3").arg(GetRValue(color)).arg(GetGValue(color)).arg(GetBValue(color)));
}

// The shown texts prove that parameters arrive: T1=3 turns up as T=3 in pane 1, m=5 as a window 3
// wide and 5 high. Gray at (6, 4) reads R = 216, which is 6 × 36.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessExplain,
    ::testing::Values(ExplainCase{"ID_SEG_SOBEL", "ID_SEG_SOBEL:T1=3", 3, 2, 1, "T=3"},
                      ExplainCase{"ID_SHARPEN_LAP8W", "ID_SHARPEN_LAP8W", 1, 1, 3, "s = 0 +"},
                      ExplainCase{"ID_SMOOTH_MEDIAN_RECT", "ID_SMOOTH_MEDIAN_RECT:m=5", 2, 2, 1, "3×5"},
                      ExplainCase{"ID_OTHER_PSEUDOCOLOR", "ID_OTHER_GRAY,ID_OTHER_PSEUDOCOLOR", 6, 4, 2, "L = "},
                      ExplainCase{"ID_OTHER_GRAY", "ID_OTHER_GRAY", 6, 4, 0, "R = 216"},
                      ExplainCase{"ID_HIST_COMPRESS", "ID_HIST_COMPRESS", 4, 4, 3, "柱高"},
                      ExplainCase{"ID_SEG_REGIONGROW", "ID_SEG_REGIONGROW", 5, 3, 2, "种子"},
                      ExplainCase{"ID_SEG_LINES", "ID_SEG_LINES", 2, 4, 2, "累加器"}),
    [](const auto& info) { return std::string(info.param.pszName); });

// Every kind the program opens goes through --run as a BMP does: a lossless picture of the
// sample's pixels gives the very file the BMP gives, whatever the input is called.
struct CInputKindCase {
    const char* pszName;
    QByteArray (*make)(const QImage& img);
};
void PrintTo(const CInputKindCase& c, std::ostream* os) { *os << c.pszName; }

// The pixels of SamplePicture as a QImage, without alpha. Both must hold the same formula, as the
// test compares output files made from the two.
QImage SampleImage()
{
    QImage img(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            img.setPixel(x, y, ColorRefToQRgb(RGB(x * 36, y * 60, 255 - x * 36)));
    return img;
}

// Plain PPM lists its samples row by row, red, green and blue for every pixel, so y is the outer
// loop. 255 is the largest sample value, and 7 x 5 pixels give 105 samples.
QByteArray PpmOf(const QImage& img)
{
    std::vector<int> samples;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            samples.insert(samples.end(), {qRed(img.pixel(x, y)), qGreen(img.pixel(x, y)), qBlue(img.pixel(x, y))});
    return MakePnm(3, img.width(), img.height(), 255, samples);
}

class HeadlessInputKind : public ::testing::TestWithParam<CInputKindCase> {};

TEST_P(HeadlessInputKind, GivesWhatTheBmpGives)
{
    // The reference is made again for every kind, under the same name, so a case can run alone.
    const QString strOutBmp = TempDir() + QStringLiteral("/kind_from_bmp.bmp");
    const CRunResult fromBmp = RunTavro({QStringLiteral("--run"), QStringLiteral("ID_SEG_SOBEL"), SamplePicture(),
                                        QStringLiteral("--output"), strOutBmp, QStringLiteral("--pane"), QStringLiteral("1")});
    ASSERT_EQ(fromBmp.nExit, 0) << fromBmp.strErr.toStdString();

    // Named .bmp on purpose: the content decides.
    const QByteArray bytes = GetParam().make(SampleImage());
    const QString strIn = WriteTempFile(QStringLiteral("kind_%1.bmp").arg(QLatin1String(GetParam().pszName)), bytes);
    const QString strOut = TempDir() + QStringLiteral("/kind_%1_out.bmp").arg(QLatin1String(GetParam().pszName));
    const CRunResult r = RunTavro({QStringLiteral("--run"), QStringLiteral("ID_SEG_SOBEL"), strIn,
                                  QStringLiteral("--output"), strOut, QStringLiteral("--pane"), QStringLiteral("1")});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    // Equal hashes mean equal files, header included, so the output may carry no trace of what
    // kind the input was.
    EXPECT_EQ(FileHash(strOut), FileHash(strOutBmp));
    QFile in(strIn);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), bytes) << "the input was written";
}

// Lossless encodings are required: a JPEG could change the pixel values and with them the Sobel
// pane. For WebP, Qt encodes without loss at quality 100, hence the 100 handed to QtEncoded.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HeadlessInputKind,
    ::testing::Values(CInputKindCase{"png", [](const QImage& i) { return QtEncoded(i, "png"); }},
                      CInputKindCase{"tiff", [](const QImage& i) { return QtEncoded(i, "tiff"); }},
                      CInputKindCase{"webp_lossless", [](const QImage& i) { return QtEncoded(i, "webp", 100); }},
                      CInputKindCase{"ppm_plain", PpmOf}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST(HeadlessCli, CutShortPictureExitsOneAndNamesTheFile)
{
    const QByteArray png = QtEncoded(SampleImage(), "png");
    // The end chunk of a PNG is 12 bytes long (length, type and checksum, four each), so cutting
    // 16 also takes the last four bytes of the chunk before it. Size and header can still be read;
    // the run must fail all the same instead of saving what was decoded.
    const QString strIn = WriteTempFile(QStringLiteral("cli_cut.png"), png.left(png.size() - 16));
    const QString strOut = TempDir() + QStringLiteral("/cli_cut_out.png");
    const CRunResult r = RunTavro({QStringLiteral("--run"), QStringLiteral("ID_SEG_SOBEL"), strIn,
                                  QStringLiteral("--output"), strOut});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_TRUE(r.strErr.contains(QStringLiteral("无法读取图像文件 ") + strIn)) << r.strErr.toStdString();
    EXPECT_FALSE(QFileInfo::exists(strOut));
}

// --lang en gives the explanation in English, the command named as its English menu names it.
TEST(HeadlessCli, ExplainsInTheLanguageAsked)
{
    // No parameter is given, so pane 2 uses T2's default 40, and the English text has to show 4 ×
    // 40 = 160.
    const CRunResult r = RunTavro({QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--explain"),
                                   QStringLiteral("ID_SEG_SOBEL"), SamplePicture(), QStringLiteral("--at"),
                                   QStringLiteral("3,2"), QStringLiteral("--pane"), QStringLiteral("2")});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    EXPECT_TRUE(r.strOut.startsWith(QStringLiteral("Sobel Edges · Sobel edges T=40"))) << r.strOut.toStdString();
    EXPECT_TRUE(r.strOut.contains(QStringLiteral("threshold = 4 × T = 4 × 40 = 160"))) << r.strOut.toStdString();
}

// --stats: the numbers of every pane shown, against values worked out by hand on six pixels.
TEST(HeadlessCli, StatsPrintsEachPanesNumbersAndHistogram)
{
    BmpFileLayout layout;
    layout.nWidth = 3;
    layout.nHeight = 2;
    // Grey levels 0 10 255 / 10 20 255 (the red component; green and blue do not count).
    layout.pixel = [](int x, int y) {
        // Indexed row first. The six red levels sum to 550 and their squares to 130650; the
        // deviation is the root of 130650 / 6 − (550 / 6)², about 115.64, divided by all six
        // pixels and not by five. Green and blue are set to other values, so a grey level mixed
        // from the three components would give other numbers.
        static const int s_anLevel[2][3] = {{0, 10, 255}, {10, 20, 255}};
        return RGB(s_anLevel[y][x], 90, 30 * x);
    };
    const QString strPicture = WriteTempFile(QStringLiteral("cli_stats.bmp"), MakeBmp(layout));
    // T equals one of the levels: 20 is kept in the light part and in the dark part, so both
    // comparisons include the threshold.
    const CRunResult r = RunTavro({QStringLiteral("--stats"), QStringLiteral("ID_SEG_THRESHOLD:T=20"), strPicture});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    const QStringList lines = r.strOut.split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("窗格\t标题\t最小\t最大\t均值\t标准差\t灰度级数\tPSNR (dB)"));
    // Mean 550 / 6; deviation from the squares about it; four distinct levels.
    EXPECT_EQ(lines[1], QStringLiteral("0\t原图\t0\t255\t91.67\t115.64\t4\t-"));
    // The light part keeps 20, 255, 255 and blacks the two 10s: MSE 200 / 6, 10 log10(65025 / MSE);
    // pane 1 is not shown by this command.
    EXPECT_TRUE(lines.contains(QStringLiteral("2\t浅色部分 T=20\t0\t255\t88.33\t118.06\t3\t32.90")))
        << r.strOut.toStdString();
    // The dark part keeps 0, 10, 10, 20 and blacks both 255s: MSE 2 x 65025 / 6.
    EXPECT_TRUE(lines.contains(QStringLiteral("3\t深色部分 T=20\t0\t20\t6.67\t7.45\t3\t4.77")))
        << r.strOut.toStdString();
    // Pane 0's histogram: level 10 holds two of six pixels, half of them are at 10 or below.
    const qsizetype nHeading = lines.indexOf(QStringLiteral("窗格 0 的直方图（灰度级取红色分量）"));
    ASSERT_GE(nHeading, 0) << r.strOut.toStdString();
    EXPECT_EQ(lines[nHeading + 1], QStringLiteral("灰度级\t像素数\t累计 %"));
    EXPECT_EQ(lines[nHeading + 2], QStringLiteral("0\t1\t16.67"));
    // The table has a row for every level, also for those no pixel has, so level L stands at
    // nHeading + 2 + L. Up to level 10 there are 1 + 2 = 3 of 6 pixels, which is 50 %.
    EXPECT_EQ(lines[nHeading + 2 + 10], QStringLiteral("10\t2\t50.00"));
    EXPECT_EQ(lines[nHeading + 2 + 255], QStringLiteral("255\t2\t100.00"));
}

// A pixel the command does not write is explained too: why not, and the colour it keeps.
TEST(HeadlessCli, ExplainsAPixelTheCommandDoesNotWrite)
{
    // Column 0 lies on the border: the centre of a 3 x 3 window inside a 7 x 5 picture reaches
    // columns 1 to 5 and rows 1 to 3.
    const CRunResult r = RunTavro({QStringLiteral("--explain"), QStringLiteral("ID_SEG_SOBEL"), SamplePicture(),
                                   QStringLiteral("--at"), QStringLiteral("0,2"), QStringLiteral("--pane"),
                                   QStringLiteral("2")});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    const QStringList lines = r.strOut.trimmed().split(QLatin1Char('\n'));
    // Four lines: the command, the pane with the pixel, the reason and the result. trimmed()
    // removes the final newline, which would count as a fifth.
    ASSERT_EQ(lines.size(), 4) << r.strOut.toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("窗格 2 (0, 2)"));
    EXPECT_EQ(lines[2], QStringLiteral("3×3 窗口的锚点到不了这里：此像素不被写入，保留此前的内容"));
    // Result panes start black, and Sobel leaves the border as it found it.
    EXPECT_EQ(lines[3], QStringLiteral("result: 0 0 0"));
}

// In a chain, the command explained is the last that wrote the pixel, not the last that wrote
// its pane: Sobel leaves the right-hand column that Roberts wrote.
TEST(HeadlessCli, ExplainsTheLastCommandOfAChainThatWroteThePixel)
{
    const QString strOut = TempDir() + QStringLiteral("/chain_pane1.bmp");
    const CRunResult run = RunTavro({QStringLiteral("--run"), QStringLiteral("ID_SEG_ROBERTS,ID_SEG_SOBEL"),
                                     SamplePicture(), QStringLiteral("--output"), strOut, QStringLiteral("--pane"),
                                     QStringLiteral("1")});
    ASSERT_EQ(run.nExit, 0) << run.strErr.toStdString();
    const QImage pane(strOut);
    ASSERT_EQ(pane.width(), 7);
    for (const char* pszAt : {"6,2", "3,2"}) {
        const CRunResult r = RunTavro({QStringLiteral("--explain"), QStringLiteral("ID_SEG_ROBERTS,ID_SEG_SOBEL"),
                                       SamplePicture(), QStringLiteral("--at"), QString::fromLatin1(pszAt),
                                       QStringLiteral("--pane"), QStringLiteral("1")});
        ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
        const QStringList lines = r.strOut.trimmed().split(QLatin1Char('\n'));
        // (6, 2) is in the last column and must be put down to Roberts, the first command; (3, 2)
        // lies inside and belongs to Sobel, the second.
        const bool bBorder = QLatin1String(pszAt) == QLatin1String("6,2");
        // Roberts' 2 x 2 window reaches the right-hand column, Sobel's 3 x 3 one does not.
        EXPECT_TRUE(lines.first().startsWith(bBorder ? QStringLiteral("Roberts") : QStringLiteral("Sobel")))
            << r.strOut.toStdString();
        // The line before the result says which of the chain's commands is meant. value() gives an
        // empty string for an index out of range, where operator[] would not allow it.
        EXPECT_EQ(lines.value(lines.size() - 2),
                  bBorder ? QStringLiteral("这是 2 条命令中的第 1 条：最后写入这个像素的命令")
                          : QStringLiteral("这是 2 条命令中的第 2 条：最后写入这个像素的命令"));
        // Takes the column from the first character, and the row is fixed at 2: a new point needs
        // a column of one digit and row 2.
        const int x = pszAt[0] - '0';
        const QRgb rgb = pane.pixel(x, 2);
        EXPECT_EQ(lines.last(), QStringLiteral("result: %1 %2 %3").arg(qRed(rgb)).arg(qGreen(rgb)).arg(qBlue(rgb)));
    }
}

// One pixel of each kind of explanation, in both languages: the line that shows how it reads.
// The pictures: the 7 x 5 colour sample (red 0, 36, 72, ... across), a flat 10 and one column.
struct ExplainLineCase {
    const char* pszName;
    const char* pszPicture;  // "sample", "flat10" or "column"
    const char* pszCommands;
    int x, y, nPane;
    // One complete line of the output, not a part of it: the test splits the text into lines and
    // looks for an equal one.
    const char* pszChinese;
    const char* pszEnglish;
};

class HeadlessExplainLine : public ::testing::TestWithParam<ExplainLineCase> {};

// sample is the shared picture, flat10 a grey 3 x 3 one, and every other name gives the column of
// 1 x 6 with levels 0, 40 and so on to 200. A new picture name therefore needs its own branch, or
// its cases run on the column.
QString ExplainLinePicture(const char* pszPicture)
{
    BmpFileLayout layout;
    if (qstrcmp(pszPicture, "sample") == 0)
        return SamplePicture();
    if (qstrcmp(pszPicture, "flat10") == 0) {
        layout.nWidth = 3;
        layout.nHeight = 3;
        layout.pixel = [](int, int) { return RGB(10, 10, 10); };
    } else {
        layout.nWidth = 1;
        layout.nHeight = 6;
        layout.pixel = [](int, int y) { return RGB(40 * y, 40 * y, 40 * y); };
    }
    return WriteTempFile(QStringLiteral("explain_%1.bmp").arg(QLatin1String(pszPicture)), MakeBmp(layout));
}

TEST_P(HeadlessExplainLine, ReadsAsWrittenInEitherLanguage)
{
    const ExplainLineCase& c = GetParam();
    const QString strPicture = ExplainLinePicture(c.pszPicture);
    for (const char* pszLang : {"zh", "en"}) {
        const CRunResult r = RunTavro({QStringLiteral("--lang"), QLatin1String(pszLang), QStringLiteral("--explain"),
                                       QString::fromUtf8(c.pszCommands), strPicture, QStringLiteral("--at"),
                                       QStringLiteral("%1,%2").arg(c.x).arg(c.y), QStringLiteral("--pane"),
                                       QString::number(c.nPane)});
        ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
        const QString strLine = QString::fromUtf8(qstrcmp(pszLang, "zh") == 0 ? c.pszChinese : c.pszEnglish);
        EXPECT_TRUE(r.strOut.split(QLatin1Char('\n')).contains(strLine))
            << pszLang << ": " << strLine.toStdString() << "\nin\n" << r.strOut.toStdString();
    }
}

// The levels are the sample's red: column 2 holds 72, column 4 holds 144. The Sobel response at
// (3, 2) is (1 + 2 + 1) × (144 − 72) = 288, and the Laplacian's left neighbour adds 72 × −0.2 =
// −14.4. For the line chart, H / (7 + H − W) is 5 / (7 + 5 − 7) = 1; atan(1), turned into degrees
// with 3.14, gives 45.0228, and × 6 / 90 gives 3.0015, cut to 3. The flat picture's weighted sum
// falls just short of 10 in floating point, so the cut gives 9.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HeadlessExplainLine,
    ::testing::Values(
        // A negative term is taken away, written with a true minus sign.
        ExplainLineCase{"template_term", "sample", "ID_SHARPEN_LAP4", 3, 2, 1,
                        "(2, 2)  72 × −0.2 = −14.4    s = 0 − 14.4 = −14.4",
                        "(2, 2)  72 × −0.2 = −14.4    s = 0 − 14.4 = −14.4"},
        ExplainLineCase{"colour_reading", "sample", "ID_SHARPEN_LAP4", 3, 2, 1,
                        "彩色图像的灰度级取红色分量：原图 (3, 2) 是 RGB(108, 120, 147)，灰度 108",
                        "a colour picture's grey level is its red component: source (3, 2) is RGB(108, 120, 147), grey level 108"},
        ExplainLineCase{"window_size", "sample", "ID_SMOOTH_MEDIAN_RECT:m=5", 2, 2, 1,
                        "原图 (1, 0) 起 3×5（宽×高）的灰度（[ ] 为锚点，· 为不计入的格）：",
                        "levels of the 3×5 (width × height) source window from (1, 0) ([ ] the anchor, · a cell left out):"},
        ExplainLineCase{"median_window", "sample", "ID_SMOOTH_MEDIAN_RECT:m=5", 2, 2, 1,
                        "矩形窗 3×5 的 15 个值，按窗口顺序（列从左到右，每列从上到下）：36, 36, 36, 36, 36, 72, 72, 72, "
                        "72, 72, 108, 108, 108, 108, 108",
                        "the 15 values of the 3×5 rectangle, in window order (columns left to right, each from the "
                        "top): 36, 36, 36, 36, 36, 72, 72, 72, 72, 72, 108, 108, 108, 108, 108"},
        ExplainLineCase{"edge_masks", "sample", "ID_SEG_SOBEL", 3, 2, 1,
                        "模板 A 的响应 s1 = 72×(−1) + 72×(−2) + 72×(−1) + 144×(1) + 144×(2) + 144×(1) = 288",
                        "response of mask A s1 = 72×(−1) + 72×(−2) + 72×(−1) + 144×(1) + 144×(2) + 144×(1) = 288"},
        ExplainLineCase{"region_rule", "sample", "ID_SEG_REGIONGROW", 3, 2, 1,
                        "由相邻的 (3, 1) 引入区域：|108 − 108| = 0 ≤ T = 20",
                        "admitted to the region from its neighbour (3, 1): |108 − 108| = 0 ≤ T = 20"},
        // The chart's angle and the value cut to an accumulator, column 4 of 7 x 5: atan(5 / 3) with
        // pi as 3.14 is 45.0228...°, times 6 / 90 is 3.0015...
        ExplainLineCase{"lines_chart_angle", "sample", "ID_SEG_LINES", 4, 2, 2,
                        "角度 θ = atan(H / (7 + H − W)) = 45.022824653°（π 取 3.14）",
                        "angle θ = atan(H / (7 + H − W)) = 45.022824653° (π taken as 3.14)"},
        ExplainLineCase{"lines_chart_entry", "sample", "ID_SEG_LINES", 4, 2, 2,
                        "0° 到 90° 分布在各列上：θ × (W − 1) / 90 = 3.001521644，取整：第 3 个累加器",
                        "0° to 90° spread over the columns: θ × (W − 1) / 90 = 3.001521644, truncated: accumulator 3"},
        // The fan: the line to (6, 3) reads red 0, 36, 72, 108 (dark at T = 125), 144, 180, 216.
        ExplainLineCase{"lines_fan_level", "sample", "ID_SEG_LINES", 4, 2, 3,
                        "灰度 = 255 − 255 × 4 / 5（最高的柱）= 51",
                        "level = 255 − 255 × 4 / 5 (the highest bar) = 51"},
        ExplainLineCase{"exact_cut", "flat10", "ID_SMOOTH_WEIGHTED", 1, 1, 1,
                        "向零截断为整数：10（精确值 9.999999999999998：截断看的是没有写出的位） → 9",
                        "truncated toward zero: 10 (exactly 9.999999999999998: the cut depends on the digits not "
                        "shown) → 9"},
        ExplainLineCase{"one_column_chart", "column", "ID_HIST_SHOW", 0, 5, 2,
                        "图只有 1 列：255 × x / (W − 1) 没有定义，这一列由本程序约定表示灰度 0",
                        "the picture is 1 column wide: 255 × x / (W − 1) is undefined, and this program chooses level "
                        "0 for the column"}),
    [](const auto& info) { return std::string(info.param.pszName); });

// The process ends without tearing the application down once the run is over: what it wrote
// must be whole by then, in the file (renamed into place, no temporary left beside it) and on
// a pipe, with the run's exit status.
TEST(HeadlessEnd, TheFileAndThePipeHoldTheWholePictureAndTheStatusIsTheRuns)
{
    // A directory of its own, so the listing below sees this run's files alone; it is removed when
    // the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString strOut = dir.filePath(QStringLiteral("out.bmp"));
    const QStringList run{QStringLiteral("--run"), QStringLiteral("ID_SEG_SOBEL"), SamplePicture(),
                          QStringLiteral("--pane"), QStringLiteral("2")};

    QProcess toFile;
    toFile.start(QStringLiteral(TAVRO_EXE), run + QStringList{QStringLiteral("--output"), strOut});
    ASSERT_TRUE(toFile.waitForFinished(60000));
    EXPECT_EQ(toFile.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(toFile.exitCode(), 0);
    // QDir::Hidden shows a temporary file with a leading dot as well; the list must hold out.bmp
    // and nothing else.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.bmp")});

    QProcess toPipe;
    // A dash sends the picture to standard output. There is no file ending to tell the format
    // from, so --format names it.
    toPipe.start(QStringLiteral(TAVRO_EXE), run + QStringList{QStringLiteral("--output"), QStringLiteral("-"),
                                                              QStringLiteral("--format"), QStringLiteral("bmp")});
    // While waiting, QProcess collects the output in its buffer, so the program does not block on
    // a full pipe, and the bytes can be read after the end.
    ASSERT_TRUE(toPipe.waitForFinished(60000));
    EXPECT_EQ(toPipe.exitCode(), 0);
    QFile file(strOut);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray fileBytes = file.readAll();
    // Decoding the file shows that it is a BMP of the right size; the pipe then needs no check of
    // its own beyond equal bytes.
    const QImage img = QImage::fromData(fileBytes, "BMP");
    ASSERT_EQ(img.size(), QSize(7, 5));
    EXPECT_EQ(toPipe.readAllStandardOutput(), fileBytes);

    // A failed run keeps its status and its one line of reason.
    QProcess refused;
    // The directory no/such does not exist in the new temporary directory, so the save fails
    // though the command and the picture are good.
    refused.start(QStringLiteral(TAVRO_EXE), run + QStringList{QStringLiteral("--output"),
                                                               dir.filePath(QStringLiteral("no/such/dir.bmp"))});
    ASSERT_TRUE(refused.waitForFinished(60000));
    EXPECT_EQ(refused.exitCode(), 1);
    EXPECT_TRUE(refused.readAllStandardError().startsWith("tavro: "));
}
