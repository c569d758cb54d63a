/*
 * Cuts the script into tokens in one forward pass. m_at is the next unread character and m_line
 * the line it is on; Next skips blanks and comments, then picks the kind of token by its first
 * character. Every line feed passed, in a string too, must raise m_line, or later errors name the
 * wrong line. Once the text is used up, each further call returns End again.
 */
#include "tools/scriptlexer.h"

#include <cctype>

Token ScriptLexer::Next()
{
    SkipBlanks();
    if (m_at >= m_source.size())
        return {Token::End, "end of script", 0, 0}; // on no line of its own
    const char c = m_source[m_at];
    if (c == ',') {
        ++m_at;
        return Make(Token::Comma, ",");
    }
    if (c == '|') {
        ++m_at;
        return Make(Token::Bar, "|");
    }
    if (c == '"') {
        // A string may run over several lines; its token and the unterminated error both name the
        // line it opens on.
        const int line = m_line;
        std::string text;
        // The loop's own ++m_at steps on, so each branch that continues must leave m_at on the
        // last character it used.
        for (++m_at;; ++m_at) {
            if (m_at >= m_source.size())
                throw ScriptError(line, "unterminated string");
            if (m_source[m_at] == '"') {
                // A doubled quote is tested before a closing one: "a""b" reads as a"b.
                if (m_at + 1 < m_source.size() && m_source[m_at + 1] == '"') {
                    text += '"';
                    ++m_at;
                    continue;
                }
                ++m_at;
                Token token = Make(Token::String, text);
                token.line = line;
                return token;
            }
            if (m_source[m_at] == '\\') {
                text += Escape();
                continue;
            }
            if (m_source[m_at] == '\n')
                ++m_line;
            text += m_source[m_at];
        }
    }
    // At least one character long, since blanks, commas, bars and quotes were dealt with above;
    // word[0] therefore exists.
    const std::size_t start = m_at;
    while (m_at < m_source.size() && !std::isspace(static_cast<unsigned char>(m_source[m_at])) &&
           m_source[m_at] != ',' && m_source[m_at] != '"' && m_source[m_at] != '|')
        ++m_at;
    std::string word = m_source.substr(start, m_at - start);
    // Only a leading digit makes a number, so -1 comes out as a word.
    if (!std::isdigit(static_cast<unsigned char>(word[0])))
        return Make(Token::Word, word);
    std::string digits = word;
    if (digits.back() == 'L' || digits.back() == 'l')
        digits.pop_back();
    std::size_t used = 0;
    unsigned long long number = 0;
    try {
        // Base 0 goes by the prefix: 0x10 is 16, 010 is 8 and 10 is 10.
        number = std::stoull(digits, &used, 0);
    } catch (const std::exception&) {
        used = 0;
    }
    // stoull stops quietly at the first character it can't use: 12ab has used == 2 of 4 and is
    // refused here.
    if (used == 0 || used != digits.size() || number > 0xFFFFFFFFu)
        throw ScriptError(m_line, "bad number " + word);
    return Make(Token::Number, word, static_cast<std::uint32_t>(number));
}

// Entered with m_at on the backslash and left with it on the character after, which the loop in
// Next then steps over. A backslash at the end of the text gives '\0' and is refused.
char ScriptLexer::Escape()
{
    const char next = m_at + 1 < m_source.size() ? m_source[m_at + 1] : '\0';
    char meant = '\0';
    switch (next) {
    case '\\':
        meant = '\\';
        break;
    case 'n':
        meant = '\n';
        break;
    case 'r':
        meant = '\r';
        break;
    case 't':
        meant = '\t';
        break;
    default:
        throw ScriptError(m_line,
                          R"(a backslash in a string takes only \\, \n, \r or \t after it)");
    }
    ++m_at;
    return meant;
}

void ScriptLexer::SkipBlanks()
{
    while (m_at < m_source.size()) {
        if (m_source[m_at] == '\n') {
            ++m_line;
            ++m_at;
        } else if (std::isspace(static_cast<unsigned char>(m_source[m_at]))) {
            ++m_at;
        } else if (m_source.compare(m_at, 2, "//") == 0) {
            // Stops on the line feed, not past it, so that the next round counts the line.
            m_at = m_source.find('\n', m_at);
            if (m_at == std::string::npos)
                m_at = m_source.size();
        } else {
            break;
        }
    }
}

Token ScriptLexer::Make(Token::Kind kind, std::string text, std::uint32_t number) const
{
    return {kind, std::move(text), number, m_line};
}
