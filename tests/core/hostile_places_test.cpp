// Files in hostile places and pictures that claim more than the machine has: a FIFO or a device
// named as the picture is refused before it is opened (an open of a FIFO would wait for a writer
// for ever), and a picture whose footprint the system cannot give is refused before any memory
// is spent on it.
#include "platform/memory_budget.h"
#include "tests/core/bmp_bytes.h"
#include "tests/core/heap_watch.h"
#include "tests/support/test_doc.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// --- Inputs that are not regular files ----------------------------------------------------------

struct NonRegularCase {
    const char* pszName;
    // Makes the thing at strPath (which does not exist yet); false when this system cannot.
    bool (*make)(const QByteArray& path);
};

void PrintTo(const NonRegularCase& c, std::ostream* os) { *os << c.pszName; }

bool MakeFifo(const QByteArray& path) { return ::mkfifo(path.constData(), 0644) == 0; }
bool MakeFolder(const QByteArray& path) { return ::mkdir(path.constData(), 0755) == 0; }
bool LinkToDevNull(const QByteArray& path) { return ::symlink("/dev/null", path.constData()) == 0; }
bool LinkToFifo(const QByteArray& path)
{
    return MakeFifo(path + ".fifo") && ::symlink((path + ".fifo").constData(), path.constData()) == 0;
}
bool MakeSocket(const QByteArray& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (fd < 0 || path.size() >= qsizetype(sizeof(addr.sun_path)))
        return false;
    std::memcpy(addr.sun_path, path.constData(), std::size_t(path.size()));
    const bool bMade = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    ::close(fd);
    return bMade;
}

class NonRegularInput : public ::testing::TestWithParam<NonRegularCase> {};

TEST_P(NonRegularInput, IsRefusedWithoutWaitingAndTheOldPictureStays)
{
    const QString strPath = TempDir() + QStringLiteral("/input_") + QLatin1String(GetParam().pszName) +
                            QStringLiteral(".bmp");
    const QByteArray path = QFile::encodeName(strPath);
    ::unlink(path.constData()), ::unlink((path + ".fifo").constData()), ::rmdir(path.constData());
    if (!GetParam().make(path))
        GTEST_SKIP() << "cannot make " << GetParam().pszName << " here";

    CTavroDoc doc;
    OpenPicture(doc, 3, 2, [](int x, int y) { return RGB(x, y, 9); });
    CMessageRecorder recorder;
    auto opened = std::async(std::launch::async, [&] { return doc.OnOpenDocument(strPath); });
    if (opened.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
        // The open waits for a writer: be one, so that the test can end, and fail.
        const QByteArray fifo = GetParam().make == LinkToFifo ? path + ".fifo" : path;
        ::close(::open(fifo.constData(), O_WRONLY | O_NONBLOCK));
        opened.wait();
        FAIL() << "the open waited for a writer";
    }
    EXPECT_FALSE(opened.get());
    ASSERT_EQ(recorder.messages.size(), 1);
    EXPECT_EQ(recorder.messages[0], QStringLiteral("无法打开文件 %1：不是普通文件（可能是管道、设备或文件夹）").arg(strPath));
    EXPECT_EQ(doc.SourceWidth(), 3);
    EXPECT_EQ(doc.GetPaneBitmap(0)->GetPixel(2, 1), RGB(2, 1, 9));
}

INSTANTIATE_TEST_SUITE_P(Kinds, NonRegularInput,
                         ::testing::Values(NonRegularCase{"fifo", MakeFifo}, NonRegularCase{"folder", MakeFolder},
                                           NonRegularCase{"link_to_a_device", LinkToDevNull},
                                           NonRegularCase{"link_to_a_fifo", LinkToFifo},
                                           NonRegularCase{"socket", MakeSocket}),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(RegularInput, ALinkToARegularFileIsFollowed)
{
    BmpFileLayout layout;
    layout.nWidth = 2;
    layout.nHeight = 1;
    layout.pixel = [](int x, int) { return RGB(x * 100, 5, 6); };
    const QString strFile = WriteTempFile(QStringLiteral("linked_target.bmp"), MakeBmp(layout));
    const QString strLink = TempDir() + QStringLiteral("/linked.bmp");
    QFile::remove(strLink);
    ASSERT_TRUE(QFile::link(strFile, strLink));
    CTavroDoc doc;
    CMessageRecorder recorder;
    ASSERT_TRUE(doc.OnOpenDocument(strLink));
    EXPECT_EQ(doc.GetPaneBitmap(0)->GetPixel(1, 0), RGB(100, 5, 6));
    EXPECT_TRUE(recorder.messages.isEmpty());
}

// --- The memory budget --------------------------------------------------------------------------

struct BudgetCase {
    const char* pszName;
    qint64 nPixels;
    qint64 nMaxPixels;
    qint64 nAvailableBytes;
    bool bFits;
};

void PrintTo(const BudgetCase& c, std::ostream* os) { *os << c.pszName; }

class MemoryBudget : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(MemoryBudget, AdmitsOnlyWhatFitsBothCapAndMemory)
{
    const BudgetCase& c = GetParam();
    EXPECT_EQ(FitsMemoryBudget(c.nPixels, CMemoryBudget(c.nMaxPixels, c.nAvailableBytes)), c.bFits);
}

constexpr qint64 kGiB = qint64(1) << 30;

INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryBudget,
    ::testing::Values(BudgetCase{"small_on_plenty", 1000, kMaxImagePixels, 64 * kGiB, true},
                      BudgetCase{"footprint_exactly_available", 1000, kMaxImagePixels, 20000, true},
                      BudgetCase{"footprint_one_byte_over", 1000, kMaxImagePixels, 19999, false},
                      // 16384 x 16384 costs 5 GiB: too much for a laptop with 4 GiB free.
                      BudgetCase{"square_16384_on_4GiB", qint64(16384) * 16384, kMaxImagePixels, 4 * kGiB, false},
                      BudgetCase{"square_16384_on_6GiB", qint64(16384) * 16384, kMaxImagePixels, 6 * kGiB, true},
                      // The cap holds whatever the memory.
                      BudgetCase{"over_the_pixel_cap", kMaxImagePixels + 1, kMaxImagePixels, qint64(1) << 62,
                                 false},
                      BudgetCase{"over_a_lowered_cap", 5, 4, 64 * kGiB, false},
                      BudgetCase{"no_memory_at_all", 1, kMaxImagePixels, 0, false}),
    [](const auto& info) { return std::string(info.param.pszName); });

// The 64-byte run-length file that claims 16384 x 16384: on a machine with 4 GiB to give it is
// refused as out of memory before the picture's memory is taken.
TEST(MemoryBudgetDocument, ATinyFileClaimingMoreThanTheMachineHasIsOutOfMemory)
{
    CRawBmp bmp;
    bmp.nBitCount = 8;
    bmp.nCompression = 1;
    bmp.nWidth = bmp.nHeight = 16384;
    bmp.palette = {RGB(1, 2, 3)};
    bmp.nColorsUsed = 1;
    bmp.pixels = Hex("0400 0001");
    const QString strPath = WriteTempFile(QStringLiteral("claims_16384.bmp"), bmp.Bytes());

    CTavroDoc doc;
    doc.SetAvailableMemory(4 * kGiB);
    CMessageRecorder recorder;
    CHeapWatch watch;
    EXPECT_FALSE(doc.OnOpenDocument(strPath));
    EXPECT_LT(watch.PeakBytes(), std::size_t(4) << 20);
    EXPECT_EQ(recorder.messages, QStringList{QString::fromUtf8("内存分配失败！")});
}

TEST(MemoryBudgetDocument, APictureWithinTheMemoryGivenLoads)
{
    BmpFileLayout layout;
    layout.nWidth = 10;
    layout.nHeight = 10;
    layout.pixel = [](int x, int y) { return RGB(x, y, 0); };
    const QString strPath = WriteTempFile(QStringLiteral("within_memory.bmp"), MakeBmp(layout));
    CTavroDoc doc;
    CMessageRecorder recorder;
    doc.SetAvailableMemory(100 * kLoadedBytesPerPixel - 1);
    EXPECT_FALSE(doc.OnOpenDocument(strPath));
    doc.SetAvailableMemory(100 * kLoadedBytesPerPixel);
    EXPECT_TRUE(doc.OnOpenDocument(strPath));
    EXPECT_EQ(recorder.messages, QStringList{QString::fromUtf8("内存分配失败！")});
}

// What the system can give is never more than an address-space limit leaves.
TEST(SystemMemory, FollowsTheAddressSpaceLimit)
{
    const qint64 nBefore = SystemAvailableMemory();
    EXPECT_GT(nBefore, 0);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &old), 0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    ASSERT_TRUE(statm.open(QIODevice::ReadOnly));
    const qint64 nVirtual = statm.readAll().split(' ').value(0).toLongLong() * sysconf(_SC_PAGESIZE);
    constexpr qint64 kRoom = qint64(256) << 20;
    rlimit tight = old;
    tight.rlim_cur = rlim_t(nVirtual + kRoom);
    if (old.rlim_max != RLIM_INFINITY && tight.rlim_cur > old.rlim_max)
        GTEST_SKIP() << "the hard limit is below what the test needs";
    ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
    const qint64 nLimited = SystemAvailableMemory();
    setrlimit(RLIMIT_AS, &old);
    EXPECT_LE(nLimited, kRoom);
    EXPECT_GT(nLimited, kRoom / 2);  // what the test itself took in between is small
}
} // namespace
