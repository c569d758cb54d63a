#include "platform/file.h"

#include "platform/syscalls.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

void OnLeaseBreak(int)
{
    // Nothing to do: the lease lasts until the file is closed, and the
    // system ends it by itself should the writer wait too long.
}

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

std::string FullPath(const char* path)
{
    if (path[0] == '/')
        return path;
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd) == nullptr)
        return path;
    std::string full = cwd;
    if (full.back() != '/')
        full += '/';
    full += path;
    return full;
}

} // namespace

CFile::~CFile()
{
    Close();
}

bool CFile::Open(const char* fileName, unsigned openFlags, CFileException* error)
{
    Close();
    const int fd = Sys().open(fileName, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    int failure = fd < 0 ? errno : 0;
    if (fd >= 0 && (openFlags & shareDenyWrite) != 0) {
        InstallLeaseBreakHandler();
        // A read lease makes a writer's open wait until this file is closed.
        // It is refused with EAGAIN while someone holds the file open for
        // writing; any other refusal (not a regular file, not the owner,
        // leases disabled) leaves the file open without one.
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
    m_strFilePath = FullPath(fileName);
    Sys().adviseSequential(fd);
    return true;
}

void CFile::Close()
{
    if (m_fd >= 0)
        Sys().close(m_fd);
    m_fd = -1;
    m_readAhead.reset();
    m_pos = m_end = 0;
    m_chunk = kFirstReadSize;
}

std::size_t CFile::FillReadAhead()
{
    if (!m_readAhead)
        m_readAhead = std::make_unique_for_overwrite<unsigned char[]>(kReadAheadSize);
    m_pos = m_end = 0;
    for (;;) {
        const ssize_t got = Sys().read(m_fd, m_readAhead.get(), m_chunk);
        if (got >= 0) {
            m_end = static_cast<std::size_t>(got);
            m_chunk = std::min(m_chunk * 2, kReadAheadSize);
            return m_end;
        }
        if (errno != EINTR)
            throw CFileException::FromErrno(errno, m_strFilePath);
    }
}

std::size_t CFile::ReadSlow(unsigned char* buffer, std::size_t count)
{
    if (m_fd < 0)
        throw CFileException(CFileException::invalidFile, EBADF, m_strFilePath);
    std::size_t done = 0;
    while (done < count) {
        if (m_pos == m_end && FillReadAhead() == 0)
            break;
        const std::size_t take = std::min(count - done, m_end - m_pos);
        std::memcpy(buffer + done, m_readAhead.get() + m_pos, take);
        m_pos += take;
        done += take;
    }
    return done;
}
