/*
 * Turns compact test data into documents and files, and documents back into values a test can
 * compare. Colour functions and grey rows become an in-memory image that the document opens; pixel
 * functions and palettes become BMP bytes, which can then be written to one temporary folder. In
 * the other direction, snapshots and grey rows copy out what a document holds, and a recorder
 * collects message texts while it is installed as the handler. A fatal assertion in a helper ends
 * just that helper, so the calling test goes on.
 */
#include "tests/support/test_doc.h"

#include "platform/message_box.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

#include <unistd.h>

void OpenPicture(CTavroDoc& doc, int nWidth, int nHeight, const std::function<COLORREF(int, int)>& fn)
{
    QImage img(nWidth, nHeight, QImage::Format_RGB32);
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            img.setPixel(x, y, ColorRefToQRgb(fn(x, y)));
    ASSERT_TRUE(doc.OnOpenImage(img));
}

QString MessageFor(const char* pszText, const QString& strPath)
{
    // Plain replacement, not QString::arg: a text without "%1" comes back unchanged, and one with
    // several gets the path in each place.
    QString str = QString::fromUtf8(pszText);
    str.replace(QStringLiteral("%1"), strPath);
    return str;
}

CDocSnapshot::CDocSnapshot(const CTavroDoc& doc)
    : nWidth(doc.PaneWidth()), nHeight(doc.PaneHeight()), strPath(doc.GetPathName())
{
    for (int nPane = 0; nPane < 4; ++nPane) {
        const char* pszCaption = doc.GetCaption(nPane);
        captions.append(pszCaption ? QString::fromUtf8(pszCaption) : QStringLiteral("(null)"));
        const CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
        // The size is appended to the raw pixels so that a 2 x 3 and a 3 x 2 pane with the same
        // bytes still compare unequal.
        if (pBmp && pBmp->HasBits())
            panes.append(QByteArray(reinterpret_cast<const char*>(pBmp->Bits()),
                                    qsizetype(pBmp->Width()) * pBmp->Height() * qsizetype(sizeof(COLORREF))) +
                         QByteArray::number(pBmp->Width()) + 'x' + QByteArray::number(pBmp->Height()));
        else
            panes.append(QByteArrayLiteral("(none)"));
    }
    // The buffer is one block, column after column.
    if (doc.HasSourcePixels())
        pixels = QByteArray(reinterpret_cast<const char*>(doc.SourceColumn(0)),
                            qsizetype(nWidth) * nHeight * qsizetype(sizeof(COLORREF)));
}

void OpenGrayRows(CTavroDoc& doc, const std::vector<std::vector<int>>& levels)
{
    // The first row sets the width, so no later row may be shorter. No rows at all give 0 x 0
    // without touching levels[0].
    const int h = int(levels.size()), w = h ? int(levels[0].size()) : 0;
    OpenPicture(doc, w, h, [&](int x, int y) { return GrayColor(levels[y][x]); });
}

std::vector<std::vector<int>> GrayRows(const CTavroDoc& doc, int nPane)
{
    std::vector<std::vector<int>> rows(doc.PaneHeight(), std::vector<int>(doc.PaneWidth()));
    for (int y = 0; y < doc.PaneHeight(); ++y)
        for (int x = 0; x < doc.PaneWidth(); ++x)
            rows[y][x] = doc.GetGray(x, y, nPane);
    return rows;
}

void FillPane(CTavroDoc& doc, int nPane, COLORREF c)
{
    CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
    ASSERT_NE(pBmp, nullptr);
    for (int x = 0; x < pBmp->Width(); ++x)
        for (int y = 0; y < pBmp->Height(); ++y)
            pBmp->SetPixel(x, y, c);
}

CMessageRecorder::CMessageRecorder()
{
    // The handler holds this recorder's address, so the recorder must be destroyed before anything
    // else could call a dangling handler; nested recorders must end in reverse order for the right
    // handler to come back.
    m_previous = SetMessageBoxHandler([this](const QString& s) { messages.append(s); });
}

CMessageRecorder::~CMessageRecorder()
{
    SetMessageBoxHandler(std::move(m_previous));
}

namespace {
void Put16(QByteArray& b, int v)
{
    // Low byte first. Masking keeps the two's complement form of a negative value: -2 becomes FE
    // FF.
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}
void Put32(QByteArray& b, qint64 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}
} // namespace

QByteArray MakeBmp(const BmpFileLayout& layout)
{
    const int w = layout.nWidth, h = layout.nHeight < 0 ? -layout.nHeight : layout.nHeight;
    const int bpp = layout.nBitCount;
    // Above 8 bits a pixel is a colour, so a palette given in the layout is left out of the file
    // and of the pixel offset.
    const int nPalette = bpp <= 8 ? int(layout.palette.size()) : 0;
    const int nInfo = layout.bOs2Header ? 12 : 40;
    const int nPalEntry = layout.bOs2Header ? 3 : 4;
    // Rows are padded to a multiple of four bytes: 6 pixels of 24 bits are 144 bits, (144 + 31) /
    // 32 = 5 words, hence 20 bytes for 18 of data.
    const int nStride = ((w * bpp + 31) / 32) * 4;
    const int nOffset = 14 + nInfo + nPalette * nPalEntry;

    QByteArray b;
    b.append("BM");
    Put32(b, nOffset + qint64(nStride) * h);
    Put32(b, 0);
    Put32(b, nOffset);
    Put32(b, nInfo);
    if (layout.bOs2Header) {
        Put16(b, w);
        Put16(b, layout.nHeight);
        Put16(b, 1);
        Put16(b, bpp);
    } else {
        Put32(b, w);
        Put32(b, layout.nHeight);
        Put16(b, 1);
        Put16(b, bpp);
        Put32(b, 0);  // BI_RGB
        Put32(b, qint64(nStride) * h);
        Put32(b, 2835);
        Put32(b, 2835);
        Put32(b, nPalette);
        Put32(b, 0);
    }
    for (int i = 0; i < nPalette; ++i) {
        const COLORREF c = layout.palette[i];
        b.append(char(GetBValue(c)));
        b.append(char(GetGValue(c)));
        b.append(char(GetRValue(c)));
        if (!layout.bOs2Header)
            b.append(char(0));
    }
    for (int row = 0; row < h; ++row) {
        // Bottom-up files store the bottom row first.
        const int y = layout.nHeight < 0 ? row : h - 1 - row;
        // Starts all zero because the 1 and 4 bit cases OR their pixels in, and because the
        // padding is never written.
        QByteArray line(nStride, '\0');
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = layout.pixel(x, y);
            switch (bpp) {
            // The leftmost pixel takes the highest bit: x = 9 lands in byte 1, bit 6.
            case 1: line[x / 8] = char(line[x / 8] | ((v & 1) << (7 - x % 8))); break;
            case 4: line[x / 2] = char(line[x / 2] | ((v & 0xF) << (x % 2 ? 0 : 4))); break;
            case 8: line[x] = char(v); break;
            case 16: {
                // 5-5-5: the 8-bit components' top five bits
                const int r = GetRValue(v) >> 3, g = GetGValue(v) >> 3, bl = GetBValue(v) >> 3;
                // Pure red, 255, gives 31 << 10 = 0x7C00, stored as 00 7C.
                const int px = (r << 10) | (g << 5) | bl;
                line[2 * x] = char(px & 0xFF);
                line[2 * x + 1] = char(px >> 8);
                break;
            }
            case 24:
                line[3 * x] = char(GetBValue(v));
                line[3 * x + 1] = char(GetGValue(v));
                line[3 * x + 2] = char(GetRValue(v));
                break;
            case 32:
                line[4 * x] = char(GetBValue(v));
                line[4 * x + 1] = char(GetGValue(v));
                line[4 * x + 2] = char(GetRValue(v));
                line[4 * x + 3] = char(v >> 24);
                break;
            }
        }
        b.append(line);
    }
    return b;
}

QString TempDir()
{
    // Made on the first call and removed when the process ends normally, so all callers share one
    // folder and must pick distinct names.
    static QTemporaryDir s_dir;
    return s_dir.path();
}

QString WriteTempFile(const QString& strName, const QByteArray& bytes)
{
    const QString strPath = QDir(TempDir()).filePath(strName);
    QFile file(strPath);
    // EXPECT, since a fatal assertion cannot be used in a function that returns a value; the path
    // is returned even when opening failed.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return strPath;
}

std::vector<const CCommandDesc*> CommandsWithSteps()
{
    std::vector<const CCommandDesc*> commands;
    for (const CCommandDesc& cmd : CommandTable())
        if (cmd.StepCount() > 0)
            commands.push_back(&cmd);
    return commands;
}

std::string CommandIdName(const testing::TestParamInfo<const CCommandDesc*>& info)
{
    // Used as a test name, so it must be unique and hold just letters, digits and underscores.
    return info.param->pszIdName;
}

long long MappedAddressSpace()
{
    long long nPages = 0;
    // The first number in statm is the total mapped size in pages. If it cannot be opened or
    // parsed, the count stays 0 and so does the result.
    if (FILE* pStatm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(pStatm, "%lld", &nPages) != 1)
            nPages = 0;
        std::fclose(pStatm);
    }
    return nPages * sysconf(_SC_PAGESIZE);
}
