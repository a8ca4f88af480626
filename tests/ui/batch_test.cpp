// Runs over many pictures at once: the real executable on a few small files.
#include "cli/batch.h"
#include "platform/job_pool.h"
#include "fuzz/picture_seeds.h"
#include "tests/support/test_doc.h"
#include "tests/ui/run_program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace {
// A fresh folder of its own under the tests' temporary folder.
QString FreshDir(const QString& strName)
{
    // Whatever an earlier use left under this name is deleted first, so a test never finds old
    // outputs. Asking twice for the same name therefore wipes the first folder's content.
    const QString strDir = TempDir() + QLatin1Char('/') + strName;
    QDir(strDir).removeRecursively();
    EXPECT_TRUE(QDir().mkpath(strDir));
    return strDir;
}

// Small pictures, each different, in folder strDir.
QStringList WritePictures(const QString& strDir, const QStringList& names)
{
    QStringList paths;
    // Numbering starts again with each call: pictures differ within one call, while the first
    // pictures of two calls have the same pixels.
    int nSeed = 0;
    for (const QString& strName : names) {
        BmpFileLayout layout;
        layout.nWidth = 6 + nSeed;
        layout.nHeight = 5;
        // The red term wraps at 256: in the second picture x = 5 gives 200 + 70 = 270, so 14.
        // Green ends at 200 for y = 4. Blue stays non-negative up to x = 10, and since each
        // picture is one pixel wider than the last, that covers six names a call.
        layout.pixel = [nSeed](int x, int y) { return RGB((x * 40 + nSeed * 70) % 256, y * 50, 200 - x * 20); };
        ++nSeed;
        const QString strPath = strDir + QLatin1Char('/') + strName;
        QFile file(strPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(MakeBmp(layout));
        paths.append(strPath);
    }
    return paths;
}

// Batch and single runs must use this same list, since the tests compare their output hashes.
const QString kCommands = QStringLiteral("ID_SMOOTH_LOWPASS,ID_SEG_SOBEL:T1=5");

// What one --run of the same commands writes for strFile.
QByteArray SingleRunHash(const QString& strFile, const QStringList& extra = {})
{
    // The parent folder's name is part of the output name, so x.bmp from two folders gives two
    // files: a.bmp in batch_in_1 becomes single_a_batch_in_1.png. The extra options are not part
    // of it, so a repeat with other options overwrites the file; the hash is taken before that can
    // happen.
    const QString strOut = TempDir() + QStringLiteral("/single_") + QFileInfo(strFile).completeBaseName() +
                           QLatin1Char('_') + QFileInfo(strFile).dir().dirName() + QStringLiteral(".png");
    const CRunResult r = RunTavro(QStringList{QStringLiteral("--run"), kCommands, strFile, QStringLiteral("--output"), strOut} + extra);
    EXPECT_EQ(r.nExit, 0) << r.strErr.toStdString();
    return FileHash(strOut);
}

QStringList BatchArgs(const QString& strOutDir, const QStringList& files, const QStringList& extra = {})
{
    // The pictures come last, after the extra options, so that an option's value stays next to its
    // option.
    return QStringList{QStringLiteral("--run"), kCommands, QStringLiteral("--output-dir"), strOutDir} + extra + files;
}
} // namespace

// The same outputs as single runs, whatever the number of jobs, with one progress line a
// picture when standard error is not a terminal.
class BatchJobs : public ::testing::TestWithParam<int> {};

TEST_P(BatchJobs, WritesWhatSingleRunsWrite)
{
    const int nJobs = GetParam();
    const QString strIn = FreshDir(QStringLiteral("batch_in_%1").arg(nJobs));
    const QStringList files = WritePictures(strIn, {QStringLiteral("a.bmp"), QStringLiteral("b.bmp"), QStringLiteral("c.bmp")});
    // Removed but not made again, unlike FreshDir: the program has to create the output folder
    // itself.
    const QString strOut = TempDir() + QStringLiteral("/batch_out_%1").arg(nJobs);
    QDir(strOut).removeRecursively();
    const CRunResult r = RunTavro(BatchArgs(strOut, files, {QStringLiteral("--jobs"), QString::number(nJobs)}));
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    for (const QString& strFile : files) {
        const QString strResult = strOut + QLatin1Char('/') + QFileInfo(strFile).completeBaseName() + QStringLiteral(".png");
        EXPECT_EQ(FileHash(strResult), SingleRunHash(strFile)) << strResult.toStdString();
        // The progress line of a written picture must name both its source and its result.
        EXPECT_TRUE(r.strErr.contains(QStringLiteral("%1 -> %2").arg(strFile, strResult))) << r.strErr.toStdString();
    }
    // With several jobs the lines may come in any order, so the pattern takes any number from 1 to
    // 3 and the count alone must be three. MultilineOption lets ^ match at the start of each line,
    // not just of the whole text.
    EXPECT_EQ(r.strErr.count(QRegularExpression(QStringLiteral("^tavro: \\[[1-3]/3\\] "), QRegularExpression::MultilineOption)), 3);
}

// One job works through the pictures in turn; three allow one job for each picture.
INSTANTIATE_TEST_SUITE_P(Jobs, BatchJobs, ::testing::Values(1, 3),
                         [](const auto& info) { return "jobs_" + std::to_string(info.param); });

// One picture that fails among good ones: it is reported and skipped, the others are written.
enum class EBatchFailure { NotAPicture, AFifo, OutputTakenByAFolder };

struct BatchFailureCase {
    const char* pszName;
    EBatchFailure failure;
    // Text that standard error must contain. For the fifo this is just the file name, so that case
    // does not pin down the wording of the reason.
    const char* pszReason;
};

class BatchFailure : public ::testing::TestWithParam<BatchFailureCase> {};

TEST_P(BatchFailure, IsReportedAndTheOthersWritten)
{
    const BatchFailureCase& c = GetParam();
    const QString strIn = FreshDir(QStringLiteral("batch_fail_in_") + QLatin1String(c.pszName));
    // The bad picture sits in the middle, so a good one before it and a good one after it show
    // that the run carries on past the failure.
    QStringList files = WritePictures(strIn, {QStringLiteral("good1.bmp"), QStringLiteral("bad.bmp"), QStringLiteral("good2.bmp")});
    const QString strOut = FreshDir(QStringLiteral("batch_fail_out_") + QLatin1String(c.pszName));
    switch (c.failure) {
    case EBatchFailure::NotAPicture: {
        QFile bad(files[1]);
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Keeps the two signature letters of a BMP, but its 21 bytes are too few for the 14-byte
        // file header and a 40-byte info header.
        bad.write("BM this is no picture");
        break;
    }
    case EBatchFailure::AFifo:
        // Nobody writes to it: reading it would wait for ever.
        ASSERT_TRUE(QFile::remove(files[1]));
        // The fifo takes the place of the picture under the same name, so the argument list stays
        // as it was.
        ASSERT_EQ(mkfifo(QFile::encodeName(files[1]).constData(), 0644), 0);
        break;
    case EBatchFailure::OutputTakenByAFolder:
        // A folder already holds the name the result needs, so here the picture itself is good and
        // it is the saving that fails.
        ASSERT_TRUE(QDir().mkpath(strOut + QStringLiteral("/bad.png")));
        break;
    }
    const CRunResult r = RunTavro(BatchArgs(strOut, files, {QStringLiteral("--jobs"), QStringLiteral("2")}));
    // 1 stands for work that failed although the command line was accepted; the refusals below
    // expect 2 for a bad command line.
    EXPECT_EQ(r.nExit, 1);
    EXPECT_TRUE(r.strErr.contains(QStringLiteral("3 幅图像中有 1 幅失败"))) << r.strErr.toStdString();
    EXPECT_TRUE(r.strErr.contains(QStringLiteral("] %1: ").arg(files[1]))) << r.strErr.toStdString();
    EXPECT_TRUE(r.strErr.contains(QString::fromUtf8(c.pszReason))) << r.strErr.toStdString();
    EXPECT_EQ(FileHash(strOut + QStringLiteral("/good1.png")), SingleRunHash(files[0]));
    EXPECT_EQ(FileHash(strOut + QStringLiteral("/good2.png")), SingleRunHash(files[2]));
    // isFile is false both when nothing exists and when a folder does, so the check also fits the
    // case in which bad.png is a folder.
    EXPECT_EQ(QFileInfo(strOut + QStringLiteral("/bad.png")).isFile(), false);
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchFailure,
                         ::testing::Values(BatchFailureCase{"not_a_picture", EBatchFailure::NotAPicture,
                                                            "does not contain a DIB"},
                                           BatchFailureCase{"fifo", EBatchFailure::AFifo, "bad.bmp"},
                                           BatchFailureCase{"output_taken_by_a_folder",
                                                            EBatchFailure::OutputTakenByAFolder, "无法保存"}),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(Batch, SameNamesGoToDistinctOutputs)
{
    const QString strA = FreshDir(QStringLiteral("batch_dup_a"));
    const QString strB = FreshDir(QStringLiteral("batch_dup_b"));
    // x.bmp and X.bmp in one folder need a file system that tells case apart; elsewhere the second
    // would overwrite the first.
    const QStringList files = WritePictures(strA, {QStringLiteral("x.bmp")}) + WritePictures(strB, {QStringLiteral("x.bmp"), QStringLiteral("X.bmp")});
    const QString strOut = FreshDir(QStringLiteral("batch_dup_out"));
    const CRunResult r = RunTavro(BatchArgs(strOut, files, {QStringLiteral("--pane"), QStringLiteral("2")}));
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    // Names that differ just in case count as the same, and the suffix follows the order of the
    // arguments: x is free, the second x becomes x-2, and X, finding both x and x-2 taken, becomes
    // X-3. The case of the source name is kept.
    const QStringList expected{QStringLiteral("x.png"), QStringLiteral("x-2.png"), QStringLiteral("X-3.png")};
    for (int i = 0; i < files.size(); ++i)
        EXPECT_EQ(FileHash(strOut + QLatin1Char('/') + expected[i]), SingleRunHash(files[i], {QStringLiteral("--pane"), QStringLiteral("2")}))
            << expected[i].toStdString();
}

// Mistakes found before any picture is worked on: nothing is written.
struct BatchRefusalCase {
    // Also selects the branch in the test that builds the arguments. A new case needs a branch of
    // its own, or the program is run with no arguments but the language.
    const char* pszName;
    int nExit;
    const char* pszReason;
};

class BatchRefusal : public ::testing::TestWithParam<BatchRefusalCase> {};

TEST_P(BatchRefusal, NothingIsWritten)
{
    const BatchRefusalCase& c = GetParam();
    const QString strIn = FreshDir(QStringLiteral("refusal_") + QLatin1String(c.pszName));
    const QStringList files = WritePictures(strIn, {QStringLiteral("p.bmp")});
    const QByteArray hashBefore = FileHash(files[0]);
    QStringList args;
    const std::string name = c.pszName;
    if (name == "output_over_input") {
        // Writing bmp into the input folder would give p.bmp the output name p.bmp, which is the
        // picture itself.
        args = BatchArgs(strIn, files, {QStringLiteral("--format"), QStringLiteral("bmp")});
    } else if (name == "folder_under_a_file") {
        // The parent of the wanted folder is a regular file, so making the folder fails on disk.
        // The options themselves are fine, which is why this case expects 1 and not 2.
        args = BatchArgs(files[0] + QStringLiteral("/out"), files);
    } else if (name == "output_and_output_dir") {
        args = BatchArgs(strIn + QStringLiteral("/o"), files, {QStringLiteral("--output"), strIn + QStringLiteral("/o.png")});
    } else if (name == "jobs_zero") {
        args = BatchArgs(strIn + QStringLiteral("/o"), files, {QStringLiteral("--jobs"), QStringLiteral("0")});
    } else if (name == "jobs_without_output_dir") {
        args = {QStringLiteral("--run"), kCommands, files[0], QStringLiteral("--output"), strIn + QStringLiteral("/o.png"),
                QStringLiteral("--jobs"), QStringLiteral("2")};
    } else if (name == "two_pictures_one_output") {
        // The same picture given twice still counts as two.
        args = {QStringLiteral("--run"), kCommands, files[0], files[0], QStringLiteral("--output"), strIn + QStringLiteral("/o.png")};
    } else if (name == "bad_format") {
        args = BatchArgs(strIn + QStringLiteral("/o"), files, {QStringLiteral("--format"), QStringLiteral("jpg")});
    }
    // The reasons in English; the Chinese ones are those of the single runs.
    const CRunResult r = RunTavro(QStringList{QStringLiteral("--lang"), QStringLiteral("en")} + args);
    EXPECT_EQ(r.nExit, c.nExit);
    EXPECT_TRUE(r.strErr.contains(QString::fromUtf8(c.pszReason))) << r.strErr.toStdString();
    EXPECT_EQ(FileHash(files[0]), hashBefore);
    // Every output path tried above lies inside strIn, so this one listing catches a stray file or
    // folder from any case. The hash check before it covers p.bmp being overwritten in place.
    EXPECT_EQ(QDir(strIn).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("p.bmp")});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchRefusal,
    ::testing::Values(BatchRefusalCase{"output_over_input", 2, "would overwrite a picture given"},
                      BatchRefusalCase{"folder_under_a_file", 1, "cannot make the folder"},
                      BatchRefusalCase{"output_and_output_dir", 2, "--output and --output-dir do not go together"},
                      BatchRefusalCase{"jobs_zero", 2, "bad number of jobs 0"},
                      BatchRefusalCase{"jobs_without_output_dir", 2, "--jobs goes with --output-dir"},
                      BatchRefusalCase{"two_pictures_one_output", 2, "more than one picture given"},
                      BatchRefusalCase{"bad_format", 2, "bad format jpg (png or bmp)"}),
    [](const auto& info) { return std::string(info.param.pszName); });

// The shared budget lets jobs run side by side only while their shares fit together, and a
// share larger than the whole runs alone instead of never.
TEST(SharedMemoryBudget, JobsTogetherNeverExceedTheWhole)
{
    CSharedMemoryBudget budget(100);
    EXPECT_TRUE(budget.WouldFit(60));
    budget.Acquire(60);
    // With 60 of 100 held, 40 fills the rest exactly and still fits, while 41 does not. A share of
    // 500 has to wait for as long as anything is held.
    EXPECT_TRUE(budget.WouldFit(40));
    EXPECT_FALSE(budget.WouldFit(41));
    EXPECT_FALSE(budget.WouldFit(500));
    budget.Release(60);
    EXPECT_TRUE(budget.WouldFit(500));  // alone, it may run

    std::atomic<qint64> nHeld{0}, nMaxHeld{0};
    std::vector<std::thread> threads;
    // i is captured by value because the loop changes it while the threads run; the budget and the
    // counters are shared by reference.
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            // Mixed shares make the limit matter: 45 + 45 = 90 and three times 30 = 90 fit, but 45
            // + 30 + 30 = 105 does not.
            const qint64 nShare = i % 2 ? 30 : 45;
            for (int n = 0; n < 200; ++n) {
                budget.Acquire(nShare);
                // The atomic += returns the new sum, so nNow is a total that really occurred, this
                // thread's share included.
                const qint64 nNow = nHeld += nShare;
                // Raises the maximum without a lock. A failed exchange reloads nMax with the
                // current value, and the loop ends once the stored maximum is at least nNow or the
                // exchange succeeds.
                for (qint64 nMax = nMaxHeld; nNow > nMax && !nMaxHeld.compare_exchange_weak(nMax, nNow);) {
                }
                // Must come before Release. The other way round, another thread could acquire the
                // freed share and add it while this one was still counted, and the sum could pass
                // 100 with the budget working correctly.
                nHeld -= nShare;
                budget.Release(nShare);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_LE(nMaxHeld.load(), 100);
    // Shows that the threads did record something, since a maximum left at 0 would pass the check
    // above.
    EXPECT_GT(nMaxHeld.load(), 0);
}

TEST(BatchOutputNames, DistinctWhateverTheCase)
{
    // The second pic becomes pic-2. PIC finds pic and pic-2 taken whatever the case, so it becomes
    // PIC-3. The picture really called pic-2 then finds its own name gone and becomes pic-2-2.
    // Only the last suffix is cut, so my.photo.bmp keeps its inner dot.
    const QStringList outputs = BatchOutputNames(
        {QStringLiteral("/a/pic.bmp"), QStringLiteral("/b/pic.bmp"), QStringLiteral("/c/PIC.bmp"),
         QStringLiteral("/d/pic-2.bmp"), QStringLiteral("/e/my.photo.bmp")},
        QStringLiteral("/out"), "png");
    EXPECT_EQ(outputs, (QStringList{QStringLiteral("/out/pic.png"), QStringLiteral("/out/pic-2.png"),
                                    QStringLiteral("/out/PIC-3.png"), QStringLiteral("/out/pic-2-2.png"),
                                    QStringLiteral("/out/my.photo.png")}));
}

namespace {
// 43 bytes: a 16000 x 16000 screen holding one 1 x 1 frame.
QByteArray ScreenGif()
{
    return QByteArray::fromHex("474946383961803e803ef00000000000ffffff21f90400010000002c00000000010001000002024401003b");
}

QString WriteIn(const QString& strDir, const QString& strName, const QByteArray& bytes)
{
    const QString strPath = strDir + QLatin1Char('/') + strName;
    QFile file(strPath);
    // A failed open is reported as a test failure, but the path is still returned.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return strPath;
}
} // namespace

// A picture is sized by the canvas its decoder fills, through the program's own kind detection:
// a GIF costs its screen, not its frame; what the loader refuses at once costs nothing, a kind
// it does not open included (Qt's own readers would have sized this icon as 16 x 16).
TEST(BatchEstimate, SizesTheCanvasByTheProgramsOwnKinds)
{
    const QString strDir = FreshDir(QStringLiteral("estimate"));
    // 24 indices fill the 6 x 4 frame, far fewer than the 1200 pixels of the 40 x 30 screen, so an
    // estimate made from the frame would differ clearly from that of the BMP below.
    std::vector<int> indices(24, 1);
    const QString strGif = WriteIn(strDir, QStringLiteral("screen.gif"),
                                   MakeGifOnScreen(40, 30, 3, 2, 6, 4, SeedPalette(), indices));
    BmpFileLayout layout;
    layout.nWidth = 40;
    layout.nHeight = 30;
    layout.pixel = [](int x, int y) { return RGB(x, y, 0); };
    const QString strBmp = WriteIn(strDir, QStringLiteral("same.bmp"), MakeBmp(layout));
    for (const int nPane : {-1, 2}) {
        // The lower bound, 24000 bytes or 20 for each pixel, keeps the equality on the next line
        // from passing with two estimates of 0.
        EXPECT_GT(EstimatedJobBytes(strBmp, nPane), 40 * 30 * 20);
        EXPECT_EQ(EstimatedJobBytes(strGif, nPane), EstimatedJobBytes(strBmp, nPane));
    }
    EXPECT_EQ(EstimatedJobBytes(WriteIn(strDir, QStringLiteral("huge_screen.gif"), ScreenGif()), -1), 0);
    // The length 22 is given because the header contains zero bytes, at which a plain C string
    // would end.
    const QByteArray ico = QByteArray("\x00\x00\x01\x00\x01\x00\x10\x10\x00\x00\x01\x00\x20\x00\x68\x04\x00\x00\x16\x00\x00\x00", 22) +
                           QByteArray(40 + 16 * 16 * 4 + 64, '\0');
    EXPECT_EQ(EstimatedJobBytes(WriteIn(strDir, QStringLiteral("icon.ico"), ico), -1), 0);
}

// Four of those GIFs side by side are each refused at once with the memory message, and the
// good picture among them is written.
TEST(Batch, ScreensOfBackgroundAreRefusedAsTooLargeSideBySide)
{
    const QString strIn = FreshDir(QStringLiteral("screens_in"));
    QStringList files = WritePictures(strIn, {QStringLiteral("good.bmp")});
    // Counting from 1 makes the number in the name match the index in files, where 0 is the good
    // picture; the loop over the messages relies on this.
    for (int i = 1; i <= 4; ++i)
        files.append(WriteIn(strIn, QStringLiteral("screen%1.gif").arg(i), ScreenGif()));
    const QString strOut = FreshDir(QStringLiteral("screens_out"));
    const CRunResult r = RunTavro(BatchArgs(strOut, files, {QStringLiteral("--jobs"), QStringLiteral("4")}));
    EXPECT_EQ(r.nExit, 1);
    EXPECT_TRUE(r.strErr.contains(QStringLiteral("5 幅图像中有 4 幅失败"))) << r.strErr.toStdString();
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(r.strErr.contains(QStringLiteral("] %1: 内存分配失败！").arg(files[i]))) << r.strErr.toStdString();
    EXPECT_EQ(FileHash(strOut + QStringLiteral("/good.png")), SingleRunHash(files[0]));
}

namespace {
// The program run by /bin/sh -c strScript, with $0 the program and $1... args.
CRunResult RunShellScript(const QString& strScript, const QStringList& args)
{
    QProcess proc;
    proc.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), strScript, QStringLiteral(TAVRO_EXE)} + args);
    // Gives up after a minute. The failure is recorded and the function still returns; the
    // QProcess destructor then kills a program that is still running.
    EXPECT_TRUE(proc.waitForFinished(60000));
    return {proc.exitCode(), QString::fromUtf8(proc.readAllStandardOutput()),
            QString::fromUtf8(proc.readAllStandardError())};
}
} // namespace

// A picture whose name is not valid UTF-8 is reported and skipped like one that cannot be read;
// the others are written. A folder named so is still a mistake that stops the run.
TEST(Batch, PictureNamedInAnotherEncodingIsSkipped)
{
    const QString strIn = FreshDir(QStringLiteral("bad_name_in"));
    const QStringList files = WritePictures(strIn, {QStringLiteral("good1.bmp"), QStringLiteral("good2.bmp")});
    const QString strOut = FreshDir(QStringLiteral("bad_name_out"));
    // The shell builds the name because a QString holds Unicode text and cannot carry the raw
    // byte. printf turns \351 into the single byte E9, which in UTF-8 must be followed by
    // continuation bytes, not by a dot. $1 is the output folder and $2 the input folder. exec puts
    // the program in the shell's place, so the exit code is its own.
    const CRunResult r = RunShellScript(
        QStringLiteral("bad=\"$2/$(printf 'caf\\351').bmp\"; cp \"$2/good1.bmp\" \"$bad\"; "
                       "exec \"$0\" --run %1 --output-dir \"$1\" --jobs 2 \"$2/good1.bmp\" \"$bad\" \"$2/good2.bmp\"")
            .arg(kCommands),
        {strOut, strIn});
    EXPECT_EQ(r.nExit, 1) << r.strErr.toStdString();
    EXPECT_TRUE(r.strErr.contains(QStringLiteral("3 幅图像中有 1 幅失败"))) << r.strErr.toStdString();
    EXPECT_TRUE(r.strErr.contains(QStringLiteral("不是本系统编码（UTF-8）下的有效文件名"))) << r.strErr.toStdString();
    EXPECT_EQ(FileHash(strOut + QStringLiteral("/good1.png")), SingleRunHash(files[0]));
    EXPECT_EQ(FileHash(strOut + QStringLiteral("/good2.png")), SingleRunHash(files[1]));
    // The full listing shows that the skipped picture left no output behind, not even under an
    // altered name.
    EXPECT_EQ(QDir(strOut).entryList(QDir::Files), (QStringList{QStringLiteral("good1.png"), QStringLiteral("good2.png")}));

    // The same byte now sits in the output folder's name. No picture could be written there, so
    // the expected exit code is 2, as for other bad arguments, and not the 1 of a skipped picture.
    const CRunResult bad = RunShellScript(
        QStringLiteral("exec \"$0\" --run %1 --output-dir \"$1/$(printf 'caf\\351')\" \"$2/good1.bmp\"").arg(kCommands),
        {strOut, strIn});
    EXPECT_EQ(bad.nExit, 2);
    EXPECT_TRUE(bad.strErr.contains(QStringLiteral("不是本系统编码（UTF-8）下的有效文件名"))) << bad.strErr.toStdString();
}
