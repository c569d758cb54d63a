/*
 * Looks up resources in a module's linked-in table and hands out pointers to its entries. Nothing
 * is copied, so loading and freeing only move a counter. The calls form a chain of find, load,
 * lock and free, in which a null from a failed find passes through harmlessly.
 */
#include "platform/resource.h"

#include "platform/linux/resourcemodule.h"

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

HRSRC FindModuleResource(HMODULE module, unsigned id, unsigned type)
{
    if (module == nullptr)
        return nullptr;
    // The first entry with this id and type wins; its language is not compared.
    for (std::size_t i = 0; i < module->count; ++i) {
        const ResourceEntry& entry = module->entries[i];
        if (entry.id == id && entry.type == type)
            return &entry;
    }
    return nullptr;
}

HGLOBAL LoadModuleResource(HMODULE /*module*/, HRSRC resource)
{
    // Null is not counted here or when freeing, which keeps the two in balance.
    if (resource != nullptr)
        ++g_loaded;
    return resource;
}

const void* LockModuleResource(HGLOBAL loaded)
{
    return loaded != nullptr ? loaded->data : nullptr;
}

std::size_t ModuleResourceSize(HMODULE /*module*/, HRSRC resource)
{
    return resource != nullptr ? resource->size : 0;
}

void FreeModuleResource(HGLOBAL loaded)
{
    if (loaded != nullptr)
        --g_loaded;
}

bool QueryVersionValue(void* blockCopy, const char* subBlock, void** value, unsigned* length)
{
    return VersionBlockQuery(blockCopy, subBlock, value, length);
}

int LoadedResourceCount()
{
    return g_loaded;
}
