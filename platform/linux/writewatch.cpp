#include "platform/linux/writewatch.h"

#include "platform/linux/syscalls.h"

#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes (and size changes), and a writer letting go of the file: where a
// write leaves no other trace, that a writer was there is what can be known.
constexpr std::uint32_t kWatchedEvents = IN_MODIFY | IN_CLOSE_WRITE;

std::atomic<int> g_instance{-1};

// The process's instance, made on first use. Two threads (or a thread and a
// signal handler) that make one at once keep the first; the other is closed
// before it held a watch, which costs nothing.
int Instance()
{
    int instance = g_instance.load(std::memory_order_acquire);
    if (instance >= 0)
        return instance;
    const int made = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (made < 0)
        return -1;
    if (g_instance.compare_exchange_strong(instance, made, std::memory_order_acq_rel))
        return made;
    close(made);
    return instance;
}

// "/proc/self/fd/N", written without the C library's formatting, which a
// signal handler may not call.
void DescriptorLink(int fd, char (&link)[32])
{
    static constexpr char kPrefix[] = "/proc/self/fd/";
    char digits[12];
    int count = 0;
    unsigned value = static_cast<unsigned>(fd);
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    std::size_t at = 0;
    for (; kPrefix[at] != '\0'; ++at)
        link[at] = kPrefix[at];
    while (count > 0)
        link[at++] = digits[--count];
    link[at] = '\0';
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// What each watch has seen. Events are read here, as they come, for all.
std::mutex g_lock;
std::map<int, unsigned> g_seen;
// Whether the system ever dropped events for want of room.
bool g_eventsLost = false;

// Reads every event that waits and notes it against its watch. Called with
// g_lock held.
void TakeEvents(int instance)
{
    alignas(inotify_event) char events[4096];
    for (;;) {
        const ssize_t length = read(instance, events, sizeof events);
        if (length < 0 && errno == EINTR)
            continue;
        if (length <= 0)
            return;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if ((event->mask & IN_Q_OVERFLOW) != 0) {
                // Events were lost: any watch may have missed a write.
                g_eventsLost = true;
                for (auto& [watch, seen] : g_seen)
                    seen |= kWatchWritten;
                continue;
            }
            unsigned& seen = g_seen[event->wd];
            if ((event->mask & IN_MODIFY) != 0)
                seen |= kWatchWritten;
            if ((event->mask & IN_CLOSE_WRITE) != 0)
                seen |= kWatchWriterLeft;
        }
    }
}

} // namespace

int AddWriteWatchFromHandler(int fd, const char* path)
{
    const int instance = Instance();
    struct stat open;
    if (instance < 0 || fstat(fd, &open) != 0)
        return -1;
    char link[32];
    DescriptorLink(fd, link);
    int watch = inotify_add_watch(instance, link, kWatchedEvents);
    if (watch >= 0)
        return watch;
    struct stat named;
    watch = inotify_add_watch(instance, path, kWatchedEvents);
    if (watch < 0)
        return -1;
    if (stat(path, &named) == 0 && SameFile(open, named))
        return watch;
    // The name leads elsewhere now. The watch stays on whatever it leads to,
    // unused, should another file hold it too.
    return -1;
}

int AddWriteWatch(int fd, const char* path)
{
    const int watch = AddWriteWatchFromHandler(fd, path);
    if (watch >= 0) {
        const std::lock_guard<std::mutex> hold(g_lock);
        // What an earlier file of the same number saw is not this one's.
        g_seen[watch] = kWatchNothing;
    }
    return watch;
}

unsigned WriteWatchSeen(int watch)
{
    const std::lock_guard<std::mutex> hold(g_lock);
    const int instance = g_instance.load(std::memory_order_acquire);
    if (instance >= 0)
        TakeEvents(instance);
    // A watch first heard of now was set where nothing could be noted.
    const auto [seen, first] = g_seen.try_emplace(watch, kWatchNothing);
    if (first && g_eventsLost)
        seen->second |= kWatchWritten;
    return seen->second;
}

void RemoveWriteWatch(int watch)
{
    const std::lock_guard<std::mutex> hold(g_lock);
    g_seen.erase(watch);
    const int instance = g_instance.load(std::memory_order_acquire);
    if (instance >= 0)
        inotify_rm_watch(instance, watch);
}
