/*
 * Gives shared code access to module resources and version data. A resource is found first, then
 * loaded, then locked to get its bytes; its size comes from the found handle, not the loaded one.
 */
#include "platform/resource.h"

namespace {
HMODULE g_resourceModule = nullptr;
}

HMODULE AfxGetResourceHandle()
{
    return g_resourceModule != nullptr ? g_resourceModule : GetModuleHandleA(nullptr);
}

void AfxSetResourceHandle(HMODULE module)
{
    g_resourceModule = module;
}

HRSRC FindModuleResource(HMODULE module, unsigned id, unsigned type)
{
    // The macro keeps only the low 16 bits, so numbers must stay below 65536: 70000 would look up
    // 4464.
    return FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(type));
}

HGLOBAL LoadModuleResource(HMODULE module, HRSRC resource)
{
    return LoadResource(module, resource);
}

const void* LockModuleResource(HGLOBAL loaded)
{
    return LockResource(loaded);
}

std::size_t ModuleResourceSize(HMODULE module, HRSRC resource)
{
    return SizeofResource(module, resource);
}

void FreeModuleResource(HGLOBAL loaded)
{
    FreeResource(loaded);
}

// The system's reader, from version.dll.
bool QueryVersionValue(void* blockCopy, const char* subBlock, void** value, unsigned* length)
{
    UINT size = 0;
    // The value points into blockCopy, so the block must outlive its use.
    const BOOL found = VerQueryValueA(blockCopy, subBlock, value, &size);
    *length = size;
    return found != FALSE;
}

std::uint16_t UserDefaultLanguage()
{
    return GetUserDefaultLangID();
}
