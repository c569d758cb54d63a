#include "platform/file.h"

#include "platform/cancel.h"
#include "platform/posix/syscalls.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string_view>
#include <unistd.h>

namespace {

void OnLeaseBreak(int)
{
    // Nothing to do: the lease lasts until the file is closed, and the
    // system ends it by itself should the writer wait too long.
}

// The full path, with "." and ".." resolved by the name alone: links on the
// way are not followed.
std::string FullPath(const char* path)
{
    std::string joined;
    if (path[0] != '/') {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd) == nullptr)
            return path;
        joined = cwd;
        joined += '/';
    }
    joined += path;
    std::string full;
    std::size_t at = 0;
    while (at < joined.size()) {
        std::size_t end = joined.find('/', at);
        if (end == std::string::npos)
            end = joined.size();
        const std::string_view part(joined.data() + at, end - at);
        if (part == "..") {
            full.erase(std::min(full.size(), full.rfind('/')));
        } else if (!part.empty() && part != ".") {
            full += '/';
            full += part;
        }
        at = end + 1;
    }
    return full.empty() ? std::string("/") : full;
}

bool SameFileAndSize(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size;
}

bool SameModificationTime(const struct stat& a, const struct stat& b)
{
    return a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

} // namespace

// The signal that announces a lease break ends the process by default.
void InstallLeaseBreakHandler()
{
    static const bool installed = [] {
        struct sigaction action = {};
        action.sa_handler = OnLeaseBreak;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(SIGIO, &action, nullptr);
        return true;
    }();
    (void)installed;
}

unsigned GetFileAttributesA(const char* path)
{
    struct stat info;
    if (stat(path, &info) != 0)
        return INVALID_FILE_ATTRIBUTES;
    return S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

CFile::~CFile()
{
    Close();
}

bool CFile::IsOpen() const
{
    return m_fd >= 0;
}

bool CFile::Open(const char* fileName, unsigned openFlags, CFileException* error)
{
    Close();
    const int fd = Sys().open(fileName, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    int failure = fd < 0 ? errno : 0;
    if (fd >= 0 && (openFlags & shareDenyWrite) != 0) {
        InstallLeaseBreakHandler();
        // A read lease makes a writer's open wait until this file is closed,
        // or until the system's lease-break time runs out. It is refused with
        // EAGAIN while someone holds the file open for writing; any other
        // refusal (not a regular file, not the owner, leases disabled) leaves
        // the file open without one, watched only for changes.
        if (Sys().setReadLease(fd) != 0 && errno == EAGAIN) {
            failure = EAGAIN;
            Sys().close(fd);
        }
    }
    if (failure != 0) {
        if (error != nullptr)
            *error = CFileException::FromErrno(failure, fileName);
        return false;
    }
    m_fd = fd;
    // The watch before the state it is checked against: a write in between
    // is seen by one or the other. Only a regular file keeps one.
    m_watch = Sys().watchWrites(fd, fileName);
    if (Sys().fstat(fd, &m_openState) != 0)
        m_openState = {};
    if (m_watch >= 0 && !S_ISREG(m_openState.st_mode)) {
        Sys().close(m_watch);
        m_watch = -1;
    }
    m_strFilePath = FullPath(fileName);
    Sys().adviseSequential(fd);
    return true;
}

void CFile::Close()
{
    if (m_fd >= 0)
        Sys().close(m_fd);
    if (m_watch >= 0)
        Sys().close(m_watch);
    m_fd = -1;
    m_watch = -1;
    m_openState = {};
    m_readAhead.reset();
    m_pos = m_end = 0;
    m_chunk = kFirstReadSize;
}

std::size_t CFile::ReadChunk(unsigned char* buffer, std::size_t count)
{
    for (;;) {
        WaitForData();
        const ssize_t got = Sys().read(m_fd, buffer, count);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            throw CFileException::FromErrno(errno, m_strFilePath);
    }
}

CFileException CFile::NotOpenFailure() const
{
    return CFileException(CFileException::invalidFile, EBADF, m_strFilePath);
}

std::int64_t CFile::GetLength() const
{
    return S_ISREG(m_openState.st_mode) ? static_cast<std::int64_t>(m_openState.st_size) : -1;
}

bool CFile::ChangedSinceOpen() const
{
    if (m_fd < 0 || !S_ISREG(m_openState.st_mode))
        return false;
    struct stat now;
    if (Sys().fstat(m_fd, &now) != 0 || !SameFileAndSize(m_openState, now))
        return true;
    // Without a watch, every moved modification time counts.
    const unsigned seen = m_watch >= 0 ? Sys().readWatch(m_watch) : kWatchNothing;
    if ((seen & kWatchWritten) != 0)
        return true;
    // A write moves the modification time without a note where the watch
    // can't see it (through a shared mapping, from another machine); a time
    // that was set comes with a note of its own.
    return !SameModificationTime(m_openState, now) && (seen & kWatchAttributes) == 0;
}

void CFile::WaitForData() const
{
    if (m_cancel == nullptr)
        return;
    if (m_cancel->IsCancelled())
        throw CCancelledRead();
    // A regular file's read ends by itself; a pipe or a device may wait for
    // data without end, so wait here, where the token can end the wait too.
    if (S_ISREG(m_openState.st_mode) || m_cancel->WaitHandle() < 0)
        return;
    pollfd watched[2] = {{m_fd, POLLIN, 0}, {m_cancel->WaitHandle(), POLLIN, 0}};
    while (poll(watched, 2, -1) < 0 && errno == EINTR) {
    }
    if (m_cancel->IsCancelled())
        throw CCancelledRead();
}
