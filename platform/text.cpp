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

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> arguments)
{
    std::string text;
    std::size_t next = 0;
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t percent = format.find('%', at);
        text.append(format.substr(at, percent - at));
        if (percent == std::string_view::npos || percent + 1 == format.size())
            break;
        at = percent + 1;
        if (format[at] == '%') {
            text += '%';
            ++at;
            continue;
        }
        // An argument's place: digits and a dollar sign.
        std::size_t index = next;
        std::size_t digits = at;
        while (digits < format.size() && format[digits] >= '0' && format[digits] <= '9')
            ++digits;
        if (digits > at && digits < format.size() && format[digits] == '$') {
            index = 0;
            for (std::size_t i = at; i < digits; ++i)
                index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            index = index > 0 ? index - 1 : arguments.size();
            at = digits + 1;
        } else {
            ++next;
        }
        // Flags, width, precision and length say nothing of what is put in.
        while (at < format.size() && std::string_view("-+ #0123456789.hlLqjzt'").find(format[at]) !=
                                         std::string_view::npos)
            ++at;
        if (at < format.size())
            ++at; // the conversion itself
        if (index < arguments.size())
            text.append(*(arguments.begin() + index));
    }
    return text;
}
