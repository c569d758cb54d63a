#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A message catalogue in the format msgfmt writes (a .mo file), read from
// its bytes, which must outlive it: the texts it gives point into them.
// Nothing is read outside the bytes, whatever they hold.
class CMessageCatalogue
{
public:
    CMessageCatalogue() = default;
    // An empty catalogue when the bytes are none.
    CMessageCatalogue(const void* bytes, std::size_t size);

    bool Empty() const { return m_count == 0; }
    // The translation of `key` (a context, byte 4 and the text where there is
    // a context; a text's plural form after a zero byte), or null.
    const char* Find(std::string_view key) const;
    // The translation of the plural form `index`, of the entry whose key is
    // `one`: null when there is none.
    const char* FindPlural(std::string_view one, std::size_t index) const;
    // The plural form a count takes, as the catalogue's header says
    // (Plural-Forms); 0 or 1 as English has them without one.
    std::size_t PluralIndex(std::uint64_t count) const;
    // A field of the catalogue's header ("Language"), or empty.
    std::string HeaderField(std::string_view name) const;

private:
    // The entry's original (or translation) `index`: its bytes, or empty.
    std::string_view String(std::size_t table, std::size_t index) const;
    // The index of the entry whose original is `key` up to its first zero
    // byte, or m_count.
    std::size_t Lookup(std::string_view key) const;

    const unsigned char* m_bytes = nullptr;
    std::size_t m_size = 0;
    bool m_swapped = false;
    std::size_t m_count = 0;
    std::size_t m_originals = 0;
    std::size_t m_translations = 0;
    std::string m_plural;
};

// The plural form a count takes by a Plural-Forms expression in C's syntax
// ("n != 1", "(n==1 ? 0 : n%10>=2 && n%10<=4 ? 1 : 2)"): -1 where the
// expression can't be read.
long EvaluatePluralForm(std::string_view expression, std::uint64_t n);
