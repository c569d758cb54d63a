#include "platform/file.h"

#include "platform/cancel.h"
#include "platform/linux/cancel.h"
#include "platform/linux/disk.h"
#include "platform/linux/filesystem.h"
#include "platform/linux/lease.h"
#include "platform/linux/syscalls.h"
#include "platform/translation.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string_view>
#include <unistd.h>

namespace {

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

// The file's hold on writers (m_hold): none, a lease whose break nothing
// follows (the file is watched from the start), or else the handle that
// follows the lease's break.
constexpr int kNoLease = -1;
constexpr int kLeaseUnfollowed = -2;

// A file of known size larger than its first read is asked for ahead of it.
constexpr std::int64_t kSmallestAskedFor = CFile::kFirstReadSize;

} // namespace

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
    return Tr("This path is longer than the system allows: 255 bytes for a file or folder name, "
              "4,095 for the whole.");
}

CFile::FileState CFile::StateOf(std::intptr_t handle)
{
    FileState state;
    struct stat info;
    if (Sys().fstat(Descriptor(handle), &info) != 0)
        return state;
    state.regular = S_ISREG(info.st_mode);
    state.identified = true;
    state.device = info.st_dev;
    state.index = info.st_ino;
    state.size = info.st_size;
    state.modified = info.st_mtim.tv_sec * std::int64_t{1000000000} + info.st_mtim.tv_nsec;
    state.statusChanged = info.st_ctim.tv_sec * std::int64_t{1000000000} + info.st_ctim.tv_nsec;
    return state;
}

bool CFile::Open(const char* fileName, unsigned openFlags, CFileException* error)
{
    Close();
    // With a token, nothing here waits: a pipe without a writer yet opens at
    // once, and its first read waits for one where the token can end it.
    const int wait = m_cancel != nullptr ? O_NONBLOCK : 0;
    const int fd = Sys().open(fileName, O_RDONLY | O_CLOEXEC | O_NOCTTY | wait);
    int failure = fd < 0 ? errno : 0;
    bool leased = false;
    if (fd >= 0 && (openFlags & shareDenyWrite) != 0) {
        InstallLeaseBreakHandler();
        // A read lease makes a writer's open wait until this file is closed,
        // or until the system's lease-break time runs out. It is refused with
        // EAGAIN while someone holds the file open for writing; any other
        // refusal (not a regular file, not the owner, leases disabled) leaves
        // the file open without one, watched for changes instead.
        leased = Sys().setReadLease(fd) == 0;
        if (!leased && errno == EAGAIN) {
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
    if (m_openState.regular) {
        const FileSystemTraits traits = FileSystemOf(fd);
        m_sizeKnown = traits.sizesKnown;
        m_mappedWritesUnseen = traits.mappedWritesUnseen;
    }
    m_strFilePath = FullPath(fileName);
    if (leased) {
        m_leaseTaken = true;
        m_hold = FollowLeaseBreak(fd, m_strFilePath.c_str());
        if (m_hold < 0)
            m_hold = kLeaseUnfollowed;
    }
    Sys().adviseSequential(fd);
    return true;
}

void CFile::BeginReads()
{
    if (m_handle < 0 || !m_openState.regular)
        return;
    // The first chunks of a larger file are asked for now, so that two
    // devices start together, not one after the other's first read.
    if (GetLength() > kSmallestAskedFor)
        ReadAhead(0, 3 * kFirstReadSize);
    // Under a followed lease nothing writes until its break, which starts
    // the watch.
    if (m_watch >= 0 || m_hold >= 0)
        return;
    // The watch before the state it is checked against: a write in between
    // is seen by one or the other.
    m_watch = Sys().watchWrites(Descriptor(m_handle), m_strFilePath.c_str());
    m_openState = StateOf(m_handle);
}

void CFile::LetWritersIn()
{
    if (m_hold == kNoLease)
        return;
    // Nothing more to follow: a break from here on starts no watch.
    const int watch = StopFollowingLeaseBreak(m_hold);
    if (watch >= 0 && m_watch < 0)
        m_watch = watch;
    Sys().releaseLease(Descriptor(m_handle));
    m_hold = kNoLease;
}

void CFile::CloseHandles()
{
    if (m_watch >= 0)
        Sys().unwatchWrites(Descriptor(m_watch));
    if (m_handle >= 0)
        Sys().close(Descriptor(m_handle));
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

std::size_t CFile::ReadAt(std::uint64_t offset, unsigned char* buffer, std::size_t count) const
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = Sys().pread(Descriptor(m_handle), buffer + done, count - done,
                                        static_cast<off_t>(offset + done));
        if (got == 0)
            break;
        if (got > 0)
            done += static_cast<std::size_t>(got);
        else if (errno != EINTR)
            throw CFileException::FromErrno(errno, m_strFilePath);
    }
    return done;
}

void CFile::ReadAhead(std::uint64_t offset, std::uint64_t length) const
{
    Sys().adviseWillNeed(Descriptor(m_handle), offset, length);
}

std::uint64_t CFile::ReadAheadOfOneSeekingDisk(std::intptr_t handle1, std::intptr_t handle2)
{
    return RotationalDiskReadAhead(Descriptor(handle1), Descriptor(handle2));
}

bool CFile::ChangedSoFar() const
{
    if (m_handle < 0 || !m_openState.regular)
        return false;
    const FileState now = StateOf(m_handle);
    const unsigned seen = m_watch >= 0 ? Sys().readWatch(Descriptor(m_watch)) : kWatchNothing;
    // Once writers were let in, a file without a watch had no guard: its
    // status-change time tells what no program can set back.
    return !now.SameSize(m_openState) || now.modified != m_openState.modified ||
           (seen & kWatchWritten) != 0 ||
           (m_watch < 0 && now.statusChanged != m_openState.statusChanged);
}

bool CFile::HoldWritersOffAgain()
{
    if (m_handle < 0 || !m_leaseTaken || m_hold != kNoLease)
        return true;
    const int fd = Descriptor(m_handle);
    if (Sys().setReadLease(fd) != 0)
        return errno != EAGAIN;
    m_hold = FollowLeaseBreak(fd, m_strFilePath.c_str());
    if (m_hold < 0)
        m_hold = kLeaseUnfollowed;
    return true;
}

CFileException CFile::NotOpenFailure() const
{
    return CFileException(CFileException::invalidFile, EBADF, m_strFilePath);
}

bool CFile::ChangedSinceOpen()
{
    if (m_handle < 0 || !m_openState.regular) {
        LetWritersIn();
        return false;
    }
    const FileState now = StateOf(m_handle);
    // A write moves the modification time, also where no watch can see it
    // (through a shared mapping, from another machine); so does a setting of
    // the times, which can't be told apart from a write that set them back.
    bool changed = !now.SameSize(m_openState) || now.modified != m_openState.modified;
    // Under a lease, a watch exists only once its break began.
    const bool leased = m_hold != kNoLease;
    if (m_hold >= 0) {
        const int watch = StopFollowingLeaseBreak(m_hold);
        m_hold = kLeaseUnfollowed;
        if (watch >= 0 && m_watch < 0)
            m_watch = watch;
    }
    const unsigned seen = m_watch >= 0 ? Sys().readWatch(Descriptor(m_watch)) : kWatchNothing;
    if ((seen & kWatchWritten) != 0)
        changed = true;
    // Whether a writer got in: one let go of the file while it was watched,
    // or, under a lease that ran out (one that lasted kept every writer
    // out), one still holds it.
    bool writerWasIn = (seen & kWatchWriterLeft) != 0;
    bool ranOut = false;
    if (leased) {
        const int fd = Descriptor(m_handle);
        ranOut = Sys().releaseLease(fd) != 0;
        m_hold = kNoLease;
        if (!ranOut) {
            writerWasIn = false;
        } else if (Sys().setReadLease(fd) == 0) {
            Sys().releaseLease(fd);
        } else if (errno == EAGAIN) {
            writerWasIn = true;
        }
    }
    // Where a write through a mapping leaves no trace, a writer that was in
    // is all there is to go by.
    if (m_mappedWritesUnseen && writerWasIn)
        changed = true;
    // Where no lease held writers off throughout and no watch looked for
    // them (none could be set: no descriptor left, the watches used up), a
    // write that set the modification time back leaves one trace: the
    // status-change time, which no program can set. A change of mode, owner
    // or links moves it too, and costs the verdict as well, the lesser harm.
    const bool guarded = m_watch >= 0 || (leased && !ranOut);
    if (!guarded && now.statusChanged != m_openState.statusChanged)
        changed = true;
    return changed;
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
    const int cancelled = CancelDescriptor(*m_cancel);
    pollfd watched[2] = {{Descriptor(m_handle), POLLIN, 0}, {cancelled, POLLIN, 0}};
    const nfds_t count = cancelled >= 0 ? 2 : 1;
    while (poll(watched, count, -1) < 0 && errno == EINTR) {
    }
    if (m_cancel->IsCancelled())
        throw CCancelledRead();
}
