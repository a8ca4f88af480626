// Reads the bytes of a BMP file through a buffer of its own, so that a picture of any size is
// read in small pieces and a request past the end of the file comes back empty instead of
// blocking or guessing.
#pragma once

#include <QIODevice>

#include <cstdint>
#include <memory>

class CBmpReader
{
public:
    // The largest piece Take() hands out at once.
    static constexpr int kMaxTake = 16 * 1024;

    // The file is the whole of dev, which must be a random-access device.
    explicit CBmpReader(QIODevice& dev);

    qint64 Size() const { return m_nSize; }
    // Moves to an offset from the start of the file; false outside it or when the device fails.
    bool Seek(qint64 nPos);
    // The offset of the next byte handed out.
    qint64 Position() const { return m_nDevPos - (m_nLen - m_nAt); }
    // Moves n >= 0 bytes on, within the buffer when it holds them; false past the end.
    bool Skip(qint64 n);
    // The next n bytes (0 <= n <= kMaxTake), valid until the next call; null when the file
    // ends first.
    const std::uint8_t* Take(int n);
    // Copies up to n >= 0 of the next bytes to p, straight from the device past what the buffer
    // holds; the number copied, fewer only when the file ends first (or the device fails).
    qint64 Read(std::uint8_t* p, qint64 n);
    // The next byte, or -1 at the end of the file.
    int Byte()
    {
        if (m_nAt < m_nLen)
            return m_pBuf[m_nAt++];
        const std::uint8_t* p = Take(1);
        return p ? *p : -1;
    }

private:
    QIODevice& m_dev;
    const qint64 m_nSize;
    std::unique_ptr<std::uint8_t[]> m_pBuf;
    int m_nLen = 0;  // bytes held in m_pBuf
    int m_nAt = 0;   // next byte to hand out
    qint64 m_nDevPos = 0;  // the device's offset, just after the buffer's bytes
};

// Little-endian fields of a header held in memory.
inline std::uint16_t ReadLe16(const std::uint8_t* p)
{
    return std::uint16_t(p[0] | (p[1] << 8));
}
inline std::uint32_t ReadLe32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
