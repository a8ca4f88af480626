// Files of every kind made to break a reader: cut short at many lengths, huge sizes claimed in
// tiny files, zero sizes. Each is refused with one message and the document untouched, or
// shows a picture that is fully defined (the same under two different heap contents); none
// takes memory beyond what the picture itself would cost.
#include "fuzz/picture_seeds.h"
#include "platform/bmp_loader.h"
#include "res/resource.h"
#include "tests/core/heap_watch.h"
#include "tests/support/picture_files.h"
#include "tests/support/test_doc.h"

#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace {
QImage Ramp(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, (x * y) & 255));
    return img;
}

struct CSourceCase {
    const char* pszName;
    std::function<QByteArray()> make;
};
void PrintTo(const CSourceCase& c, std::ostream* os) { *os << c.pszName; }

std::vector<int> RampIndices(int w, int h)
{
    std::vector<int> v;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            v.push_back((x + y) % 4);
    return v;
}

const CSourceCase kSources[] = {
    {"png", [] { return QtEncoded(Ramp(40, 30), "png"); }},
    // A palette and a text chunk ahead of the pixels: cuts fall inside each.
    {"png_palette_with_text", [] {
         QImage img = Ramp(40, 30);
         img.setText(QStringLiteral("x"), QStringLiteral("y"));
         return QtEncoded(img.convertToFormat(QImage::Format_Indexed8), "png");
     }},
    {"jpeg", [] { return QtEncoded(Ramp(40, 30), "jpeg"); }},
    {"tiff", [] { return QtEncoded(Ramp(40, 30), "tiff"); }},
    {"gif", [] { return MakeGif(40, 30, {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(9, 9, 9)}, RampIndices(40, 30)); }},
    {"webp", [] { return QtEncoded(Ramp(40, 30), "webp"); }},
    {"pgm_raw", [] { return MakePnm(5, 40, 30, 255, std::vector<int>(1200, 77)); }},
    {"ppm_plain", [] { return MakePnm(3, 10, 6, 255, std::vector<int>(180, 200)); }},
    {"pbm_raw", [] { return MakePnm(4, 40, 30, 1, RampIndices(40, 30)); }},
};

QByteArray Bytes(const CTavroDoc& doc, bool bLoaded)
{
    if (!bLoaded)
        return QByteArrayLiteral("refused");
    const CPaneBitmap* pBmp = doc.GetPaneBitmap(0);
    return QByteArray(reinterpret_cast<const char*>(pBmp->Bits()), qsizetype(pBmp->Width()) * pBmp->Height() * 4);
}

struct COpenOutcome {
    bool bLoaded;
    QStringList messages;
    QByteArray shown;
};

// Opens strPath into a document that holds a picture already, with every new block of the
// heap (ours and the readers' alike) filled with one byte first.
COpenOutcome OpenOver(const QString& strPath, int nFill)
{
    CTavroDoc doc;
    OpenPicture(doc, 3, 2, [](int x, int y) { return RGB(x, y, 1); });
    const CDocSnapshot before(doc);
    doc.SetMaxImagePixels(1 << 20);
    CMessageRecorder recorder;
    bool bLoaded;
    {
        CHeapWatch watch(nFill);
        mallopt(M_PERTURB, nFill == 0 ? 0x55 : 0xAA);
        bLoaded = doc.OnOpenDocument(strPath);
        mallopt(M_PERTURB, 0);
    }
    if (!bLoaded) {
        EXPECT_TRUE(CDocSnapshot(doc) == before) << "a refused file changed the document";
    }
    return {bLoaded, recorder.messages, Bytes(doc, bLoaded)};
}

class CutShort : public ::testing::TestWithParam<CSourceCase> {};

TEST_P(CutShort, IsRefusedOrFullyDefinedAtEveryLength)
{
    const QByteArray whole = GetParam().make();
    ASSERT_GT(whole.size(), 20);
    std::vector<qsizetype> lengths;
    for (qsizetype n = 0; n < std::min<qsizetype>(whole.size(), 80); ++n)
        lengths.push_back(n);
    for (int i = 1; i < 60; ++i)
        lengths.push_back(80 + (whole.size() - 81) * i / 60);
    for (const qsizetype n : lengths) {
        const QString strPath = WriteTempFile(QStringLiteral("cut_%1.img").arg(GetParam().pszName), whole.left(n));
        const COpenOutcome first = OpenOver(strPath, 0x00);
        const COpenOutcome second = OpenOver(strPath, 0xFF);
        ASSERT_EQ(first.bLoaded, second.bLoaded) << "cut at " << n;
        if (!first.bLoaded) {
            ASSERT_EQ(first.messages.size(), 1) << "cut at " << n;
            EXPECT_TRUE(first.messages[0].contains(strPath) || first.messages[0] == QStringLiteral("内存分配失败！"))
                << first.messages[0].toStdString();
        } else {
            ASSERT_EQ(first.shown, second.shown) << "cut at " << n << ": part of the picture is undefined";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CutShort, ::testing::ValuesIn(kSources),
                         [](const auto& info) { return std::string(info.param.pszName); });

// What the measurements decided: Qt's PNG reader fails on a cut-off file but hands back rows it
// never wrote, so a cut PNG is refused; libjpeg fills what a cut-off JPEG lacks with grey (a
// defined fill, the same whatever the heap held), and that picture is shown.
TEST(CutShortDecision, PngIsRefusedJpegShowsGreyWhereDataIsMissing)
{
    QImage flat(128, 128, QImage::Format_RGB32);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            flat.setPixel(x, y, (x / 4 + y / 4) % 2 ? qRgb(200, 30, 40) : qRgb(20, 230, 40));
    CMessageRecorder recorder;
    {
        const QByteArray png = QtEncoded(Ramp(64, 64), "png");
        const QString strPath = WriteTempFile(QStringLiteral("half.png"), png.left(png.size() / 2));
        CTavroDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(strPath));
        ASSERT_EQ(recorder.messages.size(), 1);
        EXPECT_TRUE(recorder.messages[0].startsWith(QStringLiteral("无法读取图像文件 ") + strPath));
    }
    const QByteArray jpeg = QtEncoded(flat, "jpeg", 90);
    CTavroDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(WriteTempFile(QStringLiteral("half.jpg"), jpeg.left(jpeg.size() * 3 / 4))));
    const COLORREF cTop = doc.GetPaneBitmap(0)->GetPixel(5, 1), cBottom = doc.GetPaneBitmap(0)->GetPixel(127, 127);
    EXPECT_NEAR(GetRValue(cTop), 200, 12);
    EXPECT_NEAR(GetGValue(cTop), 30, 12);
    EXPECT_EQ(cBottom, RGB(128, 128, 128));
}

struct CClaimCase {
    const char* pszName;
    std::function<QByteArray()> make;
    const char* pszMessage;  // "%1" is the path
};
void PrintTo(const CClaimCase& c, std::ostream* os) { *os << c.pszName; }

QByteArray GifClaiming(int w, int h)
{
    QByteArray gif = MakeGif(1, 1, {qRgb(1, 2, 3)}, {0});
    gif[6] = char(w & 0xFF);
    gif[7] = char(w >> 8);
    gif[8] = char(h & 0xFF);
    gif[9] = char(h >> 8);
    return gif;
}

const char* const kTooLarge = "内存分配失败！";

// 43 bytes: a 16000 x 16000 screen holding one 1 x 1 frame.
const char* const kScreenGif = "474946383961803e803ef00000000000ffffff21f90400010000002c00000000010001000002024401003b";
const char* const kUnreadable = "无法读取图像文件 %1";

const CClaimCase kClaims[] = {
    {"png_100000_squared", [] { return MakePngHeaderOnly(100000, 100000); }, kTooLarge},
    {"png_2pow31_wide", [] { return MakePngHeaderOnly(0x7FFFFFFF, 1); }, kUnreadable},
    {"png_16000_squared_in_a_tiny_file", [] { return MakePngHeaderOnly(16000, 16000, QByteArray(20, 'x')); }, kUnreadable},
    {"png_zero_size", [] { return MakePngHeaderOnly(0, 0); }, kUnreadable},
    {"jpeg_65500_squared", [] { return WithJpegFrameSize(QtEncoded(Ramp(16, 16), "jpeg"), 65500, 65500); }, kTooLarge},
    {"jpeg_zero_size", [] { return WithJpegFrameSize(QtEncoded(Ramp(16, 16), "jpeg"), 0, 0); }, kUnreadable},
    // The decoder fills the whole screen, however small the frame on it.
    {"gif_65535_squared", [] { return GifClaiming(65535, 65535); }, kTooLarge},
    {"gif_16000_squared_screen_1x1_frame", [] { return QByteArray::fromHex(kScreenGif); }, kTooLarge},
    {"webp_16000_squared_canvas_1x1_frame",
     [] { return MakeAnimatedWebP(16000, 16000, MakeSeedRamp(2, 2).copy(0, 0, 1, 1), 0, 0); }, kTooLarge},
    {"apng_16000_squared_canvas_1x1_frame",
     [] { return MakeAnimatedPng(16000, 16000, MakeSeedRamp(2, 2).copy(0, 0, 1, 1), 0, 0, false); }, kTooLarge},
    {"pgm_100000_squared", [] { return QByteArray("P5\n100000 100000\n255\n\x01\x02"); }, kTooLarge},
    {"pgm_plain_10000_squared_in_a_tiny_file", [] { return QByteArray("P2\n10000 10000\n255\n1 2 3\n"); }, kUnreadable},
    {"pgm_zero_size", [] { return QByteArray("P5\n0 0\n255\n"); }, kUnreadable},
    {"pgm_size_past_int", [] { return QByteArray("P5\n99999999999 1\n255\n\x01"); }, kUnreadable},
    {"pgm_sample_over_maxval", [] { return QByteArray("P2\n2 1\n100\n50 101\n"); }, kUnreadable},
    {"pgm_maxval_0", [] { return QByteArray("P5\n1 1\n0\n\x00", 10); }, kUnreadable},
    {"ppm_maxval_70000", [] { return QByteArray("P6\n1 1\n70000\n\x01\x02\x03\x04\x05\x06"); }, kUnreadable},
};

// Peak resident memory an open adds, measured in a child process so that nothing the rest of
// the tests did can hide it.
long long PeakGrowthBytes(const std::function<void()>& fn)
{
    long long nRssBefore = 0;
    if (FILE* pStatm = std::fopen("/proc/self/statm", "r")) {
        long long nSize = 0, nResident = 0;
        if (std::fscanf(pStatm, "%lld %lld", &nSize, &nResident) == 2)
            nRssBefore = nResident * sysconf(_SC_PAGESIZE);
        std::fclose(pStatm);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        fn();
        _exit(0);
    }
    int nStatus = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &nStatus, 0, &usage) != pid || !WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0)
        return -1;
    return usage.ru_maxrss * 1024LL - nRssBefore;
}

class HugeOrEmptyClaim : public ::testing::TestWithParam<CClaimCase> {};

TEST_P(HugeOrEmptyClaim, IsRefusedBeforeThePictureCostsMemory)
{
    const CClaimCase& c = GetParam();
    const QString strPath = WriteTempFile(QStringLiteral("%1.img").arg(c.pszName), c.make());
    CTavroDoc doc;
    OpenPicture(doc, 3, 2, [](int x, int y) { return RGB(x, y, 1); });
    const CDocSnapshot before(doc);
    doc.SetMaxImagePixels(kMaxImagePixels);  // the program's own budget
    CMessageRecorder recorder;
    EXPECT_FALSE(doc.OnOpenDocument(strPath));
    ASSERT_EQ(recorder.messages.size(), 1);
    EXPECT_TRUE(recorder.messages[0].startsWith(MessageFor(c.pszMessage, strPath))) << recorder.messages[0].toStdString();
    EXPECT_TRUE(CDocSnapshot(doc) == before);

    const long long nGrowth = PeakGrowthBytes([&] {
        CTavroDoc child;
        child.OnOpenDocument(strPath);
    });
    ASSERT_GE(nGrowth, -1024LL * 1024 * 1024) << "the child did not finish";
    EXPECT_LT(nGrowth, 64LL * 1024 * 1024);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HugeOrEmptyClaim, ::testing::ValuesIn(kClaims),
                         [](const auto& info) { return std::string(info.param.pszName); });

// Qt's readers refuse on their own what exceeds their allocation limit: an open sets it so
// that a picture at the pixel budget fits in the widest form the readers decode into (8 bytes a
// pixel), neither left at Qt's default (256 MB, which would refuse pictures the budget allows)
// nor unlimited.
TEST(QtAllocationLimit, FollowsThePixelBudget)
{
    const QString strPath = WriteTempFile(QStringLiteral("limit.png"), QtEncoded(Ramp(4, 3), "png"));
    for (const qint64 nBudget : {qint64(12), qint64(1) << 24, kMaxImagePixels}) {
        QImageReader::setAllocationLimit(256);
        CTavroDoc doc;
        doc.SetMaxImagePixels(nBudget);
        ASSERT_TRUE(doc.OnOpenDocument(strPath));
        const qint64 nLimitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
        EXPECT_GT(nLimitBytes, 0) << "unlimited at a budget of " << nBudget;
        EXPECT_GE(nLimitBytes, nBudget * 8) << "at a budget of " << nBudget;
        EXPECT_LT(nLimitBytes, nBudget * 8 + 1024 * 1024) << "at a budget of " << nBudget;
    }
}

// A GIF may leave its screen size 0; Qt then shows the frame, which is fully defined.
TEST(GifScreen, ZeroScreenShowsTheFrame)
{
    CTavroDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(WriteTempFile(QStringLiteral("zero_screen.gif"), GifClaiming(0, 0))));
    EXPECT_EQ(doc.PaneWidth(), 1);
    EXPECT_EQ(doc.GetPaneBitmap(0)->GetPixel(0, 0), RGB(1, 2, 3));
}

// A picture over the budget is refused from its header, in every kind, before decoding: over
// the pixel cap, or needing more memory than the system can give (every source here is at
// least 60 pixels, 1200 bytes once loaded).
TEST_P(CutShort, WholeFileOverTheBudgetIsTooLarge)
{
    const QString strPath = WriteTempFile(QStringLiteral("budget_%1.img").arg(GetParam().pszName), GetParam().make());
    for (const bool bPixelCap : {true, false}) {
        CTavroDoc doc;
        if (bPixelCap)
            doc.SetMaxImagePixels(59);
        else
            doc.SetAvailableMemory(59 * kLoadedBytesPerPixel);
        CMessageRecorder recorder;
        CHeapWatch watch;
        EXPECT_FALSE(doc.OnOpenDocument(strPath)) << (bPixelCap ? "pixel cap" : "memory");
        EXPECT_EQ(recorder.messages, QStringList{QStringLiteral("内存分配失败！")});
        EXPECT_LT(watch.PeakBytes(), std::size_t(2 * 1024 * 1024));
    }
}

// --- Memory that runs out part-way ----------------------------------------------------------

// Memory can run out at any step of an open: the decoded picture, each of the three result
// panes, the pixel buffer. Whichever it is, the open is refused with "内存分配失败！" and the
// document keeps its picture, its results and its captions. Each step is reached in a child
// process whose address space is capped a little higher than in the one before.
struct CShortCase {
    const char* pszName;
    std::function<QByteArray()> make;
};
void PrintTo(const CShortCase& c, std::ostream* os) { *os << c.pszName; }

constexpr int kShortW = 1000, kShortH = 750;
constexpr long long kShortCopy = 4LL * kShortW * kShortH;  // one pane of the picture, 3 MB

const CShortCase kShortCases[] = {
    {"bmp", [] {
         BmpFileLayout layout;
         layout.nWidth = kShortW;
         layout.nHeight = kShortH;
         layout.pixel = [](int x, int y) { return std::uint32_t(RGB(x & 255, y & 255, 7)); };
         return MakeBmp(layout);
     }},
    {"png", [] { return QtEncoded(Ramp(kShortW, kShortH), "png"); }},
};

enum EChildOutcome { kLoaded = 10, kRefused, kRefusedButChanged, kWrongMessage };

// In the child: a document with a picture and a result, then the open of strPath with at most
// nRoom bytes of address space beyond what the process holds.
int OpenWithRoom(const QString& strPath, long long nRoom)
{
    // A fixed threshold: every large block is a mapping of its own, taken when asked for and
    // given back when freed, so the cap meets exactly the blocks the open asks for.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    {
        // Once without a cap, so that the readers and everything they load once are in place.
        CTavroDoc warm;
        warm.SetAvailableMemory(qint64(1) << 40);
        CMessageRecorder quiet;
        warm.OnOpenDocument(strPath);
    }
    malloc_trim(0);
    CTavroDoc doc;
    // The budget is told memory is plentiful, so that the cap meets the allocations themselves
    // and not the check made before them.
    doc.SetAvailableMemory(qint64(1) << 40);
    OpenPicture(doc, 3, 2, [](int x, int y) { return RGB(x * 90, y * 200, 5); });
    doc.OnCmdMsg(ID_SEG_SOBEL);
    const CDocSnapshot before(doc);
    CMessageRecorder recorder;
    recorder.messages.reserve(4);

    rlimit old{};
    getrlimit(RLIMIT_AS, &old);
    rlimit capped = old;
    capped.rlim_cur = rlim_t(MappedAddressSpace() + nRoom);
    setrlimit(RLIMIT_AS, &capped);
    const bool bLoaded = doc.OnOpenDocument(strPath);
    setrlimit(RLIMIT_AS, &old);

    if (bLoaded)
        return recorder.messages.isEmpty() ? kLoaded : kWrongMessage;
    if (recorder.messages != QStringList{QStringLiteral("内存分配失败！")})
        return kWrongMessage;
    return CDocSnapshot(doc) == before ? kRefused : kRefusedButChanged;
}

class MemoryShort : public ::testing::TestWithParam<CShortCase> {};

TEST_P(MemoryShort, AtAnyStepOfAnOpenKeepsTheDocument)
{
    TAVRO_SKIP_UNDER_SANITIZERS_THAT_MAP_MORE();
    const QString strPath = WriteTempFile(QStringLiteral("short_%1.img").arg(GetParam().pszName), GetParam().make());
    long long nLargestRefused = -1;
    // From 1 MB of room up to more than the whole open takes (five copies), a third of a
    // copy at a time, so that every step is reached.
    const long long nStep = kShortCopy / 3;
    long long nRoom = 1024 * 1024;
    int nOutcome = 0;
    for (; nRoom <= 7 * kShortCopy; nRoom += nStep) {
        const pid_t pid = fork();
        if (pid == 0)
            _exit(OpenWithRoom(strPath, nRoom));
        int nStatus = 0;
        ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
        ASSERT_TRUE(WIFEXITED(nStatus)) << "the child died with " << nRoom << " bytes of room";
        nOutcome = WEXITSTATUS(nStatus);
        ASSERT_NE(nOutcome, kRefusedButChanged) << "with " << nRoom << " bytes of room";
        ASSERT_NE(nOutcome, kWrongMessage) << "with " << nRoom << " bytes of room";
        ASSERT_TRUE(nOutcome == kLoaded || nOutcome == kRefused) << nOutcome;
        if (nOutcome == kRefused)
            nLargestRefused = nRoom;
    }
    EXPECT_EQ(nOutcome, kLoaded) << "the open failed even with room for all of it";
    // Room for three copies holds the decoded picture however it is read: a refusal beyond
    // that came from the result panes or the buffer.
    EXPECT_GT(nLargestRefused, 3 * kShortCopy) << "no cap fell on the result panes or the buffer";
}

INSTANTIATE_TEST_SUITE_P(Kinds, MemoryShort, ::testing::ValuesIn(kShortCases),
                         [](const auto& info) { return std::string(info.param.pszName); });
// --- PNG files too small for their rows -----------------------------------------------------

// The most a real file shrinks: flat pictures at the PNG writer's strongest compression, each
// far smaller than its rows (more than 700 times), still open.
TEST(PngSizeClaim, FlatPicturesAtTheStrongestCompressionOpen)
{
    for (const QImage::Format fmt : {QImage::Format_RGB32, QImage::Format_Grayscale8, QImage::Format_Mono}) {
        QImage img(4000, 600, fmt);
        img.fill(Qt::white);
        const QByteArray png = QtEncoded(img, "png", 0);
        const qint64 nRowBytes = fmt == QImage::Format_RGB32 ? 3 * 4000 : fmt == QImage::Format_Grayscale8 ? 4000 : 500;
        EXPECT_GT((nRowBytes + 1) * 600 / png.size(), 700) << "format " << int(fmt) << ": " << png.size() << " bytes";
        CTavroDoc doc;
        CMessageRecorder recorder;
        ASSERT_TRUE(doc.OnOpenDocument(WriteTempFile(QStringLiteral("flat.png"), png))) << int(fmt);
        const QRgb c = img.pixel(3999, 599);
        EXPECT_EQ(doc.GetPaneBitmap(0)->GetPixel(3999, 599), RGB(qRed(c), qGreen(c), qBlue(c))) << int(fmt);
    }
}

// A 60-byte PNG claiming 16000 x 16000 pixels is within the pixel cap, but no file that small
// holds them: it is refused as unreadable before Qt's reader reserves the gigabyte the picture
// would take, so a process without that much address space to spare gets the same answer.
TEST(PngSizeClaim, TinyFileClaimingAHugePictureIsUnreadableWithoutReservingIt)
{
    TAVRO_SKIP_UNDER_SANITIZERS_THAT_MAP_MORE();
    const QString strPath = WriteTempFile(QStringLiteral("claim.png"), MakePngHeaderOnly(16000, 16000, QByteArray(20, 'x')));
    const pid_t pid = fork();
    if (pid == 0) {
        CTavroDoc doc;
        doc.SetAvailableMemory(qint64(1) << 40);
        CMessageRecorder recorder;
        recorder.messages.reserve(4);
        rlimit old{};
        getrlimit(RLIMIT_AS, &old);
        rlimit capped = old;
        capped.rlim_cur = rlim_t(MappedAddressSpace() + 256LL * 1024 * 1024);
        setrlimit(RLIMIT_AS, &capped);
        const bool bLoaded = doc.OnOpenDocument(strPath);
        setrlimit(RLIMIT_AS, &old);
        _exit(!bLoaded && recorder.messages.size() == 1 &&
                      recorder.messages[0].startsWith(MessageFor(kUnreadable, strPath))
                  ? 0
                  : 1);
    }
    int nStatus = 0;
    ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 0) << "not refused as unreadable with 256 MB of address space to spare";
}
} // namespace
