// A failed write is reported as what it was: short memory, a full disk, the file size limit,
// or the system's own words for anything else.
#include "output/image_export.h"
#include "platform/write_failure.h"
#include "tests/support/test_doc.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include <malloc.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
struct CReasonCase {
    const char* pszName;
    int nErrno;
    const char* pszText;  // null: the system's words unchanged
};
void PrintTo(const CReasonCase& c, std::ostream* os) { *os << c.pszName; }

const CReasonCase kReasons[] = {
    {"ENOSPC", ENOSPC, "磁盘已满"},
    {"EDQUOT", EDQUOT, "磁盘已满"},
    {"EFBIG", EFBIG, "超出了文件大小限制（ulimit -f）"},
    {"ENOMEM", ENOMEM, "内存不足"},
    {"EIO", EIO, nullptr},
    {"EACCES", EACCES, nullptr},
};

class WriteFailureReasonOf : public ::testing::TestWithParam<CReasonCase> {};

TEST_P(WriteFailureReasonOf, NamesTheCause)
{
    const CReasonCase& c = GetParam();
    EXPECT_EQ(WriteFailureReason(c.nErrno), c.pszText ? QString::fromUtf8(c.pszText) : qt_error_string(c.nErrno));
}

INSTANTIATE_TEST_SUITE_P(Errors, WriteFailureReasonOf, ::testing::ValuesIn(kReasons),
                         [](const auto& info) { return std::string(info.param.pszName); });

// The outcome of writing img as a PNG in a child process with nRoom bytes of address space
// beyond what it holds: 0 refused with the memory message, 1 refused for another reason,
// 2 written; anything else, it died.
int WritePngWithRoom(const QImage& img, const QString& strPath, long long nRoom)
{
    // A warm-up write, so that whatever the writers load once is in place.
    QString strError;
    EXPECT_TRUE(WriteImageFile(img, strPath, strError)) << strError.toStdString();
    EXPECT_TRUE(QFile::remove(strPath));
    const pid_t pid = fork();
    if (pid == 0) {
        // Every large block a mapping of its own, taken when asked for, so that the cap meets
        // the writer's buffers and not memory the heap already holds.
        mallopt(M_MMAP_THRESHOLD, 64 * 1024);
        malloc_trim(0);
        rlimit capped{};
        getrlimit(RLIMIT_AS, &capped);
        capped.rlim_cur = rlim_t(MappedAddressSpace() + nRoom);
        setrlimit(RLIMIT_AS, &capped);
        QString strChildError;
        const bool bWritten = WriteImageFile(img, strPath, strChildError);
        _exit(bWritten ? 2 : strChildError == QStringLiteral("内存不足") ? 0 : 1);
    }
    int nStatus = 0;
    if (waitpid(pid, &nStatus, 0) != pid || !WIFEXITED(nStatus))
        return -1;
    return WEXITSTATUS(nStatus);
}

QImage Busy(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x & 255, y & 255, (x * y) & 255));
    return img;
}

// With room for the output file's buffers but not for the compressor's state and rows, the
// write says memory, not a full disk. One band of rows, compressed on this thread: a worker
// thread would take its memory from an arena whose address space was reserved before.
TEST(WriteFailure, PngWriterShortOfMemorySaysMemory)
{
    TAVRO_SKIP_UNDER_SANITIZERS_THAT_MAP_MORE();
    const QString strPath = TempDir() + QStringLiteral("/short_of_memory.png");
    EXPECT_EQ(WritePngWithRoom(Busy(4000, 16), strPath, 96 * 1024), 0)
        << "1: another reason was given, 2: it was written after all, -1: it died";
    EXPECT_FALSE(QFile::exists(strPath));
}

// Where no worker thread can be started (no room for its stack), the bands are compressed by
// the threads there are: the write never ends the program.
TEST(WriteFailure, PngWriterWithoutRoomForItsThreadsDoesNotDie)
{
    TAVRO_SKIP_UNDER_SANITIZERS_THAT_MAP_MORE();
    const QString strPath = TempDir() + QStringLiteral("/no_threads.png");
    const int nOutcome = WritePngWithRoom(Busy(2000, 1500), strPath, 96 * 1024);
    EXPECT_TRUE(nOutcome == 0 || nOutcome == 2) << nOutcome;
    if (nOutcome == 2) {
        EXPECT_EQ(QImage(strPath), Busy(2000, 1500).convertToFormat(QImage(strPath).format()));
    }
}
} // namespace
