/*
 * Keeps the real system calls in a constant table and hands out a mutable copy, whose entries can
 * be replaced and restored.
 */
#include "platform/syscalls.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

// ::open is variadic, so the table needs a wrapper with a fixed signature.
int RealOpen(const char* path, int flags)
{
    return ::open(path, flags);
}

int RealSetReadLease(int fd)
{
    return ::fcntl(fd, F_SETLEASE, F_RDLCK);
}

void RealAdviseSequential(int fd)
{
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
}

constexpr SysCalls kReal = {RealOpen, ::read, ::close, RealSetReadLease, RealAdviseSequential};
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
