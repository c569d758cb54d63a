#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#ifdef _WIN32
// The resources are the system's: FindResourceA, LoadResource, LockResource,
// SizeofResource and FreeResource on modules, VerQueryValueA from version.dll.
#include <windows.h>
#else
enum : unsigned
{
    RT_VERSION = 16
};

// On this host resource ids and types are plain numbers.
#define MAKEINTRESOURCEA(id) (static_cast<unsigned>(id))

// One resource linked into a module: its type, id and language, and its bytes.
struct ResourceEntry
{
    unsigned type;
    unsigned id;
    unsigned language;
    const unsigned char* data;
    std::size_t size;
};

// The resources of a module: the executable's own, or a test's.
struct ResourceModule
{
    const ResourceEntry* entries;
    std::size_t count;
};

using HMODULE = const ResourceModule*;
using HRSRC = const ResourceEntry*;
using HGLOBAL = const ResourceEntry*;

HRSRC FindResourceA(HMODULE module, unsigned id, unsigned type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
const void* LockResource(HGLOBAL loaded);
std::size_t SizeofResource(HMODULE module, HRSRC resource);
bool FreeResource(HGLOBAL loaded);

// How many loaded resources have not been freed yet.
int LoadedResourceCount();

#endif

// The module the application loads its resources from; the executable sets it
// to its own at start-up (on Windows it is the executable unless set).
HMODULE AfxGetResourceHandle();
void AfxSetResourceHandle(HMODULE module);

// A copy of a version block in which VerQueryValueA can convert text: the
// block's own bytes (as many as its length word says, when they are there)
// followed by room for the converted strings.
std::vector<unsigned char> CopyVersionBlock(const void* block, std::size_t size);

// Looks up `subBlock` ("\", "\VarFileInfo\Translation",
// "\StringFileInfo\040904E4\ProductName") in a copy made by CopyVersionBlock;
// names match without regard to letter case. A binary value comes back as it
// is stored, with its length in bytes; a text value as zero-terminated UTF-8,
// with its length in bytes including the terminator. False, with nothing
// read outside the block, when the path does not exist or the block is
// malformed.
// This reader is the platform's VerQueryValueA on Linux; on Windows the
// system's stands beside it and the two are checked against each other.
bool VersionBlockQuery(void* blockCopy, const char* subBlock, void** value, unsigned* length);

#ifndef _WIN32
inline bool VerQueryValueA(void* blockCopy, const char* subBlock, void** value, unsigned* length)
{
    return VersionBlockQuery(blockCopy, subBlock, value, length);
}

// The user's language identifier, from LC_ALL, LC_MESSAGES or LANG:
// 0x0409 (U.S. English) when none of them names a known language.
std::uint16_t GetUserDefaultLangID();
#endif
