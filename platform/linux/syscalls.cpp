/*
 * Gathers the real system calls in a constant table and keeps a changeable copy of it, which is
 * the one in force.
 */
#include "platform/linux/syscalls.h"

#include "platform/linux/fileview.h"
#include "platform/linux/writewatch.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

int RealOpen(const char* path, int flags)
{
    // No mode is passed, so the flags must not ask for the file to be created.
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

int RealReleaseLease(int fd)
{
    return ::fcntl(fd, F_SETLEASE, F_UNLCK);
}

// Filled by position, so the order must follow the members of SysCalls; entries of the same
// signature could be swapped without a compile error.
constexpr SysCalls kReal = {
    RealOpen,         ::read,           ShowInView,      ::close,
    RealSetReadLease, RealReleaseLease, RealFstat,       RealAdviseSequential,
    AddWriteWatch,    WriteWatchSeen,   RemoveWriteWatch};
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
