#include "platform/file.h"

#include "platform/cancel.h"
#include "platform/posix/lease.h"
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

int Descriptor(std::intptr_t handle)
{
    return static_cast<int>(handle);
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

PathKind GetPathKind(const char* path)
{
    struct stat info;
    if (stat(path, &info) != 0)
        return PathKind::Missing;
    return S_ISDIR(info.st_mode) ? PathKind::Directory : PathKind::Other;
}

std::string NameLimitExceeded(const char* path)
{
    struct stat info;
    if (stat(path, &info) == 0 || errno != ENAMETOOLONG)
        return {};
    return "This path is longer than the system allows: 255 bytes for a file or folder name, "
           "4,095 for the whole.";
}

CFile::FileState CFile::StateOf(std::intptr_t handle)
{
    FileState state;
    struct stat info;
    if (Sys().fstat(Descriptor(handle), &info) != 0)
        return state;
    state.regular = S_ISREG(info.st_mode);
    state.device = info.st_dev;
    state.index = info.st_ino;
    state.size = info.st_size;
    state.modified = info.st_mtim.tv_sec * std::int64_t{1000000000} + info.st_mtim.tv_nsec;
    return state;
}

CFile::~CFile()
{
    Close();
}

bool CFile::Open(const char* fileName, unsigned openFlags, CFileException* error)
{
    Close();
    // With a token, nothing here waits: a pipe without a writer yet opens at
    // once, and its first read waits for one where the token can end it.
    const int wait = m_cancel != nullptr ? O_NONBLOCK : 0;
    const int fd = Sys().open(fileName, O_RDONLY | O_CLOEXEC | O_NOCTTY | wait);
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
    m_handle = fd;
    m_openState = StateOf(m_handle);
    m_strFilePath = FullPath(fileName);
    Sys().adviseSequential(fd);
    return true;
}

void CFile::WatchForChanges()
{
    if (m_handle < 0 || m_watch >= 0 || !m_openState.regular)
        return;
    // The watch before the state it is checked against: a write in between
    // is seen by one or the other.
    m_watch = Sys().watchWrites(Descriptor(m_handle), m_strFilePath.c_str());
    m_openState = StateOf(m_handle);
}

void CFile::Close()
{
    if (m_handle >= 0)
        Sys().close(Descriptor(m_handle));
    if (m_watch >= 0)
        Sys().close(Descriptor(m_watch));
    m_handle = -1;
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
        const ssize_t got = Sys().read(Descriptor(m_handle), buffer, count);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        // Nothing there yet, on a source opened not to wait: wait above.
        if (errno != EINTR && errno != EAGAIN)
            throw CFileException::FromErrno(errno, m_strFilePath);
    }
}

CFileException CFile::NotOpenFailure() const
{
    return CFileException(CFileException::invalidFile, EBADF, m_strFilePath);
}

std::int64_t CFile::GetLength() const
{
    return m_openState.regular ? m_openState.size : -1;
}

bool CFile::ChangedSinceOpen() const
{
    if (m_handle < 0 || !m_openState.regular)
        return false;
    const FileState now = StateOf(m_handle);
    if (!now.SameFileAndSize(m_openState))
        return true;
    // Without a watch, every moved modification time counts.
    const unsigned seen = m_watch >= 0 ? Sys().readWatch(Descriptor(m_watch)) : kWatchNothing;
    if ((seen & kWatchWritten) != 0)
        return true;
    // A write moves the modification time without a note where the watch
    // can't see it (through a shared mapping, from another machine); a time
    // that was set comes with a note of its own.
    return now.modified != m_openState.modified && (seen & kWatchAttributes) == 0;
}

void CFile::WaitForData() const
{
    if (m_cancel == nullptr)
        return;
    if (m_cancel->IsCancelled())
        throw CCancelledRead();
    // A regular file's read ends by itself; a pipe or a device may wait for
    // data without end, so wait here, where the token can end the wait too.
    // (A pipe that no writer has opened yet is not at its end: the wait
    // lasts until one writes, or comes and goes.)
    if (m_openState.regular)
        return;
    pollfd watched[2] = {{Descriptor(m_handle), POLLIN, 0}, {m_cancel->WaitHandle(), POLLIN, 0}};
    const nfds_t count = m_cancel->WaitHandle() >= 0 ? 2 : 1;
    while (poll(watched, count, -1) < 0 && errno == EINTR) {
    }
    if (m_cancel->IsCancelled())
        throw CCancelledRead();
}
