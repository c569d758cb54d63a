/*
 * Turns a VersionResource into the nested blocks of a Windows version resource. WriteVersionBlock
 * opens the root, writes the fixed part, lets Entry add the tree below it and closes the root.
 * Begin leaves a block's length at 0 and Finish fills it in, so each Begin needs a Finish with the
 * offset it returned, after all the block's contents. Everything goes into one byte vector, whose
 * size serves for both alignment and lengths.
 */
#include "tools/versionblock.h"

#include <cstdint>

namespace {

enum ValueType : std::uint16_t
{
    kBinary = 0,
    kText = 1
};

class BlockWriter
{
public:
    void Word(std::uint16_t value)
    {
        // Low byte first whatever the host's byte order: 0x0409 is written as 09 04.
        m_bytes.push_back(static_cast<unsigned char>(value & 0xFF));
        m_bytes.push_back(static_cast<unsigned char>(value >> 8));
    }
    void Dword(std::uint32_t value)
    {
        Word(static_cast<std::uint16_t>(value & 0xFFFF));
        Word(static_cast<std::uint16_t>(value >> 16));
    }
    void Text(const std::u16string& text)
    {
        for (char16_t unit : text)
            Word(static_cast<std::uint16_t>(unit));
        Word(0);
    }
    void Align()
    {
        // Counts from the start of the buffer, which is right only because the root block starts
        // at offset 0.
        while (m_bytes.size() % 4 != 0)
            m_bytes.push_back(0);
    }
    // Starts a block with its header and key; returns where its length word is.
    std::size_t Begin(const std::string& key, std::uint16_t valueLength, ValueType type)
    {
        // Pads before the start is taken, so the padding counts in the parent's length but not in
        // this block's or its previous sibling's.
        Align();
        const std::size_t start = m_bytes.size();
        Word(0);
        Word(valueLength);
        Word(type);
        Text(Utf16(key));
        // The value or first child must start aligned too: the key "VarFileInfo" ends at 6 + 24 =
        // 30 bytes and is padded to 32.
        Align();
        return start;
    }
    void Finish(std::size_t start)
    {
        const std::size_t length = m_bytes.size() - start;
        if (length > 0xFFFF)
            throw ScriptError(0, "version block too large");
        // Patched by offset, since the vector may have moved its storage as it grew.
        m_bytes[start] = static_cast<unsigned char>(length & 0xFF);
        m_bytes[start + 1] = static_cast<unsigned char>(length >> 8);
    }
    void Entry(const VersionEntry& entry)
    {
        switch (entry.kind) {
        case VersionEntry::Block: {
            const std::size_t start = Begin(entry.key, 0, kText);
            for (const VersionEntry& child : entry.children)
                Entry(child);
            Finish(start);
            return;
        }
        case VersionEntry::Text: {
            const std::u16string text = Utf16(entry.text);
            // Counted in UTF-16 units with the terminating zero: "1.0" gives 4, and a surrogate
            // pair counts as two. A text too long for the cast also makes the block exceed 0xFFFF
            // bytes, so Finish throws.
            const std::size_t start =
                Begin(entry.key, static_cast<std::uint16_t>(text.size() + 1), kText);
            Text(text);
            Finish(start);
            return;
        }
        case VersionEntry::Numbers: {
            // Counted in bytes, unlike text: two numbers give 4. Here too, Finish throws for a
            // list too long for the cast.
            const std::size_t start =
                Begin(entry.key, static_cast<std::uint16_t>(2 * entry.numbers.size()), kBinary);
            for (std::uint16_t number : entry.numbers)
                Word(number);
            Finish(start);
            return;
        }
        }
    }
    // Moves the bytes out, so it must be the last call on the writer.
    std::vector<unsigned char> Take() { return std::move(m_bytes); }

private:
    std::vector<unsigned char> m_bytes;
};

std::uint32_t High(const std::array<std::uint16_t, 4>& version)
{
    return (std::uint32_t{version[0]} << 16) | version[1];
}

std::uint32_t Low(const std::array<std::uint16_t, 4>& version)
{
    return (std::uint32_t{version[2]} << 16) | version[3];
}

constexpr std::uint32_t kFixedSignature = 0xFEEF04BD;
constexpr std::uint32_t kFixedStructVersion = 0x00010000;
// Must match the 13 Dword calls in WriteVersionBlock, because it is written as the root's value
// length before them.
constexpr std::uint16_t kFixedSize = 13 * 4;

} // namespace

std::u16string Utf16(const std::string& utf8)
{
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many bytes follow and gives the top bits; each following byte
        // adds six. C3 A9 becomes (3 << 6) | 0x29 = 0xE9.
        std::uint32_t code = c;
        std::size_t extra = 0;
        if (c >= 0xF0) {
            code = c & 0x07;
            extra = 3;
        } else if (c >= 0xE0) {
            code = c & 0x0F;
            extra = 2;
        } else if (c >= 0xC0) {
            code = c & 0x1F;
            extra = 1;
        }
        // i + extra is the character's last byte, so this keeps the loop below inside the text.
        if (extra != 0 && i + extra >= utf8.size())
            throw ScriptError(0, "bad UTF-8 in script");
        for (std::size_t k = 1; k <= extra; ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += extra + 1;
        if (code >= 0x10000) {
            // The 20 bits left are split over two units: 0x1F600 becomes 0xF600, giving 0xD83D and
            // 0xDE00.
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

std::vector<unsigned char> WriteVersionBlock(const VersionResource& version)
{
    BlockWriter out;
    const std::size_t root = out.Begin("VS_VERSION_INFO", kFixedSize, kBinary);
    out.Dword(kFixedSignature);
    out.Dword(kFixedStructVersion);
    out.Dword(High(version.fileVersion));
    out.Dword(Low(version.fileVersion));
    out.Dword(High(version.productVersion));
    out.Dword(Low(version.productVersion));
    out.Dword(version.fileFlagsMask);
    out.Dword(version.fileFlags);
    out.Dword(version.fileOs);
    out.Dword(version.fileType);
    out.Dword(version.fileSubtype);
    out.Dword(0); // the file date, which scripts don't give
    out.Dword(0);
    // No padding is needed here, as each entry aligns itself when it begins.
    for (const VersionEntry& entry : version.entries)
        out.Entry(entry);
    out.Finish(root);
    return out.Take();
}
