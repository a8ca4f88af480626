// The command line in pipes and in GNU's forms, run as scripts run it: pictures on standard
// input and results on standard output, the same bytes as through files; and every failure in
// the program's one voice, with nothing of the libraries' own on standard error.
#include "tests/support/picture_files.h"
#include "tests/support/test_doc.h"
#include "tests/ui/run_program.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

namespace {
// The factors keep each channel within a byte: x * 28 reaches 224 at x = 8, y * 40 reaches 200 at
// y = 5, and 200 - x * 20 falls no lower than 40. PictureBmp repeats the formula, so the two must
// change together for INPNG to stay the same picture as IN.
QImage Picture()
{
    QImage img(9, 6, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(x * 28, y * 40, 200 - x * 20));
    return img;
}

QByteArray PictureBmp()
{
    BmpFileLayout layout;
    layout.nWidth = 9;
    layout.nHeight = 6;
    layout.pixel = [](int x, int y) { return RGB(x * 28, y * 40, 200 - x * 20); };
    return MakeBmp(layout);
}

QByteArray PicturePng()
{
    return QtEncoded(Picture(), "png");
}

// A PNG that ends in the middle of its pixels: libpng itself complains of it.
QByteArray CutPng()
{
    QImage img(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            img.setPixel(x, y, qRgb((x * 37 + y * 11) & 0xff, (x * y) & 0xff, (x ^ y) * 4));
    const QByteArray png = QtEncoded(img, "png");
    // Multiplying before dividing keeps the integer arithmetic right: of 1000 bytes, 600 stay. The
    // cut leaves the signature and header whole, so the data is still recognised as a PNG and
    // fails only while it is being read.
    return png.left(png.size() * 3 / 5);
}

// A 1 x 1 TIFF of one 32-bit floating-point sample, which libtiff's RGBA reader refuses.
QByteArray FloatTiff()
{
    // The length is given because the header holds a zero byte, at which a plain C string would
    // end. "II" announces little-endian numbers, so put16 and put32 append the low part first: 339
    // becomes 0x53, 0x01.
    QByteArray tiff("II*\0", 4);
    const auto put16 = [&tiff](int n) { tiff.append(char(n & 0xff)).append(char(n >> 8)); };
    const auto put32 = [&tiff, &put16](quint32 n) { put16(int(n & 0xffff)); put16(int(n >> 16)); };
    // The directory of tags starts at byte 8, directly behind this header of 4 + 4 bytes.
    put32(8);
    struct CEntry { int nTag, nType; quint32 nValue; };
    // Tags stand in ascending order, as TIFF requires. The strip offset (273) is the size of all
    // that precedes the sample: 8 for the header, 2 for the entry count, 10 * 12 for the entries
    // and 4 for the closing offset, 134 in all. Adding or removing an entry moves it by 12. Sample
    // format 3 (339) with 32 bits (258) makes the sample floating-point.
    const CEntry entries[] = {{256, 3, 1},  {257, 3, 1}, {258, 3, 32}, {259, 3, 1},   {262, 3, 1},
                              {273, 4, 134}, {277, 3, 1}, {278, 3, 1},  {279, 4, 4}, {339, 3, 3}};
    put16(int(std::size(entries)));
    for (const CEntry& e : entries) {
        put16(e.nTag);
        put16(e.nType);
        put32(1);
        // A 16-bit value (type 3) sits in the first half of the four-byte value field and zeros
        // fill the rest, so an entry takes 12 bytes whichever its type.
        if (e.nType == 3) {
            put16(int(e.nValue));
            put16(0);
        } else {
            put32(e.nValue);
        }
    }
    // A next-directory offset of zero ends the chain: the file has one picture.
    put32(0);
    const float fSample = 0.5f;
    tiff.append(reinterpret_cast<const char*>(&fSample), sizeof fSample);
    return tiff;
}

// What one run of the program left behind. Standard output stays raw bytes, since it may be a PNG
// or BMP; standard error is decoded from UTF-8 to be compared with messages that are partly
// Chinese.
struct CPipeRun {
    int nExit = -1;
    QByteArray out;
    QString strErr;
};

// Starts the program, feeds it the whole input, waits for its end and collects both output
// streams. The checks inside are EXPECT, as ASSERT cannot be used in a function that returns a
// value; after a failed start the caller still gets a result, and its own checks go on.
CPipeRun RunWithInput(const QStringList& args, const QByteArray& input, const QProcessEnvironment& env = {})
{
    QProcess proc;
    // With no environment given the program inherits the test's own, and with it any language
    // setting found there.
    if (!env.isEmpty())
        proc.setProcessEnvironment(env);
    proc.start(QStringLiteral(TAVRO_EXE), args);
    EXPECT_TRUE(proc.waitForStarted());
    proc.write(input);
    // Ends standard input once the bytes are written. Without this a program that reads to the end
    // would wait until the timeout; with empty input it meets the end at once.
    proc.closeWriteChannel();
    // Waiting also moves the data through the pipes, so a large picture going in or out does not
    // block either side. The limit is one minute.
    EXPECT_TRUE(proc.waitForFinished(60000));
    // An exit code means something only after a normal exit, so a crash is reported here in its
    // own right.
    EXPECT_EQ(proc.exitStatus(), QProcess::NormalExit);
    return {proc.exitCode(), proc.readAllStandardOutput(), QString::fromUtf8(proc.readAllStandardError())};
}

// A file that cannot be opened gives the same empty array as an empty file. PipeCli relies on this
// to find out which OUT file was written.
QByteArray FileBytes(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a case puts on standard input. The files of FreshPlaces are there whatever is chosen here;
// None gives an input that ends at once.
enum class EInput { None, Bmp, Png, CutPng, FloatTiff, Text };

QByteArray InputBytes(EInput input)
{
    switch (input) {
    case EInput::None:
        return {};
    case EInput::Bmp:
        return PictureBmp();
    case EInput::Png:
        return PicturePng();
    case EInput::CutPng:
        return CutPng();
    case EInput::FloatTiff:
        return FloatTiff();
    case EInput::Text:
        return "not a picture at all\n";
    }
    return {};
}

// Placeholders in a case's arguments: IN (the BMP), INPNG (the same picture as PNG), CUT, TIFF
// and TEXT (the files of those inputs), OUT.png / OUT.bmp (what the run writes), REF.png /
// REF.bmp (what the reference run writes), DIR (a folder).
struct CPlaces {
    QString strDir;
    // Replaces a placeholder that is a whole argument or all that follows an equals sign:
    // "--output=OUT.png" keeps "--output=" and gets the full path. Longer words that merely
    // contain one, such as "DIR/r.html", pass unchanged, and since no partial match counts, INPNG
    // is not taken for IN.
    QStringList Apply(QStringList args) const
    {
        const QStringList names{QStringLiteral("INPNG"), QStringLiteral("IN"),   QStringLiteral("CUT"),
                                QStringLiteral("TIFF"),  QStringLiteral("TEXT"), QStringLiteral("OUT.png"),
                                QStringLiteral("OUT.bmp"), QStringLiteral("REF.png"), QStringLiteral("REF.bmp"),
                                QStringLiteral("DIR")};
        for (QString& arg : args)
            for (const QString& strName : names)
                if (arg == strName || arg.endsWith(QLatin1Char('=') + strName))
                    arg.replace(arg.size() - strName.size(), strName.size(), Path(strName));
        return args;
    }
    // Names without an entry in the table keep their own spelling inside the folder, which covers
    // the OUT and REF files and also names such as absent.bmp from FailureCase.
    QString Path(const QString& strName) const
    {
        static const QHash<QString, QString> kFiles{{QStringLiteral("INPNG"), QStringLiteral("in.png")},
                                                    {QStringLiteral("IN"), QStringLiteral("in.bmp")},
                                                    {QStringLiteral("CUT"), QStringLiteral("cut.png")},
                                                    {QStringLiteral("TIFF"), QStringLiteral("float.tif")},
                                                    {QStringLiteral("TEXT"), QStringLiteral("text.bmp")},
                                                    {QStringLiteral("DIR"), QStringLiteral("dir")}};
        return strDir + QLatin1Char('/') + kFiles.value(strName, strName);
    }
};

// Gives a case its own folder, emptied first so that a result left by an earlier run cannot pass
// for a new one. Both parameterised suites use the same prefix, so case names must differ across
// the two. DIR is only a name here: its folder is not created.
CPlaces FreshPlaces(const char* pszName)
{
    CPlaces places{TempDir() + QStringLiteral("/pipes_") + QString::fromUtf8(pszName)};
    QDir(places.strDir).removeRecursively();
    QDir().mkpath(places.strDir);
    // The file closes when the lambda returns, so its bytes are on disk before the program is
    // started.
    const auto write = [&places](const char* pszPlace, const QByteArray& bytes) {
        QFile file(places.Path(QString::fromUtf8(pszPlace)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("IN", PictureBmp());
    write("INPNG", PicturePng());
    write("CUT", CutPng());
    write("TIFF", FloatTiff());
    write("TEXT", "not a picture at all\n");
    return places;
}

// One command line and all that is expected of it. Cases that succeed carry a reference; those
// that fail leave it empty and name their message instead.
struct PipeCase {
    const char* pszName;
    QStringList args;
    EInput input;
    int nExit;
    // Run through files, the reference for what the case must print or write: its standard
    // output, or the REF file it writes, is compared with the case's standard output, or with
    // the OUT file the case writes. Empty: the case prints nothing on standard output.
    QStringList reference;
    const char* pszErr;  // all of standard error (places filled in); "" for nothing
};

class PipeCli : public ::testing::TestWithParam<PipeCase> {};

// Checks exit code and standard error for every case, then runs the reference in the same folder
// and compares bytes. The result comes from standard output or the OUT file, the expectation from
// the reference's standard output or the REF file, so the four combinations share one path.
TEST_P(PipeCli, PrintsOrWritesWhatTheFileRunGives)
{
    const PipeCase& c = GetParam();
    const CPlaces places = FreshPlaces(c.pszName);
    const CPipeRun run = RunWithInput(places.Apply(c.args), InputBytes(c.input));
    EXPECT_EQ(run.nExit, c.nExit) << run.strErr.toStdString();

    QString strErr = QString::fromUtf8(c.pszErr);
    // The replacement is case-sensitive, so the lower-case names that Path adds, such as in.bmp,
    // are not taken for placeholders in a later round.
    for (const char* pszPlace : {"CUT", "TIFF", "TEXT", "IN"})
        strErr.replace(QString::fromUtf8(pszPlace), places.Path(QString::fromUtf8(pszPlace)));
    EXPECT_EQ(run.strErr, strErr);

    // Looks at the arguments before places are filled in. Of the equals forms only
    // --output=OUT.png is known here; a case using another one needs it added, or its file would
    // go uncompared.
    const bool bWritesOut = c.args.contains(QStringLiteral("OUT.png")) || c.args.contains(QStringLiteral("OUT.bmp")) ||
                            c.args.contains(QStringLiteral("--output=OUT.png"));
    if (c.reference.isEmpty()) {
        EXPECT_TRUE(run.out.isEmpty()) << run.out.size() << " bytes on standard output";
        return;
    }
    const CPipeRun ref = RunWithInput(places.Apply(c.reference), {});
    ASSERT_EQ(ref.nExit, 0) << ref.strErr.toStdString();
    const bool bRefWrites = c.reference.contains(QStringLiteral("REF.png")) || c.reference.contains(QStringLiteral("REF.bmp"));
    const QByteArray expected =
        bRefWrites ? FileBytes(places.Path(c.reference.contains(QStringLiteral("REF.png")) ? QStringLiteral("REF.png")
                                                                                          : QStringLiteral("REF.bmp")))
                   : ref.out;
    // Two missing results would be equal as empty arrays, so the reference must have produced
    // something before the comparison counts.
    ASSERT_FALSE(expected.isEmpty());
    if (bWritesOut) {
        EXPECT_TRUE(run.out.isEmpty());
        // A case writes one OUT file and the folder started empty, so an absent or empty OUT.png
        // points to OUT.bmp.
        const QString strOut = places.Path(FileBytes(places.Path(QStringLiteral("OUT.png"))).isEmpty()
                                               ? QStringLiteral("OUT.bmp")
                                               : QStringLiteral("OUT.png"));
        EXPECT_TRUE(FileBytes(strOut) == expected) << "the file written differs";
    } else {
        EXPECT_TRUE(run.out == expected) << run.out.size() << " bytes, " << expected.size() << " expected";
    }
}

// The first "-" is standard input, the second standard output. A stream has no file extension to
// tell the format from, hence --format. Being a bare list, it can follow other arguments, as in
// {"--lang=en", SOBEL_TO_STDOUT}.
#define SOBEL_TO_STDOUT "--run", "ID_SEG_SOBEL", "-", "--output", "-", "--format", "png"

// The references spell commands differently on purpose, which also proves the spellings equal:
// "threshold" is compared with 32790, "median-rect" with ID_SMOOTH_MEDIAN_RECT. Exit code 2 goes
// with a refused command line, whose message points to --help, and 1 with a picture that cannot be
// read. Names become test names, so they take only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, PipeCli,
    ::testing::Values(
        PipeCase{"bmp_in_grid_png_out", {SOBEL_TO_STDOUT}, EInput::Bmp, 0,
                 {"--run", "ID_SEG_SOBEL", "IN", "--output", "REF.png"}, ""},
        PipeCase{"png_in_pane_bmp_out_in_equals_forms",
                 {"--run=ID_SEG_THRESHOLD", "-", "--output=-", "--format=bmp", "--pane=2"}, EInput::Png, 0,
                 {"--run", "ID_SEG_THRESHOLD", "INPNG", "--output", "REF.bmp", "--pane", "2"}, ""},
        PipeCase{"file_in_stdout_out", {"--run", "ID_OTHER_GRAY,32790", "IN", "--output", "-", "--format", "bmp"},
                 EInput::None, 0, {"--run", "ID_OTHER_GRAY,32790", "IN", "--output", "REF.bmp"}, ""},
        PipeCase{"stdin_in_file_out", {"--run", "ID_SEG_SOBEL:T1=25", "-", "--output", "OUT.png"}, EInput::Bmp, 0,
                 {"--run", "ID_SEG_SOBEL:T1=25", "IN", "--output", "REF.png"}, ""},
        PipeCase{"equals_forms_to_a_file", {"--run=ID_SEG_SOBEL:T1=25", "IN", "--output=OUT.png"}, EInput::None, 0,
                 {"--run", "ID_SEG_SOBEL:T1=25", "IN", "--output", "REF.png"}, ""},
        PipeCase{"short_names_in_equals_forms", {"--run=median-rect,sobel:T1=25", "IN", "--output=OUT.png"}, EInput::None,
                 0, {"--run", "ID_SMOOTH_MEDIAN_RECT,ID_SEG_SOBEL:T1=25", "IN", "--output", "REF.png"}, ""},
        PipeCase{"short_name_piped", {"--run", "threshold", "-", "--output", "-", "--format", "bmp", "--pane", "2"},
                 EInput::Bmp, 0, {"--run", "32790", "IN", "--output", "REF.bmp", "--pane", "2"}, ""},
        PipeCase{"explain_from_stdin", {"--explain", "ID_SEG_SOBEL", "-", "--at", "3,2", "--pane", "1"}, EInput::Bmp, 0,
                 {"--explain", "ID_SEG_SOBEL", "IN", "--at", "3,2", "--pane", "1"}, ""},
        PipeCase{"stdout_without_format", {"--run", "ID_SEG_SOBEL", "IN", "--output", "-"}, EInput::None, 2, {},
                 "tavro: --output - 需要 --format png 或 --format bmp（见 tavro --help）\n"},
        PipeCase{"format_beside_a_named_output", {"--run", "ID_SEG_SOBEL", "IN", "--output", "OUT.png", "--format", "png"},
                 EInput::None, 2, {}, "tavro: --format 只能与 --output-dir 或 --output - 同用（见 tavro --help）\n"},
        PipeCase{"text_on_stdin", {SOBEL_TO_STDOUT}, EInput::Text, 1, {}, "tavro: 标准输入 does not contain a DIB\n"},
        PipeCase{"nothing_on_stdin", {SOBEL_TO_STDOUT}, EInput::None, 1, {}, "tavro: 标准输入 does not contain a DIB\n"},
        PipeCase{"cut_png_on_stdin", {SOBEL_TO_STDOUT}, EInput::CutPng, 1, {},
                 "tavro: 无法读取图像文件 标准输入：文件不完整或已损坏。（libpng error: Read Error）\n"},
        PipeCase{"cut_png_file_in_english", {"--lang", "en", "--run", "ID_SEG_SOBEL", "CUT", "--output", "OUT.png"},
                 EInput::None, 1, {},
                 "tavro: Cannot read the picture file CUT: the file is incomplete or damaged. (libpng error: Read Error)\n"},
        PipeCase{"float_tiff_file", {"--run", "ID_SEG_SOBEL", "TIFF", "--output", "OUT.png"}, EInput::None, 1, {},
                 "tavro: 无法读取图像文件 TIFF：文件不完整或已损坏。（libtiff: Sorry, can not handle images with 32-bit "
                 "samples.）\n"},
        PipeCase{"float_tiff_on_stdin_in_english", {"--lang=en", SOBEL_TO_STDOUT}, EInput::FloatTiff, 1, {},
                 "tavro: Cannot read the picture file standard input: the file is incomplete or damaged. (libtiff: Sorry, "
                 "can not handle images with 32-bit samples.)\n"},
        PipeCase{"the_window_does_not_read_stdin", {"-"}, EInput::Bmp, 2, {},
                 "tavro: 窗口只打开文件，不读标准输入（--run 可以读）（见 tavro --help）\n"},
        PipeCase{"many_pictures_do_not_read_stdin",
                 {"--lang", "en", "--run", "ID_SEG_SOBEL", "--output-dir", "DIR", "IN", "-"},
                 EInput::Bmp, 2, {},
                 "tavro: standard input (-) holds one picture: write its result with --output (see tavro --help)\n"},
        PipeCase{"the_report_does_not_read_stdin", {"--report", "-", "--output", "DIR/r.html"}, EInput::Bmp, 2, {},
                 "tavro: 报告只从文件读取图像，不读标准输入（见 tavro --help）\n"}),
    [](const auto& info) { return std::string(info.param.pszName); });

#undef SOBEL_TO_STDOUT

// Every way a picture fails to open, in both languages, as the window words it, after
// "tavro: ", alone on standard error.
struct FailureCase {
    const char* pszName;
    const char* pszFile;  // a place of CPlaces, or a name in its folder
    // In both texts %1 stands for the full path of the file.
    const char* pszZh;
    const char* pszEn;
};

class FailureMessages : public ::testing::TestWithParam<FailureCase> {};

// Runs the same failing command once per language in one folder and compares the whole of standard
// error, so an extra line from a library would fail the test. No OUT.png may appear either time.
TEST_P(FailureMessages, OneLineInEachLanguage)
{
    const FailureCase& c = GetParam();
    const CPlaces places = FreshPlaces(c.pszName);
    const QString strFile = places.Path(QString::fromUtf8(c.pszFile));
    // FreshPlaces does not make this folder, and without it the "folder" case would report a
    // missing file instead.
    QDir().mkpath(places.Path(QStringLiteral("DIR")));
    for (const char* pszLang : {"zh", "en"}) {
        const CPipeRun run = RunWithInput({QStringLiteral("--lang"), QString::fromUtf8(pszLang), QStringLiteral("--run"),
                                           QStringLiteral("ID_SEG_SOBEL"), strFile, QStringLiteral("--output"),
                                           places.Path(QStringLiteral("OUT.png"))},
                                          {});
        EXPECT_EQ(run.nExit, 1);
        const QString strExpected =
            QStringLiteral("tavro: ") + QString::fromUtf8(std::strcmp(pszLang, "zh") == 0 ? c.pszZh : c.pszEn).arg(strFile) +
            QLatin1Char('\n');
        EXPECT_EQ(run.strErr, strExpected) << pszLang;
        EXPECT_FALSE(QFile::exists(places.Path(QStringLiteral("OUT.png"))));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FailureMessages,
    ::testing::Values(
        FailureCase{"missing", "absent.bmp", "无法打开文件 %1：此文件或目录不存在",
                    "Cannot open the file %1: No such file or directory"},
        FailureCase{"folder", "DIR", "无法打开文件 %1：不是普通文件（可能是管道、设备或文件夹）",
                    "Cannot open the file %1: not a regular file (perhaps a pipe, a device or a folder)"},
        FailureCase{"not_a_picture", "TEXT", "%1 does not contain a DIB", "%1 does not contain a DIB"},
        FailureCase{"cut_png", "CUT", "无法读取图像文件 %1：文件不完整或已损坏。（libpng error: Read Error）",
                    "Cannot read the picture file %1: the file is incomplete or damaged. (libpng error: Read Error)"}),
    [](const auto& info) { return std::string(info.param.pszName); });

// Without --lang the command line speaks the language last chosen in the window.
TEST(StoredLanguage, TheCommandLineSpeaksTheLanguageChosenInTheWindow)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    // Opening a file for writing does not create its folders, so they are made first.
    QDir().mkpath(config.path() + QStringLiteral("/Local AppWizard-Generated Applications"));
    QFile conf(config.path() + QStringLiteral("/Local AppWizard-Generated Applications/Tavro.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[Settings]\nLanguage=en\n");
    // Closing writes the buffered text out; the program, a separate process, must find it on disk.
    conf.close();
    // The environment passed to the program replaces the inherited one entirely, so it starts as a
    // copy and only the configuration folder is redirected.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    // A missing picture is enough here: its error message shows the language, and no image has to
    // be prepared.
    const QString strAbsent = TempDir() + QStringLiteral("/stored_language_absent.bmp");
    const QStringList run{QStringLiteral("--run"), QStringLiteral("32790"), strAbsent, QStringLiteral("--output"),
                          TempDir() + QStringLiteral("/stored_language.png")};

    EXPECT_EQ(RunWithInput(run, {}, env).strErr,
              QStringLiteral("tavro: Cannot open the file %1: No such file or directory\n").arg(strAbsent));
    // An explicit --lang wins over the stored English.
    EXPECT_EQ(RunWithInput(QStringList{QStringLiteral("--lang"), QStringLiteral("zh")} + run, {}, env).strErr,
              QStringLiteral("tavro: 无法打开文件 %1：此文件或目录不存在\n").arg(strAbsent));
    // Nothing chosen: Chinese.
    EXPECT_EQ(RunWithInput(run, {}).strErr, QStringLiteral("tavro: 无法打开文件 %1：此文件或目录不存在\n").arg(strAbsent));
}
} // namespace
