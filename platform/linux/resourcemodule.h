#pragma once

#include <cstddef>

// One resource linked into a module: its type, id and language, and its bytes.
struct ResourceEntry
{
    unsigned type;
    unsigned id;
    unsigned language;
    const unsigned char* data;
    std::size_t size;
};

// The resources of a module: the executable's own, or a test's. Plain data,
// the same to every binary that reads it.
struct ResourceModule
{
    const ResourceEntry* entries;
    std::size_t count;
};

// How many loaded resources have not been freed yet.
int LoadedResourceCount();
