/*
 * Linux's failing versions of open, read and showView, which consult g_faultPlan on each call and
 * otherwise pass on to the real ones. They go through RealSysCalls, since Sys() now holds these
 * very functions and would recurse.
 */
#include "tests/support/filefaults.h"

#include "platform/linux/syscalls.h"

#include <algorithm>
#include <cerrno>

const HostErrors kHostErrors = {ENOENT, EACCES, EMFILE, EIO, EDEADLK, EOVERFLOW};

namespace {

int FailingOpen(const char* path, int flags)
{
    if (g_faultPlan.failingPath == path) {
        errno = static_cast<int>(g_faultPlan.openError);
        return -1;
    }
    return RealSysCalls().open(path, flags);
}

ssize_t FailingRead(int fd, void* buffer, size_t count)
{
    if (g_faultPlan.throwFromReads)
        throw 42;
    // With readsLeft at 2, two calls go through and the third fails.
    if (g_faultPlan.readsLeft-- <= 0) {
        errno = static_cast<int>(g_faultPlan.readError);
        return -1;
    }
    return RealSysCalls().read(fd, buffer, std::min<size_t>(count, 4096));
}

// A view counts as a read: once the reads run out, the view can't be shown
// either, and the file is read, which fails.
const unsigned char* FailingView(int guard, int fd, std::uint64_t offset, std::size_t length)
{
    if (g_faultPlan.throwFromReads)
        throw 42;
    // Reads and views draw on the same count, so views can use up the reads allowed.
    if (g_faultPlan.readsLeft <= 0)
        return nullptr;
    --g_faultPlan.readsLeft;
    return RealSysCalls().showView(guard, fd, offset, length);
}

const unsigned char* RefusingView(int guard, int fd, std::uint64_t offset, std::size_t length)
{
    if (g_faultPlan.viewsLeft-- <= 0)
        return nullptr;
    return RealSysCalls().showView(guard, fd, offset, length);
}

} // namespace

void PutFailingOpenInPlace()
{
    Sys().open = FailingOpen;
}

void PutFailingReadInPlace()
{
    Sys().read = FailingRead;
    Sys().showView = FailingView;
}

void PutViewRefusalInPlace()
{
    // This is the slot FailingView uses too, so whichever was put in place last is in force.
    Sys().showView = RefusingView;
}
