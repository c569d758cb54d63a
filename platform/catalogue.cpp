/*
 * Finds translated texts in the bytes of a .mo catalogue and works out which plural form a count
 * takes. The constructor checks the magic, the revision and the place of both tables, and only
 * then sets m_count, so a catalogue that fails a check stays empty. A search by halves over the
 * originals gives an index, and the translation is the entry of the same index in the other table.
 * The constructor also keeps the plural expression from the header, which PluralIndex has
 * PluralParser read anew for each count.
 */
#include "platform/catalogue.h"

#include <cstring>

namespace {

constexpr std::uint32_t kMagic = 0x950412DE;
constexpr std::uint32_t kMagicSwapped = 0xDE120495;

// A Plural-Forms expression, read and evaluated at once for one count.
class PluralParser
{
public:
    PluralParser(std::string_view text, std::uint64_t n) : m_text(text), m_n(n) {}

    // The value of the whole expression; false where it can't be read.
    bool Evaluate(std::uint64_t& value)
    {
        // Each level of precedence is a method that calls the next tighter one, from Conditional
        // down to Primary, so that "n%10>=2 && n%10<=4" groups as it does in C. A failure only
        // clears m_ok, and nothing sets it again; text left over, as in "n 1", fails here too.
        value = Conditional();
        Skip();
        return m_ok && m_at == m_text.size();
    }

private:
    void Skip()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t'))
            ++m_at;
    }
    bool Take(std::string_view token)
    {
        // On a mismatch only the blanks are passed, so callers can try one token after another at
        // the same place.
        Skip();
        if (m_text.substr(m_at, token.size()) != token)
            return false;
        // "<" is not the start of "<=", nor "!" of "!=".
        if (token.size() == 1 && m_at + 1 < m_text.size() && m_text[m_at + 1] == '=' &&
            (token == "<" || token == ">" || token == "!" || token == "="))
            return false;
        m_at += token.size();
        return true;
    }
    std::uint64_t Conditional()
    {
        const std::uint64_t condition = Or();
        if (!Take("?"))
            return condition;
        // Both branches are read whatever the condition, since the text after them must be
        // reached. The recursion groups "n==1 ? 0 : n==2 ? 1 : 2" to the right.
        const std::uint64_t yes = Conditional();
        if (!Take(":"))
            m_ok = false;
        const std::uint64_t no = Conditional();
        return condition != 0 ? yes : no;
    }
    std::uint64_t Or()
    {
        std::uint64_t value = And();
        while (Take("||")) {
            const std::uint64_t right = And();
            value = (value != 0 || right != 0) ? 1 : 0;
        }
        return value;
    }
    std::uint64_t And()
    {
        std::uint64_t value = Equality();
        while (Take("&&")) {
            // Read into a variable first: written inside the && below, the call would be skipped
            // after a zero on the left and its text left unread.
            const std::uint64_t right = Equality();
            value = (value != 0 && right != 0) ? 1 : 0;
        }
        return value;
    }
    std::uint64_t Equality()
    {
        std::uint64_t value = Relation();
        for (;;) {
            if (Take("=="))
                value = value == Relation() ? 1 : 0;
            else if (Take("!="))
                value = value != Relation() ? 1 : 0;
            else
                return value;
        }
    }
    std::uint64_t Relation()
    {
        std::uint64_t value = Sum();
        for (;;) {
            if (Take("<="))
                value = value <= Sum() ? 1 : 0;
            else if (Take(">="))
                value = value >= Sum() ? 1 : 0;
            else if (Take("<"))
                value = value < Sum() ? 1 : 0;
            else if (Take(">"))
                value = value > Sum() ? 1 : 0;
            else
                return value;
        }
    }
    std::uint64_t Sum()
    {
        std::uint64_t value = Product();
        for (;;) {
            // The arithmetic is unsigned and wraps: for n = 1, "n-2" is a huge number, not -1.
            if (Take("+"))
                value += Product();
            else if (Take("-"))
                value -= Product();
            else
                return value;
        }
    }
    std::uint64_t Product()
    {
        std::uint64_t value = Unary();
        for (;;) {
            char op = 0;
            if (Take("*"))
                op = '*';
            else if (Take("/"))
                op = '/';
            else if (Take("%"))
                op = '%';
            else
                return value;
            const std::uint64_t right = Unary();
            if (op == '*') {
                value *= right;
            } else if (right == 0) {
                // A zero divisor fails the whole expression instead of dividing; the 0 only lets
                // the reading go on.
                m_ok = false;
                value = 0;
            } else {
                value = op == '/' ? value / right : value % right;
            }
        }
    }
    std::uint64_t Unary()
    {
        if (Take("!"))
            return Unary() == 0 ? 1 : 0;
        return Primary();
    }
    std::uint64_t Primary()
    {
        Skip();
        if (Take("(")) {
            const std::uint64_t value = Conditional();
            if (!Take(")"))
                m_ok = false;
            return value;
        }
        if (m_at < m_text.size() && m_text[m_at] == 'n') {
            ++m_at;
            return m_n;
        }
        if (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9') {
            std::uint64_t value = 0;
            while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9')
                value = value * 10 + static_cast<std::uint64_t>(m_text[m_at++] - '0');
            return value;
        }
        // Nothing is consumed here, and the loops above go on only after Take has moved, so a
        // stray character ends the reading.
        m_ok = false;
        return 0;
    }

    std::string_view m_text;
    std::uint64_t m_n;
    std::size_t m_at = 0;
    bool m_ok = true;
};

} // namespace

long EvaluatePluralForm(std::string_view expression, std::uint64_t n)
{
    PluralParser parser(expression, n);
    std::uint64_t value = 0;
    // The limit keeps the cast to long exact where long has 32 bits, and leaves -1 free to mean
    // failure: 1000 passes, 1001 does not.
    if (!parser.Evaluate(value) || value > 1000)
        return -1;
    return static_cast<long>(value);
}

CMessageCatalogue::CMessageCatalogue(const void* bytes, std::size_t size)
    : m_bytes(static_cast<const unsigned char*>(bytes)), m_size(bytes != nullptr ? size : 0)
{
    const auto word = [&](std::size_t at) -> std::uint32_t {
        // Null bytes count as size 0, so the first word reads as 0 and the magic test ends the
        // construction.
        if (at + 4 > m_size)
            return 0;
        std::uint32_t value = 0;
        std::memcpy(&value, m_bytes + at, 4);
        if (m_swapped)
            value =
                (value >> 24) | ((value >> 8) & 0xFF00) | ((value << 8) & 0xFF0000) | (value << 24);
        return value;
    };
    const std::uint32_t magic = word(0);
    if (magic != kMagic && magic != kMagicSwapped)
        return;
    // The magic itself is compared in the host's byte order. This must be set before the next call
    // of word, which turns the bytes round by it.
    m_swapped = magic == kMagicSwapped;
    if ((word(4) >> 16) != 0)
        return; // a major revision this reader does not know
    const std::size_t count = word(8);
    m_originals = word(12);
    // The test below divides the room left by 8, the size of a table entry, as a product could
    // overflow: with 100 bytes and a table at 28, 72 / 8 lets at most 9 entries through.
    m_translations = word(16);
    // Both tables whole within the bytes, or no catalogue.
    if (count == 0 || m_originals > m_size || m_translations > m_size ||
        count > (m_size - m_originals) / 8 || count > (m_size - m_translations) / 8)
        return;
    // Set before the call of HeaderField, which finds nothing while the count is 0.
    m_count = count;
    // Plural-Forms: nplurals=2; plural=(n != 1);
    const std::string forms = HeaderField("Plural-Forms");
    // "nplurals=" does not match, having an s before its "=". The header above leaves "(n != 1)"
    // in m_plural.
    const std::size_t plural = forms.find("plural=");
    if (plural != std::string::npos) {
        m_plural = forms.substr(plural + 7);
        const std::size_t end = m_plural.find(';');
        if (end != std::string::npos)
            m_plural.erase(end);
    }
}

std::string_view CMessageCatalogue::String(std::size_t table, std::size_t index) const
{
    // An entry is two 32-bit words, length and then offset. The index must be below m_count, as
    // the constructor checked the tables only that far.
    const std::size_t at = table + 8 * index;
    std::uint32_t entry[2];
    std::memcpy(entry, m_bytes + at, 8);
    if (m_swapped) {
        for (std::uint32_t& value : entry)
            value =
                (value >> 24) | ((value >> 8) & 0xFF00) | ((value << 8) & 0xFF0000) | (value << 24);
    }
    const std::size_t length = entry[0];
    // With 100 bytes and an offset of 90, a length of 9 passes, its zero being byte 99; a length
    // of 10 does not.
    const std::size_t offset = entry[1];
    // The text and its terminating zero within the bytes.
    if (offset >= m_size || length >= m_size - offset || m_bytes[offset + length] != 0)
        return {};
    return {reinterpret_cast<const char*>(m_bytes + offset), length};
}

std::size_t CMessageCatalogue::Lookup(std::string_view key) const
{
    // msgfmt sorts the originals by their bytes.
    std::size_t low = 0;
    std::size_t high = m_count;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        std::string_view original = String(m_originals, middle);
        // The original of an entry with plural forms is the singular, a zero byte and the plural;
        // only the singular is compared.
        original = original.substr(0, original.find('\0'));
        // string_view compares chars as unsigned bytes, which keeps to the sorted order for bytes
        // above 0x7F too.
        const int order = original.compare(key);
        if (order == 0)
            return middle;
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return m_count;
}

const char* CMessageCatalogue::Find(std::string_view key) const
{
    return FindPlural(key, 0);
}

const char* CMessageCatalogue::FindPlural(std::string_view one, std::size_t index) const
{
    if (m_count == 0)
        return nullptr;
    const std::size_t entry = Lookup(one);
    if (entry == m_count)
        return nullptr;
    std::string_view forms = String(m_translations, entry);
    // The forms stand in a row with a zero byte between them: from "Datei", zero, "Dateien", index
    // 1 removes six bytes and leaves "Dateien".
    for (; index > 0; --index) {
        const std::size_t next = forms.find('\0');
        if (next == std::string_view::npos)
            return nullptr;
        forms.remove_prefix(next + 1);
    }
    // An empty translation is none: the English text stands.
    if (forms.empty() || forms[0] == '\0')
        return nullptr;
    // This is a C string: a zero follows each inner form, and String has checked the one after the
    // last.
    return forms.data();
}

std::size_t CMessageCatalogue::PluralIndex(std::uint64_t count) const
{
    // A missing expression and one that can't be read both give -1 and fall back on English: 1
    // takes form 0, while 0 and 5 take form 1.
    const long index = m_plural.empty() ? -1 : EvaluatePluralForm(m_plural, count);
    if (index < 0)
        return count == 1 ? 0 : 1;
    return static_cast<std::size_t>(index);
}

std::string CMessageCatalogue::HeaderField(std::string_view name) const
{
    if (m_count == 0)
        return {};
    // The header is the translation of the empty original, which sorts first.
    const std::string_view original = String(m_originals, 0);
    if (!original.empty())
        return {};
    const std::string_view header = String(m_translations, 0);
    std::size_t at = 0;
    while (at < header.size()) {
        std::size_t end = header.find('\n', at);
        if (end == std::string_view::npos)
            end = header.size();
        const std::string_view line = header.substr(at, end - at);
        // The colon must follow the name at once, so "Plural" does not find "Plural-Forms:"; the
        // size test keeps that look at the next byte within the line.
        if (line.size() > name.size() && line.substr(0, name.size()) == name &&
            line[name.size()] == ':') {
            std::string_view value = line.substr(name.size() + 1);
            while (!value.empty() && value.front() == ' ')
                value.remove_prefix(1);
            return std::string(value);
        }
        at = end + 1;
    }
    return {};
}
