/*
 * Replaces the global new and delete of the test binary with malloc and free, refusing requests
 * above a limit the tests set; a request of exactly the limit still goes through.
 */
#include "tests/support/failingnew.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t g_limit = kNoAllocationLimit;
}

void FailAllocationsOver(std::size_t size)
{
    g_limit = size;
}

void* operator new(std::size_t size)
{
    if (size > g_limit)
        throw std::bad_alloc();
    // malloc(0) may return null, which would pass for exhaustion here.
    if (void* p = std::malloc(size != 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
