#include "compare/parting.h"

#include <cstring>

std::size_t FirstDifference(const unsigned char* a, const unsigned char* b, std::size_t count)
{
    if (std::memcmp(a, b, count) == 0)
        return count;
    // Where they differ, found a block at a time, then a byte at a time in
    // the block.
    constexpr std::size_t kBlock = 2048;
    std::size_t at = 0;
    while (count - at > kBlock && std::memcmp(a + at, b + at, kBlock) == 0)
        at += kBlock;
    while (a[at] == b[at])
        ++at;
    return at;
}
