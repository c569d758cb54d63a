#pragma once

#include <cstddef>
#include <cstdint>
#include <sys/stat.h>
#include <sys/types.h>

// What a watch on an open file has seen since it was set.
enum WatchEvents : unsigned
{
    kWatchNothing = 0,
    // Something wrote to the file or changed its size: its bytes may differ.
    kWatchWritten = 0x1,
    // A writer let go of the file: it was open for writing meanwhile.
    kWatchWriterLeft = 0x2,
};

// The operating-system calls behind the file object, gathered in one table so
// that a test can put failures in their place (a read error part-way, a file
// that vanishes before its open, a refused permission, a write the watch saw,
// a lease that ran out).
struct SysCalls
{
    int (*open)(const char* path, int flags);
    ssize_t (*read)(int fd, void* buffer, size_t count);
    ssize_t (*pread)(int fd, void* buffer, size_t count, off_t offset);
    int (*close)(int fd);
    int (*setReadLease)(int fd);
    // Lets the lease go: 0 when it was still there (held, or breaking while
    // a writer waits), -1 with EAGAIN when it ran out and a writer may have
    // got in.
    int (*releaseLease)(int fd);
    int (*fstat)(int fd, struct stat* info);
    void (*adviseSequential)(int fd);
    // Asks for `length` bytes from `offset` to be read into memory ahead.
    void (*adviseWillNeed)(int fd, std::uint64_t offset, std::uint64_t length);
    // Sets a watch for writes on the file open as `fd` (opened as `path`):
    // the watch's number, or -1 where none can be set.
    int (*watchWrites)(int fd, const char* path);
    // What the watch has seen since it was set (WatchEvents bits).
    unsigned (*readWatch)(int watch);
    // Takes the watch away.
    void (*unwatchWrites)(int watch);
};

// The table in force; the real calls unless a test has replaced them.
SysCalls& Sys();
const SysCalls& RealSysCalls();
