#pragma once

#include <windows.h>

// The system calls behind the file object, gathered in one table so that a
// test can put failures in their place (an open refused for a cause, a read
// error part-way) or make a file look like another (its identity, its
// volume, a device). Each keeps the system's own signature.
struct SysCalls
{
    decltype(&::CreateFileW) open;
    decltype(&::ReOpenFile) reopen;
    decltype(&::ReadFile) read;
    decltype(&::CloseHandle) close;
    decltype(&::GetFileType) fileType;
    decltype(&::GetFileInformationByHandle) fileInformation;
    decltype(&::GetFileInformationByHandleEx) fileInformationEx;
    decltype(&::GetVolumeInformationByHandleW) volumeInformation;
    decltype(&::GetCommState) commState;
    decltype(&::GetConsoleMode) consoleMode;
    decltype(&::GetFileAttributesW) attributes;
};

// The table in force; the real calls unless a test has replaced them.
SysCalls& Sys();
const SysCalls& RealSysCalls();
