/*
 * Keeps one process-wide module for resources; null selects the program's own executable.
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
