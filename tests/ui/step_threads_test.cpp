// Without a window a command's steps that stand apart run at once, and a step that can run
// over a range of columns runs in bands of them: every command's grid (all four panes and their
// captions) must come out byte for byte the same for any number of threads, on pictures whose
// width divides into nothing (1, 7 and 4001 columns; 7 x 22000 and 4001 x 300 are large enough
// to be cut into bands, and differently for each number of threads). Before each command
// another one fills the three result panes, so that a step reading a pane a sibling writes, or
// a band missing a column, would show.
#include "res/command_table.h"
#include "tests/support/test_doc.h"
#include "tests/ui/run_program.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
QString Picture(int nWidth, int nHeight)
{
    BmpFileLayout layout;
    layout.nWidth = nWidth;
    layout.nHeight = nHeight;
    layout.pixel = [](int x, int y) { return RGB((x * 53 + y * 97) % 256, (x * x + 3 * y) % 256, (x * 7 + y * y * 5) % 256); };
    return WriteTempFile(QStringLiteral("threads_%1x%2.bmp").arg(nWidth).arg(nHeight), MakeBmp(layout));
}

class StepThreads : public ::testing::TestWithParam<const CCommandDesc*> {};

TEST_P(StepThreads, EveryThreadCountGivesTheSameGrid)
{
    const CCommandDesc& cmd = *GetParam();
    const QString strCommands = QStringLiteral("ID_SMOOTH_WEIGHTED,%1").arg(QLatin1String(cmd.pszIdName));
    for (const auto& [nWidth, nHeight] : {std::pair{1, 6}, std::pair{7, 5}, std::pair{7, 22000}, std::pair{4001, 300}}) {
        SCOPED_TRACE(std::to_string(nWidth) + "x" + std::to_string(nHeight));
        const QString strPicture = Picture(nWidth, nHeight);
        QByteArray first;
        for (const char* pszThreads : {"1", "2", "3", ""}) {
            SCOPED_TRACE(*pszThreads ? pszThreads : "default");
            const QString strOut = TempDir() + QStringLiteral("/threads_%1_%2.png").arg(QLatin1String(cmd.pszIdName)).arg(nWidth);
            QStringList args{QStringLiteral("--run"), strCommands, strPicture, QStringLiteral("--output"), strOut};
            if (*pszThreads)
                args << QStringLiteral("--threads") << QLatin1String(pszThreads);
            const CRunResult r = RunTavro(args);
            ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
            const QByteArray hash = FileHash(strOut);
            if (first.isEmpty())
                first = hash;
            else
                EXPECT_EQ(hash.toHex().toStdString(), first.toHex().toStdString());
        }
    }
}

std::vector<const CCommandDesc*> AllCommands()
{
    std::vector<const CCommandDesc*> commands;
    for (const CCommandDesc& cmd : CommandTable())
        commands.push_back(&cmd);
    return commands;
}

INSTANTIATE_TEST_SUITE_P(Commands, StepThreads, ::testing::ValuesIn(AllCommands()),
                         [](const auto& info) { return std::string(info.param->pszIdName); });

// The explanation and the report follow the same runs.
TEST(StepThreadsModes, ExplainAndReportGiveTheSameForAnyNumber)
{
    const QString strPicture = Picture(7, 5);
    QString strFirst;
    for (const char* pszThreads : {"1", "3"}) {
        const CRunResult r = RunTavro({QStringLiteral("--explain"), QStringLiteral("ID_SEG_REGIONGROW"), strPicture,
                                       QStringLiteral("--at"), QStringLiteral("3,2"), QStringLiteral("--pane"),
                                       QStringLiteral("3"), QStringLiteral("--threads"), QLatin1String(pszThreads)});
        ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
        if (strFirst.isEmpty())
            strFirst = r.strOut;
        else
            EXPECT_EQ(r.strOut, strFirst);
    }
    QByteArray firstPage;
    for (const char* pszThreads : {"1", "3"}) {
        const QString strOut = TempDir() + QStringLiteral("/threads_report_%1.html").arg(QLatin1String(pszThreads));
        const CRunResult r = RunTavro({QStringLiteral("--report"), strPicture, QStringLiteral("--commands"),
                                       QStringLiteral("ID_SEG_SOBEL,ID_SEG_REGIONGROW"), QStringLiteral("--output"), strOut,
                                       QStringLiteral("--threads"), QLatin1String(pszThreads)});
        ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
        QFile file(strOut);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The page names the time it was made; the parts after the head are the commands'.
        const QByteArray page = file.readAll();
        const QByteArray body = page.mid(page.indexOf("<main>"));
        if (firstPage.isEmpty())
            firstPage = body;
        else
            EXPECT_EQ(body, firstPage);
    }
}
} // namespace
