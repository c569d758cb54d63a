#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum : unsigned
{
    RT_VERSION = 16
};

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

// The module the application loads its resources from; the executable sets it
// to its own at start-up.
HMODULE AfxGetResourceHandle();
void AfxSetResourceHandle(HMODULE module);

HRSRC FindResourceA(HMODULE module, unsigned id, unsigned type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
const void* LockResource(HGLOBAL loaded);
std::size_t SizeofResource(HMODULE module, HRSRC resource);
bool FreeResource(HGLOBAL loaded);

// How many loaded resources have not been freed yet.
int LoadedResourceCount();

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
bool VerQueryValueA(void* blockCopy, const char* subBlock, void** value, unsigned* length);

// The user's language identifier, from LC_ALL, LC_MESSAGES or LANG:
// 0x0409 (U.S. English) when none of them names a known language.
std::uint16_t GetUserDefaultLangID();
