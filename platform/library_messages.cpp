#include "platform/library_messages.h"

#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {
struct CCaptureState {
    std::mutex mutex;
    int nUsers = 0;
    // Counts the captures begun while another was alive: a capture that saw this change (or
    // began beside another) cannot tell its lines from those of other threads.
    long long nOverlaps = 0;
    int fdSaved = -1;    // the real standard error while it is redirected
    int fdScratch = -1;  // where the libraries' lines go meanwhile
};

std::atomic<bool> s_bCatch{false};

CCaptureState& State()
{
    static CCaptureState s_state;
    return s_state;
}

void WriteAll(int fd, const char* p, std::size_t n)
{
    while (n > 0) {
        const ssize_t nDone = ::write(fd, p, n);
        if (nDone < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        p += nDone;
        n -= std::size_t(nDone);
    }
}

// The libraries' lines as the program quotes them. Qt hands libtiff a made-up file name, so
// libtiff's lines start with it; they are named for the library instead.
QString QuotedLines(const QByteArray& raw)
{
    constexpr int kMaxLines = 3;
    QStringList lines;
    for (const QByteArray& rawLine : raw.split('\n')) {
        QString strLine = QString::fromLocal8Bit(rawLine).trimmed();
        if (strLine.startsWith(QLatin1String("foo: ")))
            strLine.replace(0, 3, QStringLiteral("libtiff"));
        if (!strLine.isEmpty() && !lines.contains(strLine))
            lines.append(strLine);
    }
    if (lines.size() > kMaxLines)
        lines.erase(lines.begin() + kMaxLines, lines.end());
    return lines.join(QStringLiteral("; "));
}
} // namespace

void CatchLibraryMessages(bool bCatch)
{
    s_bCatch = bCatch;
}

CLibraryMessages::CLibraryMessages()
{
    if (!s_bCatch)
        return;
    CCaptureState& state = State();
    const std::lock_guard lock(state.mutex);
    if (state.nUsers == 0) {
        const int fdScratch = ::memfd_create("tavro-library-messages", MFD_CLOEXEC);
        const int fdSaved = fdScratch >= 0 ? ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0) : -1;
        if (fdSaved < 0) {
            // No scratch file: the libraries speak as they always did.
            if (fdScratch >= 0)
                ::close(fdScratch);
            return;
        }
        std::fflush(stderr);
        ::dup2(fdScratch, STDERR_FILENO);
        state.fdScratch = fdScratch;
        state.fdSaved = fdSaved;
    }
    if (state.nUsers > 0) {
        ++state.nOverlaps;
        m_bShared = true;
    }
    ++state.nUsers;
    m_nOverlapsAtStart = state.nOverlaps;
    m_nStart = ::lseek(state.fdScratch, 0, SEEK_END);
}

CLibraryMessages::~CLibraryMessages()
{
    if (m_nStart < 0)
        return;
    CCaptureState& state = State();
    const std::lock_guard lock(state.mutex);
    if (--state.nUsers > 0)
        return;
    std::fflush(stderr);
    ::dup2(state.fdSaved, STDERR_FILENO);
    ::close(state.fdSaved);
    ::close(state.fdScratch);
    state.fdSaved = state.fdScratch = -1;
}

QString CLibraryMessages::Text() const
{
    if (m_nStart < 0)
        return {};
    CCaptureState& state = State();
    const std::lock_guard lock(state.mutex);
    // Lines of another thread's picture must not explain this one's failure.
    if (m_bShared || state.nOverlaps != m_nOverlapsAtStart)
        return {};
    std::fflush(stderr);
    const off_t nEnd = ::lseek(state.fdScratch, 0, SEEK_END);
    if (nEnd <= m_nStart)
        return {};
    // A few lines are all that is quoted; a library that goes on and on is cut.
    constexpr off_t kMaxBytes = 4096;
    QByteArray raw(int(std::min<off_t>(nEnd - m_nStart, kMaxBytes)), '\0');
    const ssize_t nRead = ::pread(state.fdScratch, raw.data(), std::size_t(raw.size()), m_nStart);
    raw.resize(nRead > 0 ? int(nRead) : 0);
    return QuotedLines(raw);
}

void WriteStandardError(const QByteArray& text)
{
    CCaptureState& state = State();
    const std::lock_guard lock(state.mutex);
    std::fflush(stderr);
    WriteAll(state.fdSaved >= 0 ? state.fdSaved : STDERR_FILENO, text.constData(), std::size_t(text.size()));
}
