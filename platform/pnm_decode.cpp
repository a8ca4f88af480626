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

EPictureLoadResult LoadPnm(QIODevice& dev, const CMemoryBudget& budget, CPaneBitmap& bmpOut)
{
    bmpOut.DeleteObject();
    if (!dev.isReadable() || dev.isSequential())
        return EPictureLoadResult::NotAPicture;
    CBmpReader reader(dev);
    if (!reader.Seek(0))
        return EPictureLoadResult::NotAPicture;
    CPnmScanner scan(reader);
    if (scan.Next() != 'P')
        return EPictureLoadResult::NotAPicture;
    const int nType = scan.Next() - '0';
    if (nType < 1 || nType > 6)
        return EPictureLoadResult::NotAPicture;
    const bool bBits = nType == 1 || nType == 4, bColour = nType == 3 || nType == 6;
    const bool bPlain = nType <= 3;

    qint64 nWidth = 0, nHeight = 0, nMaxVal = 1;
    if (!scan.Number(INT_MAX, nWidth, true) || !scan.Number(INT_MAX, nHeight, true) ||
        (!bBits && !scan.Number(65535, nMaxVal, true)) || !scan.EndOfHeader())
        return EPictureLoadResult::Unreadable;
    if (nWidth == 0 || nHeight == 0 || nMaxVal == 0)
        return EPictureLoadResult::Unreadable;
    if (!FitsMemoryBudget(nWidth * nHeight, budget))
        return EPictureLoadResult::TooLarge;

    // The smallest file that can hold the picture: a plain picture needs at least one digit a
    // sample (and white space between numbers), a raw one exactly its rows.
    const qint64 nSamples = nWidth * nHeight * (bColour ? 3 : 1);
    const int nSampleBytes = nMaxVal > 255 ? 2 : 1;
    const qint64 nNeeded = bPlain ? (bBits ? nSamples : 2 * nSamples - 1)
                                  : bBits ? (nWidth + 7) / 8 * nHeight : nSamples * nSampleBytes;
    if (reader.Size() - scan.Consumed() < nNeeded)
        return EPictureLoadResult::Unreadable;

    const int w = int(nWidth), h = int(nHeight);
    CPixelBlock pBits = AllocatePixels(std::size_t(w) * std::size_t(h));
    if (!pBits)
        return EPictureLoadResult::TooLarge;

    // A sample of the picture, already scaled to 0..255; false when the file is cut short or
    // the sample exceeds the maximum value.
    auto sample = [&](int& nLevel) {
        qint64 v;
        if (bPlain) {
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
        COLORREF* pRow = pBits.get() + y;
        int nPacked = 0;  // the byte of a raw PBM row that holds pixel x
        for (int x = 0; x < w; ++x) {
            COLORREF c;
            if (bBits) {
                int nBit;
                if (!bPlain) {
                    if (x % 8 == 0 && (nPacked = reader.Byte()) < 0)
                        return EPictureLoadResult::Unreadable;
                    nBit = (nPacked >> (7 - x % 8)) & 1;
                } else if (!scan.Bit(nBit))
                    return EPictureLoadResult::Unreadable;
                c = nBit ? RGB(0, 0, 0) : RGB(255, 255, 255);
            } else if (bColour) {
                int r, g, b;
                if (!sample(r) || !sample(g) || !sample(b))
                    return EPictureLoadResult::Unreadable;
                c = RGB(r, g, b);
            } else {
                int v;
                if (!sample(v))
                    return EPictureLoadResult::Unreadable;
                c = GrayColor(v);
            }
            pRow[std::size_t(x) * std::size_t(h)] = c;
        }
    }
    bmpOut.Attach(std::move(pBits), w, h);
    return EPictureLoadResult::Ok;
}
