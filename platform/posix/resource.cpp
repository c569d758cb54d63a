/*
 * Looks up resources in a module's table by id and type. The handle found is the address of the
 * table entry, and loading passes it on without copying, so the module must outlive it. A shared
 * counter tracks loads not yet freed.
 */
#include "platform/resource.h"

namespace {
HMODULE g_resourceModule = nullptr;
int g_loaded = 0;
} // namespace

HMODULE AfxGetResourceHandle()
{
    return g_resourceModule;
}

void AfxSetResourceHandle(HMODULE module)
{
    g_resourceModule = module;
}

HRSRC FindResourceA(HMODULE module, unsigned id, unsigned type)
{
    if (module == nullptr)
        return nullptr;
    for (std::size_t i = 0; i < module->count; ++i) {
        const ResourceEntry& entry = module->entries[i];
        if (entry.id == id && entry.type == type)
            return &entry;
    }
    return nullptr;
}

HGLOBAL LoadResource(HMODULE /*module*/, HRSRC resource)
{
    // Null is not counted, which matches FreeResource refusing it.
    if (resource != nullptr)
        ++g_loaded;
    return resource;
}

const void* LockResource(HGLOBAL loaded)
{
    return loaded != nullptr ? loaded->data : nullptr;
}

std::size_t SizeofResource(HMODULE /*module*/, HRSRC resource)
{
    return resource != nullptr ? resource->size : 0;
}

bool FreeResource(HGLOBAL loaded)
{
    if (loaded == nullptr)
        return false;
    --g_loaded;
    return true;
}

int LoadedResourceCount()
{
    return g_loaded;
}
