/*
 * Grows one buffer by up to 1 MiB a pass and reads into its tail until end of stream, the limit or
 * an error; every result but Ok hands back an empty buffer.
 */
#include "platform/stream_input.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include <poll.h>
#include <unistd.h>

EStreamRead ReadWholeStream(int fd, qint64 nLimit, QByteArray& data, int& nErrno)
{
    data.clear();
    nErrno = 0;
    constexpr qint64 kChunk = qint64(1) << 20;
    try {
        for (;;) {
            // One byte past the limit is enough to tell a stream that is too long.
            const qint64 nRoom = std::min(kChunk, nLimit + 1 - data.size());
            const qsizetype nOld = data.size();
            data.resize(nOld + nRoom);
            const ssize_t nRead = ::read(fd, data.data() + nOld, std::size_t(nRoom));
            if (nRead < 0) {
                // The tail was enlarged before the read, so a retry must first drop those
                // unwritten bytes.
                data.resize(nOld);
                if (errno == EINTR)
                    continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK) {
                    // A stream left non-blocking by whoever made it: wait for it here.
                    pollfd pfd{fd, POLLIN, 0};
                    if (::poll(&pfd, 1, -1) >= 0 || errno == EINTR)
                        continue;
                }
                // After a failed poll this is poll's error, no longer EAGAIN.
                nErrno = errno;
                data.clear();
                return EStreamRead::Failed;
            }
            data.resize(nOld + nRead);
            if (data.size() > nLimit) {
                data.clear();
                data.squeeze();
                return EStreamRead::TooLong;
            }
            // With nLimit 10 and 10 bytes held, the room is still 1, so 0 here means the end, not
            // a request for nothing.
            if (nRead == 0)
                return EStreamRead::Ok;
        }
    } catch (const std::bad_alloc&) {
        data.clear();
        data.squeeze();
        nErrno = ENOMEM;
        return EStreamRead::Failed;
    }
}
