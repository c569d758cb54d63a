#include "platform/text.h"

std::size_t Utf8PrefixLength(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit)
        return text.size();
    std::size_t length = limit;
    // Step back over the continuation bytes of the sequence that was cut (at
    // most three: a longer run is not UTF-8, and is cut where the limit falls).
    while (length > 0 && limit - length < 3 &&
           (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    if ((static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        length = limit;
    return length;
}

void TrimRight(std::string& text)
{
    std::size_t end = text.size();
    while (end > 0 && IsAsciiSpace(text[end - 1]))
        --end;
    text.erase(end);
}

void TrimLeft(std::string& text)
{
    std::size_t start = 0;
    while (start < text.size() && IsAsciiSpace(text[start]))
        ++start;
    text.erase(0, start);
}
