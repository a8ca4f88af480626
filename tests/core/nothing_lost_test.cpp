// The opened file is only ever read: no command, no failed load and no end of the document
// writes to it.
#include "platform/bmp_loader.h"
#include "res/menu_table.h"
#include "tests/support/test_doc.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {
struct FileState {
    QByteArray bytes;
    QDateTime modified;
    bool operator==(const FileState&) const = default;
};

FileState StateOf(const QString& strPath)
{
    QFile file(strPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return {file.readAll(), QFileInfo(strPath).lastModified()};
}

// A picture file whose modification time lies far back, so that any write shows even on a
// file system with a coarse clock.
QString WriteOldPicture(const QString& strName)
{
    BmpFileLayout picture;
    picture.nWidth = 23;
    picture.nHeight = 17;
    picture.pixel = [](int x, int y) { return RGB(11 * x, 15 * y, (x * y) % 256); };
    const QString strPath = WriteTempFile(strName, MakeBmp(picture));
    QFile file(strPath);
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    EXPECT_TRUE(file.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC),
                                 QFileDevice::FileModificationTime));
    return strPath;
}

// Every command of the menu, the document's and the others (which it turns down).
int RunEveryMenuCommand(CTavroDoc& doc)
{
    int nHandled = 0;
    for (const CMenuEntry& entry : MainMenu())
        if (entry.kind == EMenuEntryKind::Item)
            nHandled += doc.OnCmdMsg(entry.nID);
    return nHandled;
}

TEST(NothingLost, OpenedFileIsUnchangedByCommandsFailuresAndTheEnd)
{
    const QString strPath = WriteOldPicture("keep.bmp");
    const QString strJunk = WriteTempFile("junk.bmp", "BM not really a picture");
    const FileState before = StateOf(strPath);
    ASSERT_FALSE(before.bytes.isEmpty());

    CMessageRecorder recorder;
    CRecordingLink link;
    {
        CTavroDoc doc;
        doc.SetEchoTarget(&link);
        ASSERT_TRUE(doc.OnOpenDocument(strPath));
        EXPECT_GT(RunEveryMenuCommand(doc), 0) << "the document handled no command of the menu";

        // The failures: a file that is no picture, then this one refused as too large, then
        // the commands with no picture at all.
        EXPECT_FALSE(doc.OnOpenDocument(strJunk));
        doc.SetMaxImagePixels(1);
        EXPECT_FALSE(doc.OnOpenDocument(strPath));
        RunEveryMenuCommand(doc);
        doc.SetMaxImagePixels(kMaxImagePixels);

        // File > New, then open it once more and run everything again.
        doc.OnNewDocument();
        ASSERT_TRUE(doc.OnOpenDocument(strPath));
        RunEveryMenuCommand(doc);
    }  // the document ends here

    EXPECT_TRUE(StateOf(strPath) == before) << "the opened file was changed";
}
} // namespace
