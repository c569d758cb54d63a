#include "platform/posix/syscalls.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

int RealOpen(const char* path, int flags)
{
    return ::open(path, flags);
}

int RealSetReadLease(int fd)
{
    return ::fcntl(fd, F_SETLEASE, F_RDLCK);
}

bool RealLeaseKept(int fd)
{
    const int lease = ::fcntl(fd, F_GETLEASE);
    if (lease == F_RDLCK)
        return true;
    if (lease < 0)
        return false;
    // A lease that is breaking already reports the type it will end with;
    // while it lasts, the descriptor's own record still lists it.
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/fdinfo/%d", fd);
    const int info = ::open(path, O_RDONLY | O_CLOEXEC);
    if (info < 0)
        return false;
    char text[4096];
    const ssize_t length = ::read(info, text, sizeof text - 1);
    ::close(info);
    if (length <= 0)
        return false;
    text[length] = '\0';
    return std::strstr(text, " LEASE ") != nullptr;
}

int RealFstat(int fd, struct stat* info)
{
    return ::fstat(fd, info);
}

void RealAdviseSequential(int fd)
{
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
}

constexpr SysCalls kReal = {
    RealOpen, ::read, ::close, RealSetReadLease, RealLeaseKept, RealFstat, RealAdviseSequential};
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
