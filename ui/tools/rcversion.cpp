// Korvello's resource compiler for hosts without one: reads a resource
// script and writes what the program needs of it as C++ source.
//
//   rcversion [-I DIR]... SCRIPT OUTPUT.cpp SYMBOL
//       the version block, compiled into the binary version-information
//       format, as the module SYMBOL's resources
//   rcversion --dialogs [-I DIR]... SCRIPT OUTPUT.cpp
//       the dialogs and menus, as the templates FindDialogTemplate and
//       FindMenuTemplate hand out
//
// The script holds LANGUAGE primary, sub; "id VERSIONINFO" with its fixed
// statements and BEGIN/END blocks of BLOCK "name" and VALUE "name", "text" or
// VALUE "name", number, ...; "id DIALOGEX x, y, cx, cy" with STYLE, EXSTYLE,
// CAPTION, MENU and FONT and a BEGIN/END list of LTEXT, PUSHBUTTON,
// DEFPUSHBUTTON, EDITTEXT and ICON controls; "id MENU" with POPUP and
// MENUITEM (or MENUITEM SEPARATOR); and "id ICON file" and "id 24 file", which
// only the Windows program carries. Ids are numbers or names that #define
// gives, in the script or in a file it #includes with quotes (looked for
// beside the script and in the -I folders); <...> includes and other
// preprocessor lines are skipped. // starts a comment. Text is UTF-8.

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
        Bar,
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
        if (c == '|') {
            ++m_at;
            return {Token::Bar, "|"};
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
               m_source[m_at] != '"' && m_source[m_at] != '|')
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

// The window styles the scripts use, by name.
const std::map<std::string, std::int64_t>& KnownNames()
{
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
        {"WS_MINIMIZEBOX", 0x00020000},
        {"WS_GROUP", 0x00020000},
        {"WS_TABSTOP", 0x00010000},
        {"DS_SETFONT", 0x40},
        {"DS_MODALFRAME", 0x80},
        {"DS_FIXEDSYS", 0x8},
        {"ES_AUTOHSCROLL", 0x80},
        {"SS_LEFT", 0x0},
        {"SS_ICON", 0x3},
        {"SS_NOPREFIX", 0x80},
        {"BS_DEFPUSHBUTTON", 0x1},
        {"WS_EX_ACCEPTFILES", 0x10},
        {"WS_EX_APPWINDOW", 0x40000},
    };
    return names;
}

constexpr std::int64_t kTabStop = 0x00010000;
constexpr std::int64_t kGroup = 0x00020000;
constexpr std::int64_t kMinimizeBox = 0x00020000;
constexpr std::int64_t kNoPrefix = 0x80;
constexpr std::int64_t kAcceptFiles = 0x10;

struct Control
{
    std::string kind; // the ControlTemplate kind
    std::int64_t id = 0;
    bool hasText = false;
    std::string text;
    std::int64_t x = 0, y = 0, cx = 0, cy = 0;
    std::int64_t style = 0;
    bool isDefault = false;
};

struct Dialog
{
    std::int64_t id = 0;
    std::string caption;
    std::int64_t cx = 0, cy = 0;
    std::int64_t menuId = 0;
    std::int64_t style = 0, exStyle = 0;
    std::vector<Control> controls;
};

struct Menu
{
    std::int64_t id = 0;
    // Each popup's text and items; an item with id 0 and no text is a separator.
    std::vector<std::pair<std::string, std::vector<std::pair<std::int64_t, std::string>>>> popups;
};

class Compiler
{
public:
    Compiler(std::string source, std::map<std::string, std::int64_t> defines)
        : m_lexer(std::move(source)), m_defines(std::move(defines))
    {
        Advance();
        Parse();
    }

    unsigned language = 0x0409;
    std::vector<unsigned char> version;
    std::vector<Dialog> dialogs;
    std::vector<Menu> menus;

private:
    void Parse()
    {
        while (m_token.kind != Token::End) {
            if (IsWord("LANGUAGE")) {
                Advance();
                const std::uint32_t primary = ExpectNumber();
                Expect(Token::Comma);
                language = (ExpectNumber() << 10) | primary;
                continue;
            }
            const std::int64_t id = ExpectValue();
            if (IsWord("VERSIONINFO")) {
                Advance();
                VersionInfo();
            } else if (IsWord("DIALOGEX")) {
                Advance();
                dialogs.push_back(DialogEx(id));
            } else if (IsWord("MENU")) {
                Advance();
                menus.push_back(MenuBlock(id));
            } else if (IsWord("ICON") || (m_token.kind == Token::Number && m_token.number == 24)) {
                // A file only the Windows program carries.
                Advance();
                ExpectString();
            } else {
                throw std::runtime_error("unexpected " + m_token.text);
            }
        }
    }

    void VersionInfo()
    {
        std::map<std::string, std::vector<std::uint32_t>> fixed;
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
        version = Root(fixed);
    }

    Dialog DialogEx(std::int64_t id)
    {
        Dialog dialog;
        dialog.id = id;
        ExpectValue(); // x and y: 0, 0, so the window is centred
        Expect(Token::Comma);
        ExpectValue();
        Expect(Token::Comma);
        dialog.cx = ExpectValue();
        Expect(Token::Comma);
        dialog.cy = ExpectValue();
        while (!IsWord("BEGIN")) {
            const std::string option = ExpectWord();
            if (option == "STYLE") {
                dialog.style = ExpectFlags();
            } else if (option == "EXSTYLE") {
                dialog.exStyle = ExpectFlags();
            } else if (option == "CAPTION") {
                dialog.caption = ExpectString();
            } else if (option == "MENU") {
                dialog.menuId = ExpectValue();
            } else if (option == "FONT") {
                ExpectValue();
                Expect(Token::Comma);
                ExpectString();
                while (m_token.kind == Token::Comma) {
                    Advance();
                    ExpectValue();
                }
            } else {
                throw std::runtime_error("unknown dialog option " + option);
            }
        }
        Advance();
        while (!IsWord("END"))
            dialog.controls.push_back(ControlStatement());
        Advance();
        return dialog;
    }

    Control ControlStatement()
    {
        const std::string statement = ExpectWord();
        Control control;
        if (statement == "LTEXT") {
            control.kind = "Static";
            control.style = kGroup;
        } else if (statement == "PUSHBUTTON" || statement == "DEFPUSHBUTTON") {
            control.kind = "PushButton";
            control.style = kTabStop;
            control.isDefault = statement == "DEFPUSHBUTTON";
        } else if (statement == "EDITTEXT") {
            control.kind = "Edit";
            control.style = kTabStop;
        } else if (statement == "ICON") {
            control.kind = "Icon";
        } else {
            throw std::runtime_error("unknown control " + statement);
        }
        if (control.kind == "Icon") {
            ExpectValue(); // the icon's resource id
            Expect(Token::Comma);
        } else if (control.kind != "Edit") {
            control.hasText = true;
            control.text = ExpectString();
            Expect(Token::Comma);
        } else {
            control.hasText = true;
        }
        control.id = ExpectValue();
        for (std::int64_t* field : {&control.x, &control.y, &control.cx, &control.cy}) {
            Expect(Token::Comma);
            *field = ExpectValue();
        }
        if (m_token.kind == Token::Comma) {
            Advance();
            control.style |= ExpectFlags();
        }
        return control;
    }

    Menu MenuBlock(std::int64_t id)
    {
        Menu menu;
        menu.id = id;
        ExpectBegin();
        while (!IsWord("END")) {
            if (ExpectWord() != "POPUP")
                throw std::runtime_error("expected POPUP");
            auto& popup = menu.popups.emplace_back(
                ExpectString(), std::vector<std::pair<std::int64_t, std::string>>{});
            ExpectBegin();
            while (!IsWord("END")) {
                if (ExpectWord() != "MENUITEM")
                    throw std::runtime_error("expected MENUITEM");
                if (IsWord("SEPARATOR")) {
                    Advance();
                    popup.second.emplace_back(0, std::string());
                    continue;
                }
                std::string text = ExpectString();
                Expect(Token::Comma);
                popup.second.emplace_back(ExpectValue(), std::move(text));
            }
            Advance();
        }
        Advance();
        return menu;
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
    std::uint32_t ExpectNumber() { return static_cast<std::uint32_t>(ExpectValue()); }
    // A number, or a name that the script's #defines or the known names give.
    std::int64_t ExpectValue()
    {
        const Token token = m_token;
        Advance();
        if (token.kind == Token::Number)
            return token.number;
        if (token.kind == Token::Word) {
            if (const auto defined = m_defines.find(token.text); defined != m_defines.end())
                return defined->second;
            if (const auto known = KnownNames().find(token.text); known != KnownNames().end())
                return known->second;
        }
        throw std::runtime_error("unknown name " + token.text);
    }
    // Values joined by |.
    std::int64_t ExpectFlags()
    {
        std::int64_t flags = ExpectValue();
        while (m_token.kind == Token::Bar) {
            Advance();
            flags |= ExpectValue();
        }
        return flags;
    }
    void ExpectBegin()
    {
        if (!IsWord("BEGIN"))
            throw std::runtime_error("expected BEGIN");
        Advance();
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
    std::map<std::string, std::int64_t> m_defines;
    Token m_token{Token::End, ""};
    Writer m_out;
};

// Reads a file whole.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Takes the preprocessor lines out of `source`: the numbers of #define are
// kept in `defines`, files #included with quotes are read for theirs, and
// every other directive is left to the hosts whose compilers need it.
std::string Preprocess(const std::string& source, const std::vector<std::string>& folders,
                       std::map<std::string, std::int64_t>& defines)
{
    std::istringstream lines(source);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string directive;
        words >> directive;
        if (directive.empty() || directive[0] != '#') {
            out += line;
            out += '\n';
            continue;
        }
        out += '\n'; // the line count stays, for the messages
        std::string first, second;
        words >> first >> second;
        if (directive == "#include" && first.size() > 2 && first.front() == '"') {
            const std::string name = first.substr(1, first.size() - 2);
            std::string found;
            for (const std::string& folder : folders) {
                if (std::ifstream(folder + "/" + name)) {
                    found = folder + "/" + name;
                    break;
                }
            }
            if (found.empty())
                throw std::runtime_error("cannot find " + name);
            Preprocess(ReadFile(found), folders, defines);
        } else if (directive == "#define" && !second.empty()) {
            std::string value = second;
            if (value.size() > 2 && value.front() == '(' && value.back() == ')')
                value = value.substr(1, value.size() - 2);
            try {
                std::size_t used = 0;
                const std::int64_t number = std::stoll(value, &used, 0);
                if (used == value.size())
                    defines[first] = number;
            } catch (const std::exception&) {
                // Not a number: nothing a script's id could be.
            }
        }
    }
    return out;
}

// A C++ string literal of `text`, bytes beyond ASCII as octal escapes.
std::string Literal(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string DialogSource(const Compiler& script, const std::string& scriptName)
{
    std::ostringstream out;
    out << "// Generated by rcversion from " << scriptName << "; do not edit.\n"
        << "#include \"ui/dialogtemplate.h\"\n\nnamespace {\n";
    for (const Dialog& dialog : script.dialogs) {
        out << "\nconst DialogTemplate kDialog" << dialog.id << " = {\n"
            << "    .id = " << dialog.id << ",\n"
            << "    .caption = " << Literal(dialog.caption) << ",\n"
            << "    .cx = " << dialog.cx << ",\n"
            << "    .cy = " << dialog.cy << ",\n"
            << "    .menuId = " << dialog.menuId << ",\n"
            << "    .minimizeBox = " << ((dialog.style & kMinimizeBox) != 0 ? "true" : "false")
            << ",\n"
            << "    .acceptFiles = " << ((dialog.exStyle & kAcceptFiles) != 0 ? "true" : "false")
            << ",\n"
            << "    .controls = {\n";
        for (const Control& control : dialog.controls) {
            std::string styles;
            const auto add = [&](bool on, const char* name) {
                if (on)
                    styles += (styles.empty() ? "" : " | ") + std::string(name);
            };
            add((control.style & kTabStop) != 0, "kTabStop");
            add((control.style & kGroup) != 0, "kGroup");
            add(control.isDefault, "kDefaultButton");
            add(control.kind == "Static" && (control.style & kNoPrefix) != 0, "kNoPrefix");
            out << "        {ControlTemplate::" << control.kind << ", " << control.id << ", "
                << (control.hasText ? Literal(control.text) : "nullptr") << ", " << control.x
                << ", " << control.y << ", " << control.cx << ", " << control.cy << ", "
                << (styles.empty() ? "0" : styles) << "},\n";
        }
        out << "    }};\n";
    }
    for (const Menu& menu : script.menus) {
        out << "\nconst MenuTemplate kMenu" << menu.id << " = {\n    " << menu.id << ",\n    {\n";
        for (const auto& [text, items] : menu.popups) {
            out << "        {" << Literal(text) << ",\n         {";
            for (const auto& [id, itemText] : items)
                out << "{" << id << ", " << (itemText.empty() ? "nullptr" : Literal(itemText))
                    << "}, ";
            out << "}},\n";
        }
        out << "    }};\n";
    }
    out << "\n} // namespace\n\nconst DialogTemplate* FindDialogTemplate(int id)\n{\n";
    for (const Dialog& dialog : script.dialogs)
        out << "    if (id == " << dialog.id << ")\n        return &kDialog" << dialog.id << ";\n";
    out << "    return nullptr;\n}\n\nconst MenuTemplate* FindMenuTemplate(int id)\n{\n";
    for (const Menu& menu : script.menus)
        out << "    if (id == " << menu.id << ")\n        return &kMenu" << menu.id << ";\n";
    out << "    return nullptr;\n}\n";
    return out.str();
}

std::string VersionSource(const Compiler& script, const std::string& scriptName,
                          const std::string& symbol)
{
    if (script.version.empty())
        throw std::runtime_error("no VERSIONINFO in the script");
    const std::vector<unsigned char>& block = script.version;
    std::ostringstream out;
    out << "// Generated by rcversion from " << scriptName << "; do not edit.\n"
        << "#include \"platform/resource.h\"\n\nnamespace {\n"
        << "alignas(4) const unsigned char kVersionBlock[] = {";
    for (std::size_t i = 0; i < block.size(); ++i)
        out << (i % 16 == 0 ? "\n    " : " ") << static_cast<unsigned>(block[i]) << ",";
    char languageText[16];
    std::snprintf(languageText, sizeof languageText, "0x%04X", script.language);
    out << "\n};\nconst ResourceEntry kEntries[] = {\n"
        << "    {RT_VERSION, 1, " << languageText << ", kVersionBlock, sizeof kVersionBlock},\n"
        << "};\n} // namespace\n\n"
        << "extern const ResourceModule " << symbol << ";\n"
        << "const ResourceModule " << symbol << " = {kEntries, 1};\n";
    return out.str();
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool dialogs = !args.empty() && args.front() == "--dialogs";
    if (dialogs)
        args.erase(args.begin());
    std::vector<std::string> folders;
    while (args.size() >= 2 && args.front() == "-I") {
        folders.push_back(args[1]);
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != (dialogs ? 2u : 3u)) {
        std::cerr << "usage: rcversion [-I DIR]... SCRIPT OUTPUT.cpp SYMBOL\n"
                     "       rcversion --dialogs [-I DIR]... SCRIPT OUTPUT.cpp\n";
        return 2;
    }
    const std::string& script = args[0];
    try {
        const std::size_t slash = script.rfind('/');
        folders.insert(folders.begin(), slash == std::string::npos ? "." : script.substr(0, slash));
        std::map<std::string, std::int64_t> defines;
        const std::string source = Preprocess(ReadFile(script), folders, defines);
        const Compiler compiled(source, std::move(defines));
        const std::string text =
            dialogs ? DialogSource(compiled, script) : VersionSource(compiled, script, args[2]);
        std::ofstream file(args[1], std::ios::binary | std::ios::trunc);
        file << text;
        if (!file)
            throw std::runtime_error("cannot write " + args[1]);
    } catch (const std::exception& e) {
        std::cerr << script << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
