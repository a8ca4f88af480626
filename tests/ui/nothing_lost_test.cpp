// The headless mode only reads the picture it opens, whatever it runs and however it ends.
#include "doc/image_document.h"
#include "res/menu_table.h"
#include "tests/support/test_doc.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {
// Runs the program as a child process with menu commands over a small BMP, and checks after
// several endings that the picture still has the bytes and modification time it had before the
// first run. The test writes the picture, sets its time back and records both, then collects the
// command IDs from the menu table and starts the program once for each ending. The runs share one
// picture, so a change made by any of them shows in the two comparisons at the end.
QByteArray BytesOf(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives -1 when the program does not start, runs past two minutes or crashes, so that none of
// these can pass for an expected 0, 1 or 2.
int RunTavro(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(TAVRO_EXE), args);
    if (!process.waitForFinished(120000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

TEST(NothingLostHeadless, EveryCommandAndEveryExitLeaveThePictureAlone)
{
    BmpFileLayout picture;
    picture.nWidth = 19;
    picture.nHeight = 13;
    picture.pixel = [](int x, int y) { return RGB(13 * x, 19 * y, 7 * (x + y)); };
    const QString strPath = WriteTempFile("headless_keep.bmp", MakeBmp(picture));
    {
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // A time long past makes a later write show; a rewrite straight after creation could leave
        // the same time on a coarse clock.
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC),
                                     QFileDevice::FileModificationTime));
    }
    const QByteArray bytes = BytesOf(strPath);
    const QDateTime modified = QFileInfo(strPath).lastModified();

    QStringList commands;
    for (const CMenuEntry& entry : MainMenu())
        if (entry.kind == EMenuEntryKind::Item && CTavroDoc::HandlesCommand(entry.nID))
            commands.append(QString::number(entry.nID));
    ASSERT_FALSE(commands.isEmpty());
    const QString strOut = QDir(TempDir()).filePath(QStringLiteral("headless_out.png"));

    // Success, an output that would overwrite the picture, an unknown command, and an output
    // that cannot be written.
    EXPECT_EQ(RunTavro({"--run", commands.join(','), strPath, "--output", strOut, "--pane", "1"}), 0);
    EXPECT_EQ(RunTavro({"--run", commands.join(','), strPath, "--output", strPath}), 2);
    EXPECT_EQ(RunTavro({"--run", "ID_NO_SUCH_COMMAND", strPath, "--output", strOut}), 2);
    EXPECT_EQ(RunTavro({"--run", commands.join(','), strPath, "--output", TempDir() + "/no/such/dir/out.png",
                        "--pane", "1"}),
              1);

    EXPECT_EQ(BytesOf(strPath), bytes);
    EXPECT_EQ(QFileInfo(strPath).lastModified(), modified);
}
} // namespace
