#pragma once

// What shared code takes from the Windows headers on that host, as this host
// has it: the types and answers of message boxes, and the handles of the
// resource modules the version reader reads. platform/windows/hostplatform.h
// gives the system's own; the build puts one of the two folders on the path.

// What separates the folders of a path, and the program's name where its
// file's name can't be had.
constexpr const char* kPathSeparators = "/";
constexpr const char* kProgramName = "korvello";

enum : unsigned
{
    MB_OK = 0x00,
    MB_ICONERROR = 0x10,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_ICONMASK = 0xF0,
};

enum : int
{
    IDOK = 1,
    IDCANCEL = 2
};

// A module's resources are entries linked into it (platform/linux/resourcemodule.h).
struct ResourceModule;
struct ResourceEntry;
using HMODULE = const ResourceModule*;
using HRSRC = const ResourceEntry*;
using HGLOBAL = const ResourceEntry*;
