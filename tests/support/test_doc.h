// Building documents and BMP files for the tests.
#pragma once

#include "doc/image_document.h"
#include "platform/message_box.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// AddressSanitizer, as GCC and clang each announce it: the tests that cap the address space
// skip under it, since it reserves more than any cap leaves.
#if defined(__SANITIZE_ADDRESS__)
#define TAVRO_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVRO_TEST_ASAN 1
#endif
#endif
#ifndef TAVRO_TEST_ASAN
#define TAVRO_TEST_ASAN 0
#endif
// ThreadSanitizer, likewise: it maps its shadow memory before main() runs, so a process under
// a cap on its address space cannot even start.
#if defined(__SANITIZE_THREAD__)
#define TAVRO_TEST_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TAVRO_TEST_TSAN 1
#endif
#endif
#ifndef TAVRO_TEST_TSAN
#define TAVRO_TEST_TSAN 0
#endif
// The first line of a test that caps its own or a child's address space.
#define TAVRO_SKIP_UNDER_SANITIZERS_THAT_MAP_MORE()                                                  \
    do {                                                                                           \
        if (TAVRO_TEST_ASAN || TAVRO_TEST_TSAN)                                                    \
            GTEST_SKIP() << "the sanitizer maps more address space than any cap leaves";           \
    } while (0)

// The address space this process has mapped now, in bytes (0 when it cannot be told).
long long MappedAddressSpace();

// Opens a W x H picture whose colour at (x, y) is fn(x, y) as pane 0 of doc.
void OpenPicture(CTavroDoc& doc, int nWidth, int nHeight, const std::function<COLORREF(int, int)>& fn);
// Same, grey levels given row by row (levels[y][x]).
void OpenGrayRows(CTavroDoc& doc, const std::vector<std::vector<int>>& levels);
// Pane nPane's grey levels row by row.
std::vector<std::vector<int>> GrayRows(const CTavroDoc& doc, int nPane);
// Fills the bitmap of pane nPane with c, without echo. With a colour no worker writes, the
// pixels still holding it afterwards are the ones a worker left alone.
void FillPane(CTavroDoc& doc, int nPane, COLORREF c);

// Everything a document shows and keeps: size, path, captions, every pane's pixels and the
// pixel buffer. Two equal snapshots are byte for byte the same document.
struct CDocSnapshot {
    explicit CDocSnapshot(const CTavroDoc& doc);
    bool operator==(const CDocSnapshot&) const = default;
    int nWidth = 0, nHeight = 0;
    QString strPath;
    QStringList captions;        // "(null)" for a pane that is not drawn
    QList<QByteArray> panes;     // "(none)" for a pane without a bitmap
    QByteArray pixels;           // empty without a buffer
};

// A message text with "%1" standing for strPath, as the messages about a file name it.
QString MessageFor(const char* pszText, const QString& strPath);

// Records every message the core shows while it lives.
class CMessageRecorder
{
public:
    CMessageRecorder();
    ~CMessageRecorder();
    QStringList messages;

private:
    MessageBoxHandler m_previous;
};

// Records every echoed pixel and every invalidate.
class CRecordingLink : public CEchoTarget
{
public:
    struct Echo {
        int nPane, xGrid, yGrid;
        COLORREF c;
    };
    void EchoPixel(int nPane, int xGrid, int yGrid, COLORREF c) override { echoes.push_back({nPane, xGrid, yGrid, c}); }
    void InvalidateAll() override { ++nInvalidates; }
    std::vector<Echo> echoes;
    int nInvalidates = 0;
};

// Builds BMP files byte by byte, the way the format lays them out.
struct BmpFileLayout {
    int nWidth = 0;
    int nHeight = 0;            // negative: top-down
    int nBitCount = 24;         // 1, 4, 8, 16, 24, 32
    bool bOs2Header = false;    // 12-byte BITMAPCOREHEADER instead of the 40-byte one
    std::vector<COLORREF> palette;  // for 1, 4 and 8 bits
    // Pixel (x, y) with y counted from the top: a colour for 16/24/32 bits, an index otherwise.
    std::function<std::uint32_t(int, int)> pixel;
};
QByteArray MakeBmp(const BmpFileLayout& layout);

// A file in a fresh temporary folder that lives as long as the test process.
QString WriteTempFile(const QString& strName, const QByteArray& bytes);
QString TempDir();

// The commands of the table that run at least one step, in the table's order, and a test name
// for each, its ID (ID_SEG_SOBEL): for a test run once per command.
std::vector<const CCommandDesc*> CommandsWithSteps();
std::string CommandIdName(const testing::TestParamInfo<const CCommandDesc*>& info);
