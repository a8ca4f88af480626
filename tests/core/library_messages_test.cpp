// What the libraries write to standard error while a picture decodes: caught, quoted, and
// standard error given back as it was.
#include "platform/library_messages.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// The program turns catching on at its start; these tests do so for themselves.
class LibraryMessages : public ::testing::Test
{
protected:
    void SetUp() override { CatchLibraryMessages(true); }
    void TearDown() override { CatchLibraryMessages(false); }
};

ino_t StandardErrorInode()
{
    struct stat st {};
    fstat(STDERR_FILENO, &st);
    return st.st_ino;
}
} // namespace

TEST_F(LibraryMessages, LinesAreCaughtQuotedAndStandardErrorComesBack)
{
    const ino_t before = StandardErrorInode();
    {
        CLibraryMessages outer;
        EXPECT_NE(StandardErrorInode(), before);
        std::fputs("libpng warning: iCCP: known incorrect sRGB profile\n", stderr);
        std::fputs("foo: Sorry, can not handle images with 32-bit samples.\n\n", stderr);
        std::fputs("libpng warning: iCCP: known incorrect sRGB profile\n", stderr);
        // The same line twice is quoted once; libtiff's lines name the library, not the made-up file.
        EXPECT_EQ(outer.Text(), QStringLiteral("libpng warning: iCCP: known incorrect sRGB profile; "
                                               "libtiff: Sorry, can not handle images with 32-bit samples."));
    }
    EXPECT_EQ(StandardErrorInode(), before);
}

TEST_F(LibraryMessages, EachCaptureQuotesOnlyWhatCameAfterItBegan)
{
    {
        CLibraryMessages earlier;
        std::fputs("libpng error: an earlier picture's\n", stderr);
    }
    CLibraryMessages later;
    std::fputs("libpng error: Read Error\n", stderr);
    EXPECT_EQ(later.Text(), QStringLiteral("libpng error: Read Error"));
}

TEST_F(LibraryMessages, OverlappingCapturesQuoteNothing)
{
    CLibraryMessages first;
    std::fputs("libpng error: Read Error\n", stderr);
    {
        // As another thread's picture would: neither can tell whose lines these are.
        CLibraryMessages second;
        std::fputs("libtiff: other\n", stderr);
        EXPECT_EQ(second.Text(), QString());
    }
    EXPECT_EQ(first.Text(), QString());
}

TEST_F(LibraryMessages, ALongOutpouringIsCutToAFewLines)
{
    CLibraryMessages capture;
    for (int i = 0; i < 1000; ++i)
        std::fprintf(stderr, "libtiff: warning %d\n", i);
    EXPECT_EQ(capture.Text(), QStringLiteral("libtiff: warning 0; libtiff: warning 1; libtiff: warning 2"));
}

TEST(LibraryMessagesOff, UntilTurnedOnStandardErrorStaysWhereItIs)
{
    const ino_t before = StandardErrorInode();
    CLibraryMessages capture;
    EXPECT_EQ(StandardErrorInode(), before);
    EXPECT_EQ(capture.Text(), QString());
}
