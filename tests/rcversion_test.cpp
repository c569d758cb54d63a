// The resource compiler, run as the build runs it, on scripts it must refuse:
// each gets a message that names the script and what is wrong with it, on the
// line it is on, and exit status 1; no output file is left for the build to
// take up.

#include "tests/support/process.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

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

} // namespace
