/*
 * The failing open and read for POSIX hosts, steered by g_faultPlan and passing on to the real
 * calls while the plan allows.
 */
#include "tests/support/filefaults.h"

#include "platform/posix/syscalls.h"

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
    if (g_faultPlan.readsLeft-- <= 0) {
        errno = static_cast<int>(g_faultPlan.readError);
        return -1;
    }
    // The cap spreads a large request over several reads: 10000 bytes take at least three.
    return RealSysCalls().read(fd, buffer, std::min<size_t>(count, 4096));
}

} // namespace

void PutFailingOpenInPlace()
{
    Sys().open = FailingOpen;
}

void PutFailingReadInPlace()
{
    Sys().read = FailingRead;
}
