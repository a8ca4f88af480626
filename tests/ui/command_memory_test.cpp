// A command whose working memory cannot be had, without a window: the run says so and writes
// nothing, instead of the program ending in an abort with a half-made output.
#include "tests/support/test_doc.h"
#include "tests/ui/run_program.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {
struct CMemoryCase {
    const char* pszName;
    QStringList args;  // the mode and its commands; the picture follows them
};

// The commands that take the most memory beside their panes: the transforms of the frequency
// domain, region growing's marks and queue, the Hough accumulator; a chain whose command runs
// on a pane made the picture; the grey conversion, whose pane 0 then needs pixels of its own
// beside the picture's; and the other modes that run commands.
const CMemoryCase kCases[] = {
    {"run_ID_FREQ_LOWPASS", {QStringLiteral("--run"), QStringLiteral("ID_FREQ_LOWPASS")}},
    {"run_ID_SEG_REGIONGROW", {QStringLiteral("--run"), QStringLiteral("ID_SEG_REGIONGROW")}},
    {"run_ID_SEG_HOUGH", {QStringLiteral("--run"), QStringLiteral("ID_SEG_HOUGH")}},
    {"run_ID_OTHER_GRAY", {QStringLiteral("--run"), QStringLiteral("ID_OTHER_GRAY")}},
    {"run_chain_after_pane", {QStringLiteral("--run"), QStringLiteral("ID_SMOOTH_LOWPASS,@1,ID_FREQ_SPECTRUM")}},
    {"stats_ID_FREQ_HIGHPASS", {QStringLiteral("--stats"), QStringLiteral("ID_FREQ_HIGHPASS")}},
    {"explain_ID_SEG_REGIONGROW", {QStringLiteral("--explain"), QStringLiteral("ID_SEG_REGIONGROW")}},
};

class CommandShortOfMemory : public ::testing::TestWithParam<CMemoryCase>
{
};
} // namespace

// From a limit too small to open the picture, through those it opens under but the command's
// memory does not fit, up to one where everything fits: every run ends normally, either done
// (exit 0, the output written) or refused with the memory message (exit 1, no output and no
// unfinished file). The range must reach from a refusal to a success.
TEST_P(CommandShortOfMemory, SaysSoAndWritesNothing)
{
    TAVRO_SKIP_UNDER_SANITIZERS_THAT_MAP_MORE();
    const CMemoryCase& c = GetParam();
    BmpFileLayout layout;
    layout.nWidth = 2400;
    layout.nHeight = 1800;
    layout.pixel = [](int x, int y) { return RGB((x * 7 + y) % 256, (y * 3) % 256, (x ^ y) % 256); };
    const QString strPicture = WriteTempFile(QStringLiteral("memory_short.bmp"), MakeBmp(layout));
    const QString strDir = TempDir() + QStringLiteral("/memory_short_") + QString::fromUtf8(c.pszName);
    ASSERT_TRUE(QDir(strDir).removeRecursively() && QDir().mkpath(strDir));
    const QString strOut = strDir + QStringLiteral("/out.bmp");
    const bool bWritesFile = c.args.first() == QStringLiteral("--run");

    QStringList args = c.args;
    args.insert(2, strPicture);
    if (bWritesFile)
        args << QStringLiteral("--output") << strOut << QStringLiteral("--pane") << QStringLiteral("1");
    else if (c.args.first() == QStringLiteral("--explain"))
        args << QStringLiteral("--at") << QStringLiteral("5,5") << QStringLiteral("--pane") << QStringLiteral("1");

    constexpr qint64 kMiB = qint64(1) << 20;
    bool bRefused = false, bDoneAfterRefusal = false;
    for (qint64 nLimit = 120 * kMiB; nLimit <= 1024 * kMiB && !bDoneAfterRefusal; nLimit += 8 * kMiB) {
        SCOPED_TRACE(QStringLiteral("%1 MiB").arg(nLimit / kMiB).toStdString());
        const CRunResult r = RunTavroWithin(nLimit, args);
        ASSERT_NE(r.nExit, -1) << "the run died instead of refusing: " << r.strErr.toStdString();
        const QStringList left = QDir(strDir).entryList(QDir::Files | QDir::Hidden);
        if (r.nExit == 0) {
            EXPECT_EQ(left, bWritesFile ? QStringList{QStringLiteral("out.bmp")} : QStringList{});
            bDoneAfterRefusal = bRefused;
        } else {
            ASSERT_EQ(r.nExit, 1) << r.strErr.toStdString();
            EXPECT_TRUE(r.strErr.contains(QStringLiteral("内存分配失败"))) << r.strErr.toStdString();
            EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
            bRefused = true;
        }
        QFile::remove(strOut);
    }
    EXPECT_TRUE(bRefused) << "no limit of the range was short of memory";
    EXPECT_TRUE(bDoneAfterRefusal) << "no limit of the range was large enough";
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandShortOfMemory, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.pszName); });
