// Reads the binary version-information format: nested blocks, each a length
// word, a value-length word, a type word (0 binary, 1 text), a UTF-16 name,
// then the value and the child blocks, all aligned to 32 bits.

#include "platform/resource.h"

#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kHeaderSize = 6;

std::uint16_t Word(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::size_t Align4(std::size_t offset)
{
    return (offset + 3) & ~std::size_t{3};
}

struct Block
{
    std::size_t end = 0;
    std::uint16_t type = 0;
    std::size_t keyStart = 0;
    std::size_t keyUnits = 0;
    std::size_t valueStart = 0;
    std::size_t valueBytes = 0;
    std::size_t childrenStart = 0;
};

// The block at `start`, which must end by `limit`; false when it is malformed.
bool ParseBlock(const unsigned char* data, std::size_t start, std::size_t limit, Block& block)
{
    if (start > limit || limit - start < kHeaderSize)
        return false;
    const std::size_t length = Word(data + start);
    if (length < kHeaderSize || length > limit - start)
        return false;
    block.end = start + length;
    const std::uint16_t valueLength = Word(data + start + 2);
    block.type = Word(data + start + 4);
    std::size_t at = start + kHeaderSize;
    block.keyStart = at;
    for (;;) {
        if (block.end - at < 2)
            return false; // the name runs past the block
        if (Word(data + at) == 0)
            break;
        at += 2;
    }
    block.keyUnits = (at - block.keyStart) / 2;
    at += 2;
    // A text value's length counts UTF-16 units, a binary one's bytes.
    block.valueBytes = block.type == 1 ? std::size_t{valueLength} * 2 : valueLength;
    block.valueStart = std::min(Align4(at), block.end);
    if (block.valueBytes > block.end - block.valueStart)
        return false;
    block.childrenStart = std::min(Align4(block.valueStart + block.valueBytes), block.end);
    return true;
}

bool SameNameIgnoringCase(const unsigned char* data, const Block& block, std::string_view name)
{
    if (block.keyUnits != name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const std::uint16_t unit = Word(data + block.keyStart + 2 * i);
        const auto c = static_cast<unsigned char>(name[i]);
        if (unit >= 0x80 || c >= 0x80) {
            if (unit != c)
                return false;
            continue;
        }
        const auto lower = [](unsigned v) { return v >= 'A' && v <= 'Z' ? v + 32 : v; };
        if (lower(unit) != lower(c))
            return false;
    }
    return true;
}

bool FindChild(const unsigned char* data, const Block& parent, std::string_view name, Block& found)
{
    for (std::size_t at = parent.childrenStart; at < parent.end;) {
        Block child;
        if (!ParseBlock(data, at, parent.end, child))
            return false;
        if (SameNameIgnoringCase(data, child, name)) {
            found = child;
            return true;
        }
        at = Align4(child.end);
    }
    return false;
}

// Converts UTF-16 units (up to the first zero) into UTF-8 with a terminator;
// returns the bytes written. `out` has room for 3 bytes a unit plus one.
std::size_t Utf16ToUtf8(const unsigned char* in, std::size_t units, unsigned char* out)
{
    std::size_t written = 0;
    for (std::size_t i = 0; i < units; ++i) {
        std::uint32_t code = Word(in + 2 * i);
        if (code == 0)
            break;
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < units) {
            const std::uint32_t low = Word(in + 2 * (i + 1));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        if (code >= 0xD800 && code <= 0xDFFF)
            code = 0xFFFD; // an unpaired surrogate
        if (code < 0x80) {
            out[written++] = static_cast<unsigned char>(code);
        } else if (code < 0x800) {
            out[written++] = static_cast<unsigned char>(0xC0 | (code >> 6));
            out[written++] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out[written++] = static_cast<unsigned char>(0xE0 | (code >> 12));
            out[written++] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
            out[written++] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        } else {
            out[written++] = static_cast<unsigned char>(0xF0 | (code >> 18));
            out[written++] = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
            out[written++] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
            out[written++] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        }
    }
    out[written++] = 0;
    return written;
}

} // namespace

std::vector<unsigned char> CopyVersionBlock(const void* block, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(block);
    std::size_t length = (bytes != nullptr && size >= 2) ? Word(bytes) : 0;
    if (length > size || length < kHeaderSize)
        length = 0; // cut short or too small: nothing in it can be read
    // Each text value converts into the room at twice its own offset: UTF-8
    // takes at most twice the bytes of UTF-16, so the converted texts never
    // overlap and never pass the end (one byte more holds the terminator of an
    // empty text that stands at the very end).
    std::vector<unsigned char> copy(std::max(length, kHeaderSize) * 3 + 1, 0);
    if (length != 0)
        std::memcpy(copy.data(), bytes, length);
    return copy;
}

bool VersionBlockQuery(void* blockCopy, const char* subBlock, void** value, unsigned* length)
{
    if (blockCopy == nullptr || subBlock == nullptr || value == nullptr || length == nullptr)
        return false;
    auto* data = static_cast<unsigned char*>(blockCopy);
    const std::size_t size = Word(data);
    Block block;
    if (!ParseBlock(data, 0, size, block))
        return false;
    std::string_view path = subBlock;
    while (!path.empty()) {
        const std::size_t slash = path.find('\\');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (name.empty())
            continue;
        if (!FindChild(data, block, name, block))
            return false;
    }
    if (block.type != 1) {
        *value = data + block.valueStart;
        *length = static_cast<unsigned>(block.valueBytes);
        return true;
    }
    unsigned char* text = data + size + 2 * block.valueStart;
    *length =
        static_cast<unsigned>(Utf16ToUtf8(data + block.valueStart, block.valueBytes / 2, text));
    *value = text;
    return true;
}
