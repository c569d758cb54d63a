/*
 * Keeps a constant table of the system's own functions and a changeable copy, made on first use,
 * that callers go through. Entries replaced in the copy can be restored from the constant one.
 */
#include "platform/windows/syscalls.h"

SysCalls& Sys()
{
    static SysCalls current = RealSysCalls();
    return current;
}

const SysCalls& RealSysCalls()
{
    static const SysCalls real = {
        .open = ::CreateFileW,
        .reopen = ::ReOpenFile,
        .read = ::ReadFile,
        .close = ::CloseHandle,
        .fileType = ::GetFileType,
        .fileInformation = ::GetFileInformationByHandle,
        .fileInformationEx = ::GetFileInformationByHandleEx,
        .volumeInformation = ::GetVolumeInformationByHandleW,
        .commState = ::GetCommState,
        .consoleMode = ::GetConsoleMode,
        .attributes = ::GetFileAttributesW,
    };
    return real;
}
