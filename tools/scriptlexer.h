#pragma once

#include "tools/scripterror.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct Token
{
    enum Kind
    {
        Word,
        Number,
        String,
        Comma,
        Bar,
        End
    } kind;
    std::string text;
    std::uint32_t number = 0;
    int line = 0;
};

// Splits a preprocessed script into words, numbers (decimal, 0x hexadecimal
// or 0 octal, an L after them dropped), "strings", commas and bars. // starts
// a comment that runs to the end of the line. In a string "" is a quote, and
// \\, \n, \r and \t are a backslash, a line feed, a carriage return and a
// tab, as windres and the system's resource compiler read them; other
// backslash sequences, which the two read differently, are refused.
class ScriptLexer
{
public:
    explicit ScriptLexer(std::string source) : m_source(std::move(source)) {}

    Token Next();

private:
    char Escape();
    void SkipBlanks();
    Token Make(Token::Kind kind, std::string text, std::uint32_t number = 0) const;

    std::string m_source;
    std::size_t m_at = 0;
    int m_line = 1;
};
