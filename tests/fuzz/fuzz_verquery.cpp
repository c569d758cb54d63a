// The version-block reader on arbitrary bytes with arbitrary sub-block paths.
// The input's first byte gives the length of the path that follows it; the
// rest is the block.

#include "platform/resource.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t pathLength = std::min<std::size_t>(data[0], size - 1);
    const std::string path(reinterpret_cast<const char*>(data + 1), pathLength);
    const std::uint8_t* block = data + 1 + pathLength;
    const std::size_t blockSize = size - 1 - pathLength;

    std::vector<unsigned char> copy = CopyVersionBlock(block, blockSize);
    void* value = nullptr;
    unsigned length = 0;
    if (VersionBlockQuery(copy.data(), path.c_str(), &value, &length)) {
        const auto* bytes = static_cast<const unsigned char*>(value);
        if (bytes < copy.data() || bytes + length > copy.data() + copy.size())
            std::abort();
        // Touch every byte handed back, so that the sanitizer sees a bad read.
        volatile unsigned sum = 0;
        for (unsigned i = 0; i < length; ++i)
            sum = sum + bytes[i];
    }
    return 0;
}
