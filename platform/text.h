#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

// The length of the longest prefix of `text` that holds at most `limit` bytes
// and does not end inside a UTF-8 sequence.
std::size_t Utf8PrefixLength(std::string_view text, std::size_t limit);

// White space as the C library's isspace has it in the C locale: space and
// 0x09 to 0x0D. Bytes of 0x80 and above never are.
constexpr bool IsAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Removes white space from the end, then from the start.
void TrimRight(std::string& text);
void TrimLeft(std::string& text);
inline void Trim(std::string& text)
{
    TrimRight(text);
    TrimLeft(text);
}

// `format` with each of its conversions (%s, %d, %lu and their kin, or %2$s
// for the second argument wherever it stands, as a translation may order
// them) replaced by the argument it stands for, each given already written as
// text; %% is a %. A conversion with no argument is left out.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> arguments);
