// Compiles the version block of a resource script into the binary
// version-information format, as a C++ source that defines the module's
// resources.
//
//   rcversion SCRIPT OUTPUT.cpp SYMBOL
//
// The script holds LANGUAGE primary, sub; then "1 VERSIONINFO" with its fixed
// statements, and BEGIN/END blocks of BLOCK "name" and VALUE "name", "text"
// or VALUE "name", number, ... ; // starts a comment. Text is UTF-8.

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Token
{
    enum Kind
    {
        Word,
        Number,
        String,
        Comma,
        End
    } kind;
    std::string text;
    std::uint32_t number = 0;
};

class Lexer
{
public:
    explicit Lexer(std::string source) : m_source(std::move(source)) {}

    Token Next()
    {
        SkipBlanks();
        if (m_at >= m_source.size())
            return {Token::End, ""};
        const char c = m_source[m_at];
        if (c == ',') {
            ++m_at;
            return {Token::Comma, ","};
        }
        if (c == '"') {
            std::string text;
            for (++m_at;; ++m_at) {
                if (m_at >= m_source.size())
                    throw std::runtime_error("unterminated string");
                if (m_source[m_at] == '"') {
                    if (m_at + 1 < m_source.size() && m_source[m_at + 1] == '"') {
                        text += '"';
                        ++m_at;
                        continue;
                    }
                    ++m_at;
                    return {Token::String, text};
                }
                text += m_source[m_at];
            }
        }
        const std::size_t start = m_at;
        while (m_at < m_source.size() &&
               !std::isspace(static_cast<unsigned char>(m_source[m_at])) && m_source[m_at] != ',' &&
               m_source[m_at] != '"')
            ++m_at;
        std::string word = m_source.substr(start, m_at - start);
        if (std::isdigit(static_cast<unsigned char>(word[0]))) {
            if (word.back() == 'L' || word.back() == 'l')
                word.pop_back();
            return {Token::Number, word, static_cast<std::uint32_t>(std::stoul(word, nullptr, 0))};
        }
        return {Token::Word, word};
    }

private:
    void SkipBlanks()
    {
        while (m_at < m_source.size()) {
            if (std::isspace(static_cast<unsigned char>(m_source[m_at]))) {
                ++m_at;
            } else if (m_source.compare(m_at, 2, "//") == 0) {
                m_at = m_source.find('\n', m_at);
                if (m_at == std::string::npos)
                    m_at = m_source.size();
            } else {
                break;
            }
        }
    }

    std::string m_source;
    std::size_t m_at = 0;
};

std::u16string Utf16(const std::string& utf8)
{
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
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
        if (extra != 0 && i + extra >= utf8.size())
            throw std::runtime_error("bad UTF-8 in script");
        for (std::size_t k = 1; k <= extra; ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += extra + 1;
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

// One block of the format, written with its children.
class Writer
{
public:
    void Word(std::uint16_t value)
    {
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
        while (m_bytes.size() % 4 != 0)
            m_bytes.push_back(0);
    }
    // Starts a block; returns where its length word is.
    std::size_t Begin(const std::string& key, std::uint16_t valueLength, std::uint16_t type)
    {
        Align();
        const std::size_t start = m_bytes.size();
        Word(0);
        Word(valueLength);
        Word(type);
        Text(Utf16(key));
        Align();
        return start;
    }
    void Finish(std::size_t start)
    {
        const std::size_t length = m_bytes.size() - start;
        if (length > 0xFFFF)
            throw std::runtime_error("version block too large");
        m_bytes[start] = static_cast<unsigned char>(length & 0xFF);
        m_bytes[start + 1] = static_cast<unsigned char>(length >> 8);
    }
    std::vector<unsigned char>& bytes() { return m_bytes; }

private:
    std::vector<unsigned char> m_bytes;
};

class Compiler
{
public:
    explicit Compiler(std::string source) : m_lexer(std::move(source)) { Advance(); }

    std::vector<unsigned char> Compile(unsigned& language)
    {
        std::map<std::string, std::vector<std::uint32_t>> fixed;
        while (m_token.kind != Token::End) {
            if (IsWord("LANGUAGE")) {
                Advance();
                const std::uint32_t primary = ExpectNumber();
                Expect(Token::Comma);
                language = (ExpectNumber() << 10) | primary;
                continue;
            }
            if (m_token.kind == Token::Number) {
                if (ExpectNumber() != 1 || !IsWord("VERSIONINFO"))
                    throw std::runtime_error("expected 1 VERSIONINFO");
                Advance();
                while (!IsWord("BEGIN")) {
                    const std::string name = ExpectWord();
                    std::vector<std::uint32_t>& numbers = fixed[name];
                    numbers.push_back(ExpectNumber());
                    while (m_token.kind == Token::Comma) {
                        Advance();
                        numbers.push_back(ExpectNumber());
                    }
                }
                Advance();
                return Root(fixed);
            }
            throw std::runtime_error("unexpected " + m_token.text);
        }
        throw std::runtime_error("no VERSIONINFO in the script");
    }

private:
    std::vector<unsigned char> Root(std::map<std::string, std::vector<std::uint32_t>>& fixed)
    {
        const auto version = [&](const char* name) {
            std::vector<std::uint32_t> v = fixed[name];
            v.resize(4, 0);
            return std::pair<std::uint32_t, std::uint32_t>{(v[0] << 16) | v[1],
                                                           (v[2] << 16) | v[3]};
        };
        const auto single = [&](const char* name) {
            return fixed[name].empty() ? 0u : fixed[name][0];
        };
        const std::size_t root = m_out.Begin("VS_VERSION_INFO", 52, 0);
        m_out.Dword(0xFEEF04BD);
        m_out.Dword(0x00010000);
        const auto file = version("FILEVERSION");
        const auto product = version("PRODUCTVERSION");
        m_out.Dword(file.first);
        m_out.Dword(file.second);
        m_out.Dword(product.first);
        m_out.Dword(product.second);
        m_out.Dword(single("FILEFLAGSMASK"));
        m_out.Dword(single("FILEFLAGS"));
        m_out.Dword(single("FILEOS"));
        m_out.Dword(single("FILETYPE"));
        m_out.Dword(single("FILESUBTYPE"));
        m_out.Dword(0); // file date
        m_out.Dword(0);
        Children();
        m_out.Finish(root);
        return m_out.bytes();
    }

    // The statements up to the END of the current BEGIN.
    void Children()
    {
        while (!IsWord("END")) {
            if (IsWord("BLOCK")) {
                Advance();
                const std::size_t start = m_out.Begin(ExpectString(), 0, 1);
                if (!IsWord("BEGIN"))
                    throw std::runtime_error("expected BEGIN");
                Advance();
                Children();
                m_out.Finish(start);
            } else if (IsWord("VALUE")) {
                Advance();
                Value();
            } else {
                throw std::runtime_error("unexpected " + m_token.text);
            }
        }
        Advance();
    }

    void Value()
    {
        const std::string key = ExpectString();
        Expect(Token::Comma);
        if (m_token.kind == Token::String) {
            const std::u16string text = Utf16(ExpectString());
            const std::size_t start =
                m_out.Begin(key, static_cast<std::uint16_t>(text.size() + 1), 1);
            m_out.Text(text);
            m_out.Finish(start);
            return;
        }
        std::vector<std::uint32_t> words{ExpectNumber()};
        while (m_token.kind == Token::Comma) {
            Advance();
            words.push_back(ExpectNumber());
        }
        const std::size_t start = m_out.Begin(key, static_cast<std::uint16_t>(2 * words.size()), 0);
        for (std::uint32_t word : words)
            m_out.Word(static_cast<std::uint16_t>(word));
        m_out.Finish(start);
    }

    void Advance() { m_token = m_lexer.Next(); }
    bool IsWord(const char* word) const
    {
        return m_token.kind == Token::Word && m_token.text == word;
    }
    void Expect(Token::Kind kind)
    {
        if (m_token.kind != kind)
            throw std::runtime_error("unexpected " + m_token.text);
        Advance();
    }
    std::uint32_t ExpectNumber()
    {
        const Token token = m_token;
        Expect(Token::Number);
        return token.number;
    }
    std::string ExpectString()
    {
        const Token token = m_token;
        Expect(Token::String);
        return token.text;
    }
    std::string ExpectWord()
    {
        const Token token = m_token;
        Expect(Token::Word);
        return token.text;
    }

    Lexer m_lexer;
    Token m_token{Token::End, ""};
    Writer m_out;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: rcversion SCRIPT OUTPUT.cpp SYMBOL\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in)
            throw std::runtime_error(std::string("cannot read ") + argv[1]);
        std::stringstream source;
        source << in.rdbuf();
        unsigned language = 0x0409;
        const std::vector<unsigned char> block = Compiler(source.str()).Compile(language);

        std::ostringstream out;
        out << "// Generated by rcversion from " << argv[1] << "; do not edit.\n"
            << "#include \"platform/resource.h\"\n\nnamespace {\n"
            << "alignas(4) const unsigned char kVersionBlock[] = {";
        for (std::size_t i = 0; i < block.size(); ++i)
            out << (i % 16 == 0 ? "\n    " : " ") << static_cast<unsigned>(block[i]) << ",";
        char languageText[16];
        std::snprintf(languageText, sizeof languageText, "0x%04X", language);
        out << "\n};\nconst ResourceEntry kEntries[] = {\n"
            << "    {RT_VERSION, 1, " << languageText << ", kVersionBlock, sizeof kVersionBlock},\n"
            << "};\n} // namespace\n\n"
            << "extern const ResourceModule " << argv[3] << ";\n"
            << "const ResourceModule " << argv[3] << " = {kEntries, 1};\n";
        std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
        file << out.str();
        if (!file)
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
