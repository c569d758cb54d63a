#include "platform/linux/lease.h"

#include "platform/linux/writewatch.h"

#include <atomic>
#include <csignal>
#include <sched.h>

namespace {

// The files whose lease breaks are followed, each in a slot that the signal
// handler and the file's own thread pass between them through its state.
enum SlotState : int
{
    kFree,
    kFollowed, // the file's fd and path are set
    kWatching, // the handler is setting a watch
    kWatched,  // the watch is set (or could not be)
};

struct Slot
{
    std::atomic<int> state{kFree};
    int fd = -1;
    const char* path = nullptr;
    int watch = -1;
};

// More than enough for the two files of a comparison.
Slot g_slots[16];

void OnLeaseBreak(int)
{
    // A writer waits for some lease to go: watch every followed file from
    // here on. The writer can't get in before the lease-break time has run
    // out, and a handler runs long before that.
    for (Slot& slot : g_slots) {
        int followed = kFollowed;
        if (!slot.state.compare_exchange_strong(followed, kWatching, std::memory_order_acquire))
            continue;
        slot.watch = AddWriteWatchFromHandler(slot.fd, slot.path);
        slot.state.store(kWatched, std::memory_order_release);
    }
}

} // namespace

void InstallLeaseBreakHandler()
{
    static const bool installed = [] {
        struct sigaction action = {};
        action.sa_handler = OnLeaseBreak;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(SIGIO, &action, nullptr);
        return true;
    }();
    (void)installed;
}

int FollowLeaseBreak(int fd, const char* path)
{
    for (Slot& slot : g_slots) {
        int free = kFree;
        // Taken with kWatching, which the handler passes by, until filled.
        if (!slot.state.compare_exchange_strong(free, kWatching, std::memory_order_acquire))
            continue;
        slot.fd = fd;
        slot.path = path;
        slot.watch = -1;
        slot.state.store(kFollowed, std::memory_order_release);
        return static_cast<int>(&slot - g_slots);
    }
    return -1;
}

int StopFollowingLeaseBreak(int handle)
{
    if (handle < 0)
        return -1;
    Slot& slot = g_slots[handle];
    for (;;) {
        int state = kFollowed;
        if (slot.state.compare_exchange_strong(state, kFree, std::memory_order_acquire))
            return -1;
        if (state == kWatched) {
            const int watch = slot.watch;
            slot.state.store(kFree, std::memory_order_release);
            return watch;
        }
        if (state == kFree)
            return -1;
        // A handler on another thread is setting the watch: it ends soon.
        sched_yield();
    }
}
