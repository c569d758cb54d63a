#include "platform/linux/fileview.h"

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The views in use, each in a slot the bus-error handler reads.
struct Guard
{
    std::atomic<bool> taken{false};
    std::atomic<std::uintptr_t> base{0};
    std::atomic<bool> faulted{false};
};
Guard g_guards[16];

struct sigaction g_previous = {};

void OnBusError(int, siginfo_t* info, void*)
{
    const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Guard& guard : g_guards) {
        const std::uintptr_t base = guard.base.load(std::memory_order_acquire);
        if (base == 0 || at < base || at - base >= kViewSize)
            continue;
        // The file no longer holds these bytes: zeros stand in their place for
        // the reads that go on, and the fault is what counts.
        mmap(reinterpret_cast<void*>(base), kViewSize, PROT_READ,
             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        guard.faulted.store(true, std::memory_order_release);
        return;
    }
    // Not a view's: the fault comes again, to whoever took it before.
    sigaction(SIGBUS, &g_previous, nullptr);
}

void InstallBusErrorHandler()
{
    static const bool installed = [] {
        struct sigaction action = {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGBUS, &action, &g_previous) == 0;
    }();
    (void)installed;
}

void* Base(int guard)
{
    return reinterpret_cast<void*>(g_guards[guard].base.load(std::memory_order_relaxed));
}

// Puts inaccessible memory at `at`, or anywhere when null. The address, or
// MAP_FAILED.
void* Reserve(void* at, int fixed)
{
    return mmap(at, kViewSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | fixed, -1,
                0);
}

} // namespace

int ReserveView()
{
    InstallBusErrorHandler();
    for (Guard& guard : g_guards) {
        bool taken = false;
        if (!guard.taken.compare_exchange_strong(taken, true, std::memory_order_acquire))
            continue;
        void* const base = Reserve(nullptr, 0);
        if (base == MAP_FAILED) {
            guard.taken.store(false, std::memory_order_release);
            return -1;
        }
        guard.faulted.store(false, std::memory_order_relaxed);
        guard.base.store(reinterpret_cast<std::uintptr_t>(base), std::memory_order_release);
        return static_cast<int>(&guard - g_guards);
    }
    return -1;
}

const unsigned char* ShowInView(int guard, int fd, std::uint64_t offset, std::size_t length)
{
    void* const base = Base(guard);
    if (base == nullptr)
        return nullptr;
    // Every page is read in with the mapping, in the one call. A page that
    // can't be (the file cut short, a read that failed) faults when it is
    // touched, and the guard answers for it.
    void* const shown = mmap(base, length, PROT_READ, MAP_SHARED | MAP_FIXED | MAP_POPULATE, fd,
                             static_cast<off_t>(offset));
    if (shown == MAP_FAILED) {
        // A failed fixed mapping leaves nothing at the address: keep it ours,
        // or, should it be taken meanwhile, let it go without unmapping it.
        if (Reserve(base, MAP_FIXED_NOREPLACE) != base)
            g_guards[guard].base.store(0, std::memory_order_release);
        return nullptr;
    }
    return static_cast<const unsigned char*>(base);
}

bool ViewFaulted(int guard)
{
    return g_guards[guard].faulted.load(std::memory_order_acquire);
}

void ReleaseView(int guard)
{
    Guard& slot = g_guards[guard];
    const std::uintptr_t base = slot.base.exchange(0, std::memory_order_acq_rel);
    if (base != 0)
        munmap(reinterpret_cast<void*>(base), kViewSize);
    slot.faulted.store(false, std::memory_order_relaxed);
    slot.taken.store(false, std::memory_order_release);
}

std::size_t PageSize()
{
    static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return size;
}
