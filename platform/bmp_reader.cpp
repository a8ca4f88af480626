/*
 * Hands out the file's bytes from a buffer that Take() refills and Read() drains before it turns
 * to the device itself. The device stands just after the buffered bytes, so the caller's position
 * is m_nDevPos less the unread count; each device read must move m_nDevPos by the same amount. A
 * seek throws the buffer away.
 */
#include "platform/bmp_reader.h"

#include <algorithm>
#include <cstring>

namespace {
// Room for one largest piece plus the unread rest of the previous fill.
constexpr int kBufferBytes = 2 * CBmpReader::kMaxTake;
} // namespace

CBmpReader::CBmpReader(QIODevice& dev)
    : m_dev(dev), m_nSize(dev.size()), m_pBuf(new std::uint8_t[kBufferBytes]), m_nDevPos(dev.pos())
{
}

bool CBmpReader::Seek(qint64 nPos)
{
    m_nLen = m_nAt = 0;
    m_nDevPos = nPos;
    return nPos >= 0 && nPos <= m_nSize && m_dev.seek(nPos);
}

bool CBmpReader::Skip(qint64 n)
{
    if (n >= 0 && n <= m_nLen - m_nAt) {
        m_nAt += int(n);
        return true;
    }
    return n >= 0 && Seek(Position() + n);
}

const std::uint8_t* CBmpReader::Take(int n)
{
    if (n < 0 || n > kMaxTake)
        return nullptr;
    // Fewer than kMaxTake bytes are left unread here, so once they move to the front more than
    // half the buffer is free for the read.
    if (m_nLen - m_nAt < n) {
        std::memmove(m_pBuf.get(), m_pBuf.get() + m_nAt, std::size_t(m_nLen - m_nAt));
        m_nLen -= m_nAt;
        m_nAt = 0;
        while (m_nLen < n) {
            const qint64 nGot = m_dev.read(reinterpret_cast<char*>(m_pBuf.get()) + m_nLen,
                                           kBufferBytes - m_nLen);
            if (nGot <= 0)
                return nullptr;  // the end of the file, or a device that failed
            m_nLen += int(nGot);
            m_nDevPos += nGot;
        }
    }
    const std::uint8_t* p = m_pBuf.get() + m_nAt;
    m_nAt += n;
    return p;
}

qint64 CBmpReader::Read(std::uint8_t* p, qint64 n)
{
    // The clamp keeps a negative n from becoming a huge memcpy size.
    const qint64 nHeld = std::min<qint64>(std::max<qint64>(n, 0), m_nLen - m_nAt);
    std::memcpy(p, m_pBuf.get() + m_nAt, std::size_t(nHeld));
    m_nAt += int(nHeld);
    qint64 nDone = nHeld;
    while (nDone < n) {
        const qint64 nGot = m_dev.read(reinterpret_cast<char*>(p) + nDone, n - nDone);
        if (nGot <= 0)
            break;
        nDone += nGot;
        m_nDevPos += nGot;
    }
    return nDone;
}
