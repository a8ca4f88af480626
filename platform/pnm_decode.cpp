#include "platform/pnm_decode.h"

#include "platform/bmp_reader.h"

#include <climits>
#include <memory>
#include <new>

// Qt's own reader scales samples of other maximum values by truncating (65407 of 65535 comes
// out as 254, not 255) and leaves the pixels of a cut-off file undefined, so the program reads
// this simple format itself.
namespace {
bool IsSpace(int ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}

class CPnmScanner
{
public:
    explicit CPnmScanner(CBmpReader& reader) : m_reader(reader) {}

    // The next unsigned decimal number of a header or a plain picture, after white space and,
    // where bComments, comments. False at the end of the file, on anything else, or past nMax.
    bool Number(qint64 nMax, qint64& nValue, bool bComments)
    {
        int ch = Next();
        for (;;) {
            if (bComments && ch == '#') {
                while (ch != -1 && ch != '\n' && ch != '\r')
                    ch = Next();
            } else if (IsSpace(ch)) {
                ch = Next();
            } else {
                break;
            }
        }
        if (ch < '0' || ch > '9')
            return false;
        nValue = 0;
        while (ch >= '0' && ch <= '9') {
            nValue = nValue * 10 + (ch - '0');
            if (nValue > nMax)
                return false;
            ch = Next();
        }
        m_nPending = ch;  // the character that ended the number
        return true;
    }
    // One bit of a plain PBM: its digits need no white space between them.
    bool Bit(int& nBit)
    {
        int ch = Next();
        while (IsSpace(ch))
            ch = Next();
        if (ch != '0' && ch != '1')
            return false;
        nBit = ch - '0';
        return true;
    }
    // After the header's last number: exactly one white-space character ends it.
    bool EndOfHeader() { return IsSpace(TakePending()); }
    int Next()
    {
        if (m_nPending != kNone)
            return TakePending();
        ++m_nConsumed;
        return m_reader.Byte();
    }
    qint64 Consumed() const { return m_nConsumed; }

private:
    static constexpr int kNone = INT_MIN;
    int TakePending()
    {
        const int ch = m_nPending;
        m_nPending = kNone;
        return ch;
    }
    CBmpReader& m_reader;
    int m_nPending = kNone;
    qint64 m_nConsumed = 0;
};

int Scale(qint64 nSample, qint64 nMaxVal)
{
    return int((nSample * 255 * 2 + nMaxVal) / (2 * nMaxVal));
}
} // namespace

namespace {
// What a PNM header says: the kind (P1 .. P6), the size and the largest sample value.
struct CPnmHeader {
    bool bBits = false;    // P1, P4: one bit a pixel, 1 for black
    bool bColour = false;  // P3, P6: three samples a pixel
    bool bPlain = false;   // P1 .. P3: samples written as decimal numbers
    qint64 nWidth = 0, nHeight = 0, nMaxVal = 1;
};

// Reads the header up to the one white-space character that ends it.
EPictureLoadResult ReadPnmHeader(CPnmScanner& scan, CPnmHeader& header)
{
    if (scan.Next() != 'P')
        return EPictureLoadResult::NotAPicture;
    const int nType = scan.Next() - '0';
    if (nType < 1 || nType > 6)
        return EPictureLoadResult::NotAPicture;
    header.bBits = nType == 1 || nType == 4;
    header.bColour = nType == 3 || nType == 6;
    header.bPlain = nType <= 3;
    if (!scan.Number(INT_MAX, header.nWidth, true) || !scan.Number(INT_MAX, header.nHeight, true) ||
        (!header.bBits && !scan.Number(65535, header.nMaxVal, true)) || !scan.EndOfHeader())
        return EPictureLoadResult::Unreadable;
    if (header.nWidth == 0 || header.nHeight == 0 || header.nMaxVal == 0)
        return EPictureLoadResult::Unreadable;
    return EPictureLoadResult::Ok;
}

// The fewest bytes after the header that can hold the picture: a plain picture needs at least one digit a
// sample (and white space between numbers), a raw one exactly its rows.
qint64 PnmBytesNeeded(const CPnmHeader& header)
{
    const qint64 nSamples = header.nWidth * header.nHeight * (header.bColour ? 3 : 1);
    const int nSampleBytes = header.nMaxVal > 255 ? 2 : 1;
    if (header.bPlain)
        return header.bBits ? nSamples : 2 * nSamples - 1;
    return header.bBits ? (header.nWidth + 7) / 8 * header.nHeight : nSamples * nSampleBytes;
}

// Decodes the pixels row by row into the column-major pBits; false when the file is cut short
// or a sample exceeds the maximum value.
bool DecodePnmPixels(CBmpReader& reader, CPnmScanner& scan, const CPnmHeader& header, COLORREF* pBits)
{
    const int w = int(header.nWidth), h = int(header.nHeight);
    const int nSampleBytes = header.nMaxVal > 255 ? 2 : 1;
    const qint64 nMaxVal = header.nMaxVal;
    // A sample of the picture, already scaled to 0..255.
    auto sample = [&](int& nLevel) {
        qint64 v;
        if (header.bPlain) {
            if (!scan.Number(nMaxVal, v, false))
                return false;
        } else {
            const std::uint8_t* p = reader.Take(nSampleBytes);
            if (!p)
                return false;
            v = nSampleBytes == 2 ? (p[0] << 8) | p[1] : p[0];
            if (v > nMaxVal)
                return false;
        }
        nLevel = nMaxVal == 255 ? int(v) : Scale(v, nMaxVal);
        return true;
    };

    for (int y = 0; y < h; ++y) {
        COLORREF* pRow = pBits + y;
        int nPacked = 0;  // the byte of a raw PBM row that holds pixel x
        for (int x = 0; x < w; ++x) {
            COLORREF c;
            if (header.bBits) {
                int nBit;
                if (!header.bPlain) {
                    if (x % 8 == 0 && (nPacked = reader.Byte()) < 0)
                        return false;
                    nBit = (nPacked >> (7 - x % 8)) & 1;
                } else if (!scan.Bit(nBit))
                    return false;
                c = nBit ? RGB(0, 0, 0) : RGB(255, 255, 255);
            } else if (header.bColour) {
                int r, g, b;
                if (!sample(r) || !sample(g) || !sample(b))
                    return false;
                c = RGB(r, g, b);
            } else {
                int v;
                if (!sample(v))
                    return false;
                c = GrayColor(v);
            }
            pRow[std::size_t(x) * std::size_t(h)] = c;
        }
    }
    return true;
}
} // namespace

bool ReadPnmSize(CBmpReader& reader, QSize& size)
{
    if (!reader.Seek(0))
        return false;
    CPnmScanner scan(reader);
    CPnmHeader header;
    if (ReadPnmHeader(scan, header) != EPictureLoadResult::Ok)
        return false;
    size = QSize(int(header.nWidth), int(header.nHeight));
    return true;
}

EPictureLoadResult LoadPnm(QIODevice& dev, const CMemoryBudget& budget, CPaneBitmap& bmpOut)
{
    bmpOut.DeleteObject();
    if (!dev.isReadable() || dev.isSequential())
        return EPictureLoadResult::NotAPicture;
    CBmpReader reader(dev);
    if (!reader.Seek(0))
        return EPictureLoadResult::NotAPicture;
    CPnmScanner scan(reader);
    CPnmHeader header;
    if (const EPictureLoadResult result = ReadPnmHeader(scan, header); result != EPictureLoadResult::Ok)
        return result;
    if (!FitsMemoryBudget(header.nWidth * header.nHeight, budget))
        return EPictureLoadResult::TooLarge;
    if (reader.Size() - scan.Consumed() < PnmBytesNeeded(header))
        return EPictureLoadResult::Unreadable;

    const int w = int(header.nWidth), h = int(header.nHeight);
    CPixelBlock pBits = AllocatePixels(std::size_t(w) * std::size_t(h));
    if (!pBits)
        return EPictureLoadResult::TooLarge;
    if (!DecodePnmPixels(reader, scan, header, pBits.get()))
        return EPictureLoadResult::Unreadable;
    bmpOut.Attach(std::move(pBits), w, h);
    return EPictureLoadResult::Ok;
}
