// How a command line is read: the argv rebuild, the switch tests and the
// name scan of command-line mode; the usage message and the help page's path.

#include "app/application.h"
#include "app/commandline.h"
#include "app/documentation.h"
#include "platform/process.h"
#include "tests/support/recorder.h"
#ifndef _WIN32
#include "tests/support/linux/usagetext.h"
#endif

#include <gtest/gtest.h>

#include <vector>

namespace {

#ifndef _WIN32
// Linux hands over separate arguments; Windows the line itself.
TEST(CommandLineFromArgs, QuotesEveryNameAndLeavesSwitchesBare)
{
    // The exact switches /cmd, /err, /doc and /? go into the line bare, wherever they stand.
    // Everything else is quoted, even near misses such as /CMD, /cmdx and --help. Quotes inside a
    // name are not escaped, so two"q"s simply gains an outer pair.
    struct
    {
        std::vector<const char*> args;
        const char* line;
        // True where the sole argument is itself a whole line: it is passed on unchanged, unclosed
        // quote included, and no argument list comes with it. Having no arguments at all is not
        // raw: that gives an empty line and an empty list.
        bool raw;
    } cases[] = {
        {{}, "", false},
        {{"/cmd", "a.bin", "my file.bin"}, "/cmd \"a.bin\" \"my file.bin\"", false},
        {{"/cmd", "/err", "/home/me/a", "/doc", "/?"}, "/cmd /err \"/home/me/a\" /doc /?", false},
        {{"--help", "x"}, "\"--help\" \"x\"", false},
        {{"/CMD", "/cmdx", "-help"}, "\"/CMD\" \"/cmdx\" \"-help\"", false},
        {{"/cmd \"a\" \"b"}, "/cmd \"a\" \"b", true},
        {{"/cmd", "two\"q\"s", "b"}, "/cmd \"two\"q\"s\" \"b\"", false},
        {{"two\"q\"s", "/cmd", "b"}, "\"two\"q\"s\" /cmd \"b\"", false},
        {{"", " lead"}, "\"\" \" lead\"", false},
    };
    for (const auto& c : cases) {
        // The program's own name fills argv[0] and must appear neither in the line nor in the
        // list.
        std::vector<const char*> argv{"korvello"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const HostCommandLine command =
            CommandLineFromArgs(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(command.line, c.line);
        ASSERT_EQ(!command.arguments, c.raw) << c.line;
        // The list has to match the input exactly, empty strings too, because the line alone can't
        // give back every name: "two"q"s" would scan as the two names two and s.
        if (command.arguments) {
            EXPECT_EQ(*command.arguments, std::vector<std::string>(c.args.begin(), c.args.end()));
        }
    }
}

// Unlike in a line, a switch counts here only as an exact argument, so /docs/a and /errors are
// names. Empty arguments are skipped only before the first name: for /cmd, "", a, "", b the names
// are a and an empty second one, and b is never reached.
TEST(ParseArguments, SwitchesAreWholeArgumentsAndNamesAreTakenWhole)
{
    using Args = std::vector<std::string>;
    struct
    {
        Args args;
        CommandLineRequest::Kind kind;
        // Stays false without /cmd, even when /err is given.
        bool showErrors;
        const char* first;
        const char* second;
    } cases[] = {
        {{}, CommandLineRequest::Interactive, false, "", ""},
        {{"/err", "a", "b"}, CommandLineRequest::Interactive, false, "", ""},
        {{"/cmd", "/doc"}, CommandLineRequest::Documentation, false, "", ""},
        {{"a", "/?", "/cmd"}, CommandLineRequest::Usage, false, "", ""},
        {{"a", "b", "/cmd", "/err"}, CommandLineRequest::Compare, true, "a", "b"},
        {{"/cmd", "", "a", "", "b"}, CommandLineRequest::Compare, false, "a", ""},
        {{"/cmd", "two\"q\"s", "-h"}, CommandLineRequest::Compare, false, "two\"q\"s", "-h"},
        {{"/cmd", "/docs/a", "/errors"}, CommandLineRequest::Compare, false, "/docs/a", "/errors"},
    };
    for (const auto& c : cases) {
        const CommandLineRequest request = ParseArguments(c.args);
        const std::string shown = testing::PrintToString(c.args);
        EXPECT_EQ(request.kind, c.kind) << shown;
        EXPECT_EQ(request.showErrors, c.showErrors) << shown;
        EXPECT_EQ(request.names.first, c.first) << shown;
        EXPECT_EQ(request.names.second, c.second) << shown;
    }
}

#endif

using Kind = CommandLineRequest::Kind;

// /doc outranks /?, which outranks /cmd, whatever their order in the line; with none of them the
// request is interactive. Switches are found as case-sensitive text anywhere outside quotes, so
// /cmdx counts as /cmd and /errors as /err. An unclosed quote runs to the end of the line and
// hides a switch behind it, as in "b /doc.
TEST(ParseCommandLine, SwitchesDecideInFixedOrderOutsideQuotes)
{
    struct
    {
        const char* line;
        Kind kind;
        bool showErrors;
    } cases[] = {
        {"", Kind::Interactive, false},
        {" \t\r\n", Kind::Interactive, false},
        {"/CMD \"a\" \"b\"", Kind::Interactive, false},
        {"/err \"a\" \"b\"", Kind::Interactive, false},
        {"/doc /cmd \"a\" \"b\"", Kind::Documentation, false},
        {"/? /cmd \"a\" \"b\"", Kind::Usage, false},
        {"/cmd /? /doc", Kind::Documentation, false},
        {"\"a\" \"b\" /cmd", Kind::Compare, false},
        {"/cmdx \"a\" \"b\"", Kind::Compare, false},
        {"/cmd /errors \"a\" \"b\"", Kind::Compare, true},
        {"x/cmd \"a\"/err\"b\"", Kind::Compare, true},
        // Names never hold switches.
        {"/cmd \"/home/me/docs/a.bin\" \"b.bin\"", Kind::Compare, false},
        {"/cmd \"/srv/errors/a.bin\" \"b.bin\"", Kind::Compare, false},
        {"\"/cmd\" \"a\"", Kind::Interactive, false},
        {"/cmd \"a\" \"b /doc", Kind::Compare, false},
        {"\"a /doc\" /cmd \"b\"", Kind::Compare, false},
    };
    for (const auto& c : cases) {
        const CommandLineRequest request = ParseCommandLine(c.line);
        EXPECT_EQ(request.kind, c.kind) << c.line;
        EXPECT_EQ(request.showErrors, c.showErrors) << c.line;
    }
}

// Only quoted text is a name, and whatever stands between the quoted parts is ignored. Empty pairs
// are passed over until a first name is found; the next pair is then the second name even if
// empty, so "a.bin" "" "b.bin" gives a.bin and nothing. An unclosed last name loses its trailing
// spaces, while a closed one keeps them. Bytes that are not valid UTF-8 come through unchanged.
TEST(ParseCommandLine, NameScanOfCommandLineMode)
{
    struct
    {
        const char* line;
        const char* first;
        const char* second;
    } cases[] = {
        {"/cmd", "", ""},
        {"/cmd a.bin b.bin", "", ""},
        {"/cmd \"a.bin\"", "a.bin", ""},
        {"/cmd \"a.bin\" \"b.bin\"", "a.bin", "b.bin"},
        {"/cmd \"\" \"a.bin\" \"b.bin\"", "a.bin", "b.bin"},
        {"/cmd \"a.bin\" \"\" \"b.bin\"", "a.bin", ""},
        {"/cmd \"a.bin\" \"b.bin\" \"c.bin\"", "a.bin", "b.bin"},
        {"/cmd \"a.bin\"junk\"b.bin\"", "a.bin", "b.bin"},
        {"/cmd \"a.bin\"\"b.bin\"", "a.bin", "b.bin"},
        {"/cmd \"a.bin\" \"b.bin   ", "a.bin", "b.bin"},
        {"/cmd \"a.bin\" \"", "a.bin", ""},
        {"/cmd \" a.bin\" \"b.bin \"", " a.bin", "b.bin "},
        {"/cmd /err \"a.bin\"", "a.bin", ""},
        {"/cmd \"\xC3\xA9t\xC3\xA9\" \"\xFF\xFE\"", "\xC3\xA9t\xC3\xA9", "\xFF\xFE"},
    };
    for (const auto& c : cases) {
        const CommandLineRequest request = ParseCommandLine(c.line);
        ASSERT_EQ(request.kind, Kind::Compare) << c.line;
        EXPECT_EQ(request.names.first, c.first) << c.line;
        EXPECT_EQ(request.names.second, c.second) << c.line;
    }
}

#ifndef _WIN32
// (On Windows the application links only with its window, in Korvello.exe:
// tests/windows/window_test.cpp shows its usage message.)
TEST(Usage, IsTheFixedTextInABoxOfItsOwn)
{
    // Nothing hands this recorder to theApp, so it has to exist before ShowUsage runs to catch the
    // box.
    RecordingPresenter boxes;
    EXPECT_NE(theApp.ShowUsage(), 0);
    // Must stop the test on failure, since the checks below index the first box.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, kExpectedUsageText);
    EXPECT_EQ(boxes.boxes[0].caption, "Korvello Usage Examples");
    // Compares the whole value, so an additional style flag would fail too.
    EXPECT_EQ(boxes.boxes[0].type, static_cast<unsigned>(MB_ICONWARNING));
    EXPECT_FALSE(boxes.boxes[0].owned);
}
#endif

#ifdef _WIN32
// The last dot counts even when it belongs to a folder: C:\my.tools\korvello is cut after C:\my.
// Without a dot nothing of the path is kept and the result is just .htm.
TEST(DocumentationPath, CutsTheWholePathAtItsLastDot)
{
    struct
    {
        const char* module;
        const char* page;
    } cases[] = {
        {"C:\\Tools\\Korvello.exe", "C:\\Tools\\Korvello.htm"},
        {"C:\\Tools\\Korvello.beta.exe", "C:\\Tools\\Korvello.beta.htm"},
        {"C:\\my.tools\\korvello", "C:\\my.htm"},
        {"korvello", ".htm"},
        {"", ".htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentationPath(c.module), c.page);
}

TEST(GetSystemErrorText, TheSystemsTextOrTheFixedSentence)
{
    const std::string notFound = GetSystemErrorText(2);
    EXPECT_FALSE(notFound.empty());
    // The fixed sentence is not empty either, so it has to be ruled out separately.
    EXPECT_NE(notFound, "There is no message associated with the specified error code.");
    EXPECT_EQ(notFound.back(), '\n') << "the system's text as it comes, line break included";
    // Bit 29 is set, which Windows keeps for application-defined codes, so the system has no text
    // of its own for this one.
    EXPECT_EQ(GetSystemErrorText(0x2000FFFF),
              "There is no message associated with the specified error code.");
}
#else
// Dots in folder names are left alone, and a name without a dot gets .htm appended. A leading dot
// counts as the start of an extension, so /opt/.korvello becomes /opt/.htm.
TEST(DocumentationPath, ReplacesOnlyTheFileNamesLastExtension)
{
    struct
    {
        const char* module;
        const char* page;
    } cases[] = {
        {"/usr/bin/korvello", "/usr/bin/korvello.htm"},
        {"/home/me/.local/bin/korvello", "/home/me/.local/bin/korvello.htm"},
        {"/opt/my.tools/Korvello.exe", "/opt/my.tools/Korvello.htm"},
        {"/opt/Korvello.beta.exe", "/opt/Korvello.beta.htm"},
        {"/opt/.korvello", "/opt/.htm"},
        {"", ".htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentationPath(c.module), c.page);
}

// The known texts end with a line feed; the fixed sentence for other numbers has none.
TEST(GetSystemErrorText, WordsTheShellsNumbers)
{
    EXPECT_EQ(GetSystemErrorText(2), "The system cannot find the file specified.\n");
    EXPECT_EQ(GetSystemErrorText(3), "The system cannot find the path specified.\n");
    EXPECT_EQ(GetSystemErrorText(5), "Access is denied.\n");
    EXPECT_EQ(GetSystemErrorText(31), "A device attached to the system is not functioning.\n");
    EXPECT_EQ(GetSystemErrorText(4711),
              "There is no message associated with the specified error code.");
}
#endif

} // namespace
