#pragma once

#include <sys/stat.h>
#include <sys/types.h>

// The operating-system calls behind the file object, gathered in one table so
// that a test can put failures in their place (a read error part-way, a file
// that vanishes before its open, a refused permission).
struct SysCalls
{
    int (*open)(const char* path, int flags);
    ssize_t (*read)(int fd, void* buffer, size_t count);
    int (*close)(int fd);
    int (*setReadLease)(int fd);
    // False once the read lease taken at open is gone: the system revoked it
    // after a writer waited out the break time. A lease that is breaking (a
    // writer still waits) counts as kept.
    bool (*leaseKept)(int fd);
    int (*fstat)(int fd, struct stat* info);
    void (*adviseSequential)(int fd);
};

// The table in force; the real calls unless a test has replaced them.
SysCalls& Sys();
const SysCalls& RealSysCalls();
