// Reading a picture from a pipe: all of it, up to a limit, so that a stream longer than any
// picture the program takes is refused instead of being held in memory without end or cut off
// without a word.
#pragma once

#include <QByteArray>
#include <QtGlobal>

// The longest stream taken: more than the largest file of any kind the pixel cap lets through
// (a 2^28-pixel BMP of 64 bits a pixel).
inline constexpr qint64 kMaxStreamBytes = (qint64(1) << 31) + (qint64(1) << 20);

enum class EStreamRead {
    Ok,       // data holds everything up to the end of the stream
    TooLong,  // more than the limit came: nothing is kept
    Failed,   // a read failed or memory ran out: nErrno says which
};

// Reads fd to its end into data, waiting for input as long as the writer keeps the stream open.
EStreamRead ReadWholeStream(int fd, qint64 nLimit, QByteArray& data, int& nErrno);
