#pragma once

#include "hostplatform.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The resources of modules, as the version reader reads them: found by id and
// type, loaded, locked to their bytes and freed again. A module is the
// executable's own or a test's.

// The type of version resources.
constexpr unsigned kVersionResourceType = 16;

HRSRC FindModuleResource(HMODULE module, unsigned id, unsigned type);
HGLOBAL LoadModuleResource(HMODULE module, HRSRC resource);
const void* LockModuleResource(HGLOBAL loaded);
std::size_t ModuleResourceSize(HMODULE module, HRSRC resource);
void FreeModuleResource(HGLOBAL loaded);

// The module the application loads its resources from: the executable's own
// unless set otherwise.
HMODULE AfxGetResourceHandle();
void AfxSetResourceHandle(HMODULE module);

// A copy of a version block in which QueryVersionValue can convert text: the
// block's own bytes (as many as its length word says, when they are there)
// followed by room for the converted strings.
std::vector<unsigned char> CopyVersionBlock(const void* block, std::size_t size);

// Looks up `subBlock` ("\", "\VarFileInfo\Translation",
// "\StringFileInfo\040904E4\ProductName") in a copy made by CopyVersionBlock;
// names match without regard to letter case. A binary value comes back as it
// is stored, with its length in bytes; a text value as zero-terminated 8-bit
// text. False when the path does not exist or the block is malformed. The
// host's query where it has one, else VersionBlockQuery.
bool QueryVersionValue(void* blockCopy, const char* subBlock, void** value, unsigned* length);

// The project's own reader of the format: text comes back as UTF-8, with its
// length in bytes including the terminator, and nothing is read outside the
// block.
bool VersionBlockQuery(void* blockCopy, const char* subBlock, void** value, unsigned* length);

// The user's language identifier (0x0409 for U.S. English).
std::uint16_t UserDefaultLanguage();
