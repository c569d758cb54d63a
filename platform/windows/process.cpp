#include "platform/process.h"

#include <windows.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <exception>

namespace {

[[noreturn]] void OnUncaughtFailure()
{
    // A program without a console has nowhere to write; the code says it.
    ExitProcess(1);
}

} // namespace

void EndProcess(unsigned code)
{
    std::fflush(stdout);
    std::fflush(stderr);
    ExitProcess(code);
}

void InitProcess()
{
    // A missing medium or an unreadable file comes back as a failed call,
    // never as a box of the system's own.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    std::set_terminate(OnUncaughtFailure);
}

unsigned UsableProcessors()
{
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    unsigned allowed = 1;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
        allowed = static_cast<unsigned>(std::popcount(static_cast<std::uint64_t>(process)));
    // A job that caps this process's share of the machine's time.
    JOBOBJECT_CPU_RATE_CONTROL_INFORMATION rate = {};
    if (QueryInformationJobObject(nullptr, JobObjectCpuRateControlInformation, &rate, sizeof rate,
                                  nullptr) &&
        (rate.ControlFlags & JOB_OBJECT_CPU_RATE_CONTROL_ENABLE) != 0 &&
        (rate.ControlFlags & JOB_OBJECT_CPU_RATE_CONTROL_HARD_CAP) != 0 && rate.CpuRate != 0) {
        // CpuRate counts ten-thousandths of the whole machine's time.
        const unsigned all =
            static_cast<unsigned>(std::popcount(static_cast<std::uint64_t>(system)));
        const unsigned capped = (rate.CpuRate * all + 9999) / 10000;
        allowed = std::min(allowed, std::max(capped, 1u));
    }
    return allowed;
}

std::string ModuleFileName()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    path[MAX_PATH - 1] = '\0';
    return path;
}
