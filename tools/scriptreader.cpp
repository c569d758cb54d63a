/*
 * Supplies the checked reading steps that a script grammar is built from, with one token of
 * lookahead in m_token. A caller inspects that token to choose a path; an Expect call then
 * verifies it, moves to the next and hands back the value where there is one. A token that doesn't
 * fit raises a ScriptError with its line.
 */
#include "tools/scriptreader.h"

#include <map>

namespace {

// The names the scripts use that no #define of theirs gives.
const std::map<std::string, std::int64_t>& KnownNames()
{
    // The 64-bit type keeps WS_POPUP positive and IDC_STATIC at -1; read through ExpectNumber, the
    // latter would become 0xFFFFFFFF.
    static const std::map<std::string, std::int64_t> names = {
        {"IDOK", 1},
        {"IDCANCEL", 2},
        {"IDC_STATIC", -1},
        {"WS_POPUP", 0x80000000},
        {"WS_CHILD", 0x40000000},
        {"WS_VISIBLE", 0x10000000},
        {"WS_CAPTION", 0x00C00000},
        {"WS_BORDER", 0x00800000},
        {"WS_SYSMENU", 0x00080000},
        {"WS_MINIMIZEBOX", kStyleMinimizeBox},
        {"WS_GROUP", kStyleGroup},
        {"WS_TABSTOP", kStyleTabStop},
        {"DS_SETFONT", 0x40},
        {"DS_MODALFRAME", 0x80},
        {"DS_FIXEDSYS", 0x8},
        {"WS_VSCROLL", 0x00200000},
        {"WS_HSCROLL", 0x00100000},
        {"ES_MULTILINE", 0x4},
        {"ES_AUTOHSCROLL", 0x80},
        {"ES_READONLY", 0x800},
        {"SS_LEFT", 0x0},
        {"SS_RIGHT", 0x2},
        {"SS_PATHELLIPSIS", 0x8000},
        {"SS_ICON", 0x3},
        {"SS_NOPREFIX", kStyleNoPrefix},
        {"BS_DEFPUSHBUTTON", 0x1},
        {"WS_EX_ACCEPTFILES", kExStyleAcceptFiles},
        {"WS_EX_APPWINDOW", 0x40000},
    };
    return names;
}

} // namespace

ScriptReader::ScriptReader(std::string source, ScriptDefines defines)
    : m_lexer(std::move(source)), m_defines(std::move(defines))
{
    // Loads the first token, so a derived parser can test m_token before it asks for anything.
    Advance();
}

void ScriptReader::Unexpected() const
{
    throw ScriptError(m_token.line, "unexpected " + m_token.text);
}

void ScriptReader::Expect(Token::Kind kind)
{
    if (m_token.kind != kind)
        Unexpected();
    Advance();
}

void ScriptReader::ExpectKeyword(const char* word)
{
    if (!IsWord(word))
        throw ScriptError(m_token.line, std::string("expected ") + word + ", not " + m_token.text);
    Advance();
}

std::int64_t ScriptReader::ExpectValue()
{
    // A copy, since Advance overwrites m_token while the lookup and its error still need the name
    // and line.
    const Token token = m_token;
    if (token.kind != Token::Number && token.kind != Token::Word)
        Unexpected();
    Advance();
    if (token.kind == Token::Number)
        return token.number;
    // The script's own #define wins over a known name spelled the same.
    if (const auto defined = m_defines.find(token.text); defined != m_defines.end())
        return defined->second;
    if (const auto known = KnownNames().find(token.text); known != KnownNames().end())
        return known->second;
    throw ScriptError(token.line, "unknown name " + token.text);
}

std::int64_t ScriptReader::ExpectFlags()
{
    // WS_POPUP | WS_CAPTION gives 0x80C00000; a bar with no value after it fails in ExpectValue.
    std::int64_t flags = ExpectValue();
    while (m_token.kind == Token::Bar) {
        Advance();
        flags |= ExpectValue();
    }
    return flags;
}

std::string ScriptReader::ExpectString()
{
    // Copied first because Expect replaces m_token when the kind matches.
    const Token token = m_token;
    Expect(Token::String);
    return token.text;
}

std::string ScriptReader::ExpectWord()
{
    const Token token = m_token;
    Expect(Token::Word);
    return token.text;
}
