#include "platform/posix/syscalls.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/inotify.h>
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

int RealFstat(int fd, struct stat* info)
{
    return ::fstat(fd, info);
}

void RealAdviseSequential(int fd)
{
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
}

constexpr std::uint32_t kWatchedEvents = IN_MODIFY | IN_ATTRIB;

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The system's notes of writes come from the write path itself, whoever
// writes and whatever the file system keeps of its times. The watch is set on
// the open file through its descriptor's link where /proc is there; else on
// the name, kept only when the name still leads to the open file.
int RealWatchWrites(int fd, const char* path)
{
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0)
        return -1;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    struct stat open;
    struct stat named;
    if (::fstat(fd, &open) == 0) {
        if (::inotify_add_watch(watch, link, kWatchedEvents) >= 0)
            return watch;
        if (::inotify_add_watch(watch, path, kWatchedEvents) >= 0 && ::stat(path, &named) == 0 &&
            SameFile(open, named))
            return watch;
    }
    ::close(watch);
    return -1;
}

unsigned RealReadWatch(int watch)
{
    unsigned seen = kWatchNothing;
    alignas(inotify_event) char events[4096];
    for (;;) {
        const ssize_t length = ::read(watch, events, sizeof events);
        if (length < 0 && errno == EINTR)
            continue;
        if (length <= 0)
            return seen;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if ((event->mask & (IN_MODIFY | IN_Q_OVERFLOW)) != 0)
                seen |= kWatchWritten; // events lost count as a write
            if ((event->mask & IN_ATTRIB) != 0)
                seen |= kWatchAttributes;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

constexpr SysCalls kReal = {RealOpen,         ::read,       ::close,
                            RealSetReadLease, RealFstat,    RealAdviseSequential,
                            RealWatchWrites,  RealReadWatch};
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
