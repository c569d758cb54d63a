/*
 * Fakes failing, slow and misreported file calls on Linux by swapping entries of the Sys() table.
 * Each replacement looks at g_faultPlan, then either sets errno and returns -1 as the system
 * would, or passes the call to RealSysCalls(). Going through the real table matters: calling Sys()
 * from a replacement would lead back into itself.
 */
#include "tests/support/filefaults.h"

#include "platform/linux/syscalls.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <sys/stat.h>
#include <thread>

// Filled by position, so the order must follow the fields of HostErrors.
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

// Whether the file open as `fd` is the one at `path`.
bool IsFile(int fd, const std::string& path)
{
    // Device and inode numbers identify the file, so a link or another spelling of the path
    // matches too. An empty path, meaning no file was chosen, matches nothing.
    struct stat open;
    struct stat named;
    return !path.empty() && fstat(fd, &open) == 0 && stat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool ReadsRunOut()
{
    if (g_faultPlan.throwFromReads)
        throw 42;
    // fetch_sub returns the count before the decrement: with readsLeft at 2, two reads see 2 and 1
    // and go on, the third sees 0 and fails, and so do later ones. The atomic step keeps the count
    // right when several threads read.
    if (g_faultPlan.readsLeft.fetch_sub(1) <= 0) {
        errno = static_cast<int>(g_faultPlan.readError);
        return true;
    }
    return false;
}

ssize_t FailingRead(int fd, void* buffer, size_t count)
{
    if (ReadsRunOut())
        return -1;
    return RealSysCalls().read(fd, buffer, std::min<size_t>(count, 4096));
}

ssize_t FailingPread(int fd, void* buffer, size_t count, off_t offset)
{
    if (ReadsRunOut())
        return -1;
    return RealSysCalls().pread(fd, buffer, std::min<size_t>(count, 4096), offset);
}

// Positioned reads as the plan has them: slow below an offset, failing at
// one.
ssize_t PlannedPread(int fd, void* buffer, size_t count, off_t offset)
{
    const auto from = static_cast<std::uint64_t>(offset);
    if (from >= g_faultPlan.delayedFrom && from < g_faultPlan.delayedTo)
        std::this_thread::sleep_for(std::chrono::milliseconds(g_faultPlan.delay));
    if (!g_faultPlan.readFailingPath.empty()) {
        // Capped before the range test, so bytes ahead of the failing one still arrive. With
        // failingOffset 5000, a read at 0 covers 0 to 4095 and succeeds, while one at 4096 covers
        // 4096 to 8191 and fails.
        count = std::min<size_t>(count, 4096);
        if (g_faultPlan.failingOffset >= from && g_faultPlan.failingOffset < from + count &&
            IsFile(fd, g_faultPlan.readFailingPath)) {
            errno = static_cast<int>(g_faultPlan.readError);
            return -1;
        }
    }
    return RealSysCalls().pread(fd, buffer, count, offset);
}

int UnderstatingFstat(int fd, struct stat* info)
{
    const int result = RealSysCalls().fstat(fd, info);
    if (result == 0 && IsFile(fd, g_faultPlan.understatedPath))
        info->st_size -= static_cast<off_t>(g_faultPlan.shortBy);
    return result;
}

} // namespace

void PutFailingOpenInPlace()
{
    Sys().open = FailingOpen;
}

void PutFailingReadInPlace()
{
    Sys().read = FailingRead;
    // Both kinds of read draw on the same countdown.
    Sys().pread = FailingPread;
}

void PutFailingReadAtInPlace()
{
    Sys().pread = PlannedPread;
}

void PutDelayedReadsInPlace()
{
    Sys().pread = PlannedPread;
}

void PutUnderstatedSizeInPlace()
{
    Sys().fstat = UnderstatingFstat;
}
