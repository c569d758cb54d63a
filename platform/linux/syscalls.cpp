/*
 * Fills the table of system calls that file code goes through. Sys() hands out a changeable copy
 * by reference, so an entry replaced there affects later calls through it, while the constant
 * table behind RealSysCalls() keeps the real calls to restore from.
 */
#include "platform/linux/syscalls.h"

#include "platform/linux/writewatch.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

// open and fcntl are variadic, so their addresses don't fit the table's pointers; wrappers fix the
// arguments.
int RealOpen(const char* path, int flags)
{
    return ::open(path, flags);
}

int RealSetReadLease(int fd)
{
    return ::fcntl(fd, F_SETLEASE, F_RDLCK);
}

int RealFstat(int fd, struct stat* info)
{
    return ::fstat(fd, info);
}

void RealAdviseSequential(int fd)
{
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
}

void RealAdviseWillNeed(int fd, std::uint64_t offset, std::uint64_t length)
{
    ::posix_fadvise(fd, static_cast<off_t>(offset), static_cast<off_t>(length),
                    POSIX_FADV_WILLNEED);
}

int RealReleaseLease(int fd)
{
    return ::fcntl(fd, F_SETLEASE, F_UNLCK);
}

constexpr SysCalls kReal = {
    .open = RealOpen,
    .read = ::read,
    .pread = ::pread,
    .close = ::close,
    .setReadLease = RealSetReadLease,
    .releaseLease = RealReleaseLease,
    .fstat = RealFstat,
    .adviseSequential = RealAdviseSequential,
    .adviseWillNeed = RealAdviseWillNeed,
    .watchWrites = AddWriteWatch,
    .readWatch = WriteWatchSeen,
    .unwatchWrites = RemoveWriteWatch,
};
SysCalls g_current = kReal;

} // namespace

SysCalls& Sys()
{
    return g_current;
}

const SysCalls& RealSysCalls()
{
    return kReal;
}
