// The resource compiler, run as the build runs it, on scripts it must refuse:
// each gets a message that names the script and what is wrong with it, on the
// line it is on, and exit status 1; no output file is left for the build to
// take up.

#include "tests/support/process.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string_view>

namespace {

TEST(ResourceCompiler, RefusesABadScriptClearly)
{
    const std::string huge(40000, 'x');
    struct
    {
        std::string script;
        std::string message;
    } cases[] = {
        {"1 VERSIONINFO\nBEGIN\n  VALUE \"Key\", \"open\nEND\n", "line 3: unterminated string"},
        {"1 VERSIONINFO\n FILEVERSION 1,2,3,4,5\nBEGIN\nEND\n",
         "line 2: a version is up to four numbers of 0 to 65535"},
        {"1 VERSIONINFO\n FILEVERSION 1,70000\nBEGIN\nEND\n",
         "line 2: a version is up to four numbers of 0 to 65535"},
        {"1 VERSIONINFO\n FILEFLAGS 0x1G\nBEGIN\nEND\n", "line 2: bad number 0x1G"},
        {"1 VERSIONINFO\n FILEFLAGS 99999999999\nBEGIN\nEND\n", "line 2: bad number 99999999999"},
        {"1 VERSIONINFO\n FILEDATE 0\nBEGIN\nEND\n",
         "line 2: unknown VERSIONINFO statement FILEDATE"},
        {"1 VERSIONINFO\nBEGIN\n  BLOCK \"StringFileInfo\"\n  BEGIN\n", "unexpected end of script"},
        {"1 VERSIONINFO\nBEGIN\n  BLOCK \"StringFileInfo\"\n  VALUE \"A\", \"b\"\nEND\n",
         "line 4: expected BEGIN, not VALUE"},
        {"\n\nIDD_NOWHERE DIALOGEX 0, 0, 10, 10\nBEGIN\nEND\n", "line 3: unknown name IDD_NOWHERE"},
        {"1 DIALOGEX 0, 0, 10, 10\nBEGIN\n  COMBOBOX 1, 0, 0, 5, 5\nEND\n",
         "line 3: unknown control COMBOBOX"},
        {"1 DIALOGEX 0, 0, 10, 10\nBEGIN\n  CONTROL \"\", 1, \"SysListView32\", 0, 0, 0, 5, "
         "5\nEND\n",
         "line 3: unknown control class SysListView32"},
        {"#include \"missing.h\"\n", "cannot find missing.h"},
        {"#include \"script.rc\"\n", "includes nested too deep at script.rc"},
        {"1 VERSIONINFO\nBEGIN\n  VALUE \"Key\", \"\xC3\"\nEND\n", "bad UTF-8 in script"},
        // Sequences the resource compilers read differently or warn about.
        {"1 VERSIONINFO\nBEGIN\n  VALUE \"Key\", \"bell\\a\"\nEND\n",
         R"(line 3: a backslash in a string takes only \\, \n, \r or \t after it)"},
        {"1 VERSIONINFO\nBEGIN\n  VALUE \"Key\", \"say \\\"hi\\\"\"\nEND\n",
         R"(line 3: a backslash in a string takes only \\, \n, \r or \t after it)"},
        {"1 VERSIONINFO\nBEGIN\n  VALUE \"Key\", \"" + huge + "\"\nEND\n",
         "version block too large"},
        {"// nothing but a comment\n", "no VERSIONINFO in the script"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string script = dir.Write("script.rc", c.script);
        const std::string output = dir / "out.cpp";
        const ProcessResult run = RunProgram(RCVERSION_BINARY, {script, output, "kModule"});
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_EQ(run.err, script + ": " + c.message + "\n");
        EXPECT_FALSE(std::filesystem::exists(output)) << c.message;
    }
}

// The text of the C++ string literal at the start of `source`, with its
// escapes undone; none when it is no valid literal or holds an escape the
// writer never makes.
std::optional<std::string> LiteralText(std::string_view source)
{
    if (source.empty() || source[0] != '"')
        return std::nullopt;
    std::string text;
    for (std::size_t at = 1; at < source.size(); ++at) {
        const char c = source[at];
        if (c == '"')
            return text;
        if (c == '\n' || c == '\r')
            return std::nullopt; // no literal runs over its line
        if (c != '\\') {
            text += c;
            continue;
        }
        const char next = at + 1 < source.size() ? source[at + 1] : '\0';
        if (next == '\\' || next == '"') {
            text += next;
            ++at;
        } else if (next >= '0' && next <= '7') {
            std::size_t end = at + 1;
            while (end < source.size() && end < at + 4 && source[end] >= '0' && source[end] <= '7')
                ++end;
            text += static_cast<char>(
                std::stoi(std::string(source.substr(at + 1, end - at - 1)), nullptr, 8));
            at = end - 1;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The dialogs' texts reach the generated source as literals of the same bytes.
TEST(ResourceCompiler, WritesDialogTextsAsLiteralsOfTheSameBytes)
{
    struct
    {
        const char* inScript;
        const char* text;
    } cases[] = {
        {"plain", "plain"},
        {"C:\\\\Tools\\\\a", "C:\\Tools\\a"},
        {"say \"\"hi\"\"", "say \"hi\""},
        {"one\\ttwo\\r\\n", "one\ttwo\r\n"},
        {"caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
    };
    std::string script;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        script += std::to_string(i + 1) + " DIALOGEX 0, 0, 10, 10\nCAPTION \"" + cases[i].inScript +
                  "\"\nBEGIN\nEND\n";
    TempDir dir;
    const std::string path = dir.Write("dialogs.rc", script);
    const std::string output = dir / "dialogs.cpp";
    const ProcessResult run = RunProgram(RCVERSION_BINARY, {"--dialogs", path, output});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string source = ReadAll(output);
    std::size_t at = 0;
    for (const auto& c : cases) {
        at = source.find(".caption = ", at);
        ASSERT_NE(at, std::string::npos) << c.inScript;
        at += std::string_view(".caption = ").size();
        EXPECT_EQ(LiteralText(std::string_view(source).substr(at)),
                  std::optional<std::string>(c.text))
            << c.inScript;
    }
}

} // namespace
