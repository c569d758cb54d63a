#include "platform/process.h"

#include <windows.h>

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

std::string ModuleFileName()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    path[MAX_PATH - 1] = '\0';
    return path;
}
