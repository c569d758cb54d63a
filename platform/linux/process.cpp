#include "platform/process.h"

#include "platform/linux/lease.h"

#include <climits>
#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
#include <string_view>
#include <unistd.h>

void EndProcess(unsigned code)
{
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(static_cast<int>(code & 0xFF));
}

namespace {

[[noreturn]] void OnUncaughtFailure()
{
    // Nothing here may allocate: memory may be what ran out.
    static constexpr char kOutOfMemory[] = "korvello: out of memory\n";
    static constexpr char kUnexpected[] = "korvello: an unexpected failure ended the program\n";
    bool outOfMemory = true;
    if (const std::exception_ptr failure = std::current_exception()) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::bad_alloc&) {
        } catch (...) {
            outOfMemory = false;
        }
    }
    std::fflush(stdout);
    const std::string_view text = outOfMemory ? kOutOfMemory : kUnexpected;
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
    _exit(1);
}

} // namespace

void InitProcess()
{
    InstallLeaseBreakHandler();
    // A reader that went away (a closed pipe) fails a write; it does not end
    // the process, whose status is the result it was asked for.
    std::signal(SIGPIPE, SIG_IGN);
    std::set_terminate(OnUncaughtFailure);
}

std::string ModuleFileName()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    return std::string(path, static_cast<std::size_t>(length));
}
