#pragma once

#include "tools/resourcescript.h"
#include "tools/scriptlexer.h"

#include <cstdint>
#include <string>

// Reads a preprocessed script token by token, as a grammar asks for them:
// words, numbers, strings, punctuation, and values that are numbers or the
// names the script's #defines and the system's headers give. Whatever is not
// what was asked for is an error naming its line.
class ScriptReader
{
protected:
    ScriptReader(std::string source, ScriptDefines defines);

    void Advance() { m_token = m_lexer.Next(); }
    bool IsWord(const char* word) const
    {
        return m_token.kind == Token::Word && m_token.text == word;
    }
    [[noreturn]] void Unexpected() const;
    void Expect(Token::Kind kind);
    void ExpectKeyword(const char* word);
    void ExpectBegin() { ExpectKeyword("BEGIN"); }
    std::uint32_t ExpectNumber() { return static_cast<std::uint32_t>(ExpectValue()); }
    // A number, or a name that the script's #defines or the known names give.
    std::int64_t ExpectValue();
    // Values joined by |.
    std::int64_t ExpectFlags();
    std::string ExpectString();
    std::string ExpectWord();

    Token m_token{Token::End, ""};

private:
    ScriptLexer m_lexer;
    ScriptDefines m_defines;
};
