// A picture read from a pipe: all of it, and a stream longer than the limit refused, however
// the writer hands its bytes over.
#include "platform/stream_input.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {
QByteArray Pattern(qint64 nBytes)
{
    QByteArray data(qsizetype(nBytes), '\0');
    for (qint64 i = 0; i < nBytes; ++i)
        data[qsizetype(i)] = char((i * 7 + i / 251) & 0xff);
    return data;
}

// Writes data into a pipe from another thread, in pieces of nPiece bytes with a pause between
// them, and reads it back as the program reads standard input.
EStreamRead ReadThroughPipe(const QByteArray& data, qint64 nLimit, bool bNonBlocking, qint64 nPiece, QByteArray& got)
{
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    if (bNonBlocking)
        ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    // A reader that stops early closes its end: the writer then gets EPIPE, not a signal.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    std::thread writer([&data, fd = fds[1], nPiece] {
        for (qint64 nDone = 0; nDone < data.size();) {
            const ssize_t n = ::write(fd, data.constData() + nDone, std::size_t(std::min(nPiece, data.size() - nDone)));
            if (n <= 0)
                break;
            nDone += n;
            if (nPiece < data.size())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ::close(fd);
    });
    int nErrno = 0;
    const EStreamRead result = ReadWholeStream(fds[0], nLimit, got, nErrno);
    ::close(fds[0]);
    writer.join();
    std::signal(SIGPIPE, previous);
    EXPECT_EQ(nErrno, 0);
    return result;
}

struct StreamCase {
    const char* pszName;
    qint64 nBytes;
    qint64 nLimit;
    bool bNonBlocking;
    qint64 nPiece;
    EStreamRead expected;
};

class StreamInput : public ::testing::TestWithParam<StreamCase> {};

TEST_P(StreamInput, ReadsAllOrRefusesPastTheLimit)
{
    const StreamCase& c = GetParam();
    const QByteArray data = Pattern(c.nBytes);
    QByteArray got;
    ASSERT_EQ(ReadThroughPipe(data, c.nLimit, c.bNonBlocking, c.nPiece, got), c.expected);
    if (c.expected == EStreamRead::Ok)
        EXPECT_TRUE(got == data) << got.size() << " of " << data.size() << " bytes";
    else
        EXPECT_TRUE(got.isEmpty());
}

constexpr qint64 kMiB = qint64(1) << 20;

INSTANTIATE_TEST_SUITE_P(
    Streams, StreamInput,
    ::testing::Values(StreamCase{"empty", 0, 100, false, 1, EStreamRead::Ok},
                      StreamCase{"small_in_one_piece", 1000, 100000, false, 1000, EStreamRead::Ok},
                      StreamCase{"over_several_chunks_exactly_the_limit", 3 * kMiB + 5, 3 * kMiB + 5, false, 3 * kMiB + 5,
                                 EStreamRead::Ok},
                      StreamCase{"one_byte_over_the_limit", 2 * kMiB + 1, 2 * kMiB, false, 2 * kMiB + 1,
                                 EStreamRead::TooLong},
                      StreamCase{"far_over_the_limit", 8 * kMiB, kMiB, false, 64 * 1024, EStreamRead::TooLong},
                      StreamCase{"trickling_in", 20000, 100000, false, 997, EStreamRead::Ok},
                      StreamCase{"non_blocking_and_trickling", 20000, 100000, true, 997, EStreamRead::Ok}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST(StreamInputFailure, AReadErrorIsReportedWithItsCause)
{
    QByteArray got = "left over";
    int nErrno = 0;
    // A descriptor open only for writing cannot be read.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    EXPECT_EQ(ReadWholeStream(fds[1], 100, got, nErrno), EStreamRead::Failed);
    EXPECT_EQ(nErrno, EBADF);
    EXPECT_TRUE(got.isEmpty());
    ::close(fds[0]);
    ::close(fds[1]);
}
} // namespace
