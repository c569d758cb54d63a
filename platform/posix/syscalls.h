#pragma once

#include <sys/stat.h>
#include <sys/types.h>

// What a watch on an open file has seen since it was set.
enum WatchEvents : unsigned
{
    kWatchNothing = 0,
    // Something wrote to the file or changed its size: its bytes may differ.
    kWatchWritten = 0x1,
    // Its attributes were set (times, mode, owner, links, extended
    // attributes): a moved modification time may be a set one.
    kWatchAttributes = 0x2,
};

// The operating-system calls behind the file object, gathered in one table so
// that a test can put failures in their place (a read error part-way, a file
// that vanishes before its open, a refused permission, a write the watch saw).
struct SysCalls
{
    int (*open)(const char* path, int flags);
    ssize_t (*read)(int fd, void* buffer, size_t count);
    int (*close)(int fd);
    int (*setReadLease)(int fd);
    int (*fstat)(int fd, struct stat* info);
    void (*adviseSequential)(int fd);
    // Sets a watch for writes on the file open as `fd` (opened as `path`):
    // a descriptor to read what it saw from, or -1 where none can be set.
    int (*watchWrites)(int fd, const char* path);
    // What the watch has seen since it was set (WatchEvents bits).
    unsigned (*readWatch)(int watch);
};

// The table in force; the real calls unless a test has replaced them.
SysCalls& Sys();
const SysCalls& RealSysCalls();
