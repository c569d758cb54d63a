// The real korvello executable, run as a script would run it.

#include "app/linux/terminalhelp.h"
#include "tests/support/linux/usagetext.h"
#include "tests/support/process.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class Cli : public testing::Test
{
protected:
    TempDir dir;
    const std::string a = dir.Write("a.bin", "same bytes");
    const std::string b = dir.Write("b.bin", "same bytes");
    const std::string c = dir.Write("c.bin", "other bytes");
    const std::string gone = dir / "gone.bin";
    const std::string quoted = dir.Write("two\"q\"s", "same bytes");
};

TEST_F(Cli, ExitStatusIsTheVerdict)
{
    struct
    {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"/cmd", a, b}, 0},
        {{"/cmd", a, c}, 232}, // 1000 keeps its low 8 bits
        {{a, b, "/cmd"}, 0},
        {{"/cmd"}, 1},
        {{"/cmd", a}, 2},
        {{"/cmd", "", a, c}, 232},
        {{"/cmd", a, "", b}, 2},
        {{"/cmd", a, b, gone}, 0},
        // Only a sole argument is read as a whole line with its own quotes.
        {{"/cmd", "\"" + a + "\" \"" + c}, 2},
        {{"/cmd", quoted, c}, 232},
        {{"/cmd", quoted, b}, 0},
        {{quoted, "/cmd", c}, 232},
        {{quoted, b, "/cmd"}, 0},
        {{"--help", "/cmd", a}, 2},
        {{"--version", "/cmd", b, a}, 2},
        // This host's own switches are names anywhere but alone.
        {{"/cmd", "-h", a}, 2},
        {{"/cmd", "--help", a}, 2},
        {{"/cmd", a, "--version"}, 2},
        {{"/cmdx \"" + a + "\" \"" + b + "\""}, 0},
        {{"/cmd", gone, a}, 2},
        {{"/cmd", a, dir.path()}, 2},
        {{"/?", "/cmd", a, c}, 0},
    };
    for (const auto& test : cases) {
        const ProcessResult run = RunKorvello(test.args);
        EXPECT_EQ(run.status, test.status) << testing::PrintToString(test.args);
        EXPECT_EQ(run.err, "") << testing::PrintToString(test.args);
    }
}

// No more descriptors than cmp takes: the three standard streams and one for
// each file; the watches for changes ask for theirs only after both opens.
TEST_F(Cli, TwoFilesNeedNoMoreDescriptorsThanCmp)
{
#ifdef KORVELLO_SANITIZED
    GTEST_SKIP() << "the sanitizer's runtime wants descriptors of its own";
#endif
    const std::string link = dir / "link.bin";
    fs::create_hard_link(a, link);
    for (const auto& [other, status] : {std::pair{link, 0}, {b, 0}, {c, 232}}) {
        const ProcessResult run = RunProgram(
            "/usr/bin/prlimit", {"--nofile=5", "--", kKorvelloBinary, "/cmd", "/err", a, other});
        EXPECT_EQ(run.status, status) << other << ": " << run.err;
    }
}

TEST_F(Cli, NamesHoldingSwitchTextAreNames)
{
    fs::create_directory(dir / "docs");
    fs::create_directory(dir / "errors");
    const std::string inDocs = dir.Write("docs/a.bin", "same bytes");
    const ProcessResult compared = RunKorvello({"/cmd", inDocs, b});
    EXPECT_EQ(compared.status, 0);
    EXPECT_EQ(compared.out, "");

    const ProcessResult quiet = RunKorvello({"/cmd", dir / "errors/gone", b});
    EXPECT_EQ(quiet.status, 2);
    EXPECT_EQ(quiet.err, "");
}

TEST_F(Cli, ErrorsArePrintedOnlyWithErr)
{
    const ProcessResult quiet = RunKorvello({"/cmd", gone, a});
    EXPECT_EQ(quiet.status, 2);
    EXPECT_EQ(quiet.out + quiet.err, "");

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"/cmd", "/err", gone, a},
          std::vector<std::string>{"/cmd /errors \"" + gone + "\" \"" + a + "\""}}) {
        const ProcessResult loud = RunKorvello(args);
        EXPECT_EQ(loud.status, 2);
        EXPECT_EQ(loud.out, "");
        EXPECT_EQ(loud.err, "korvello: File not found:\n" + gone + "\n");
    }

    const ProcessResult missingName = RunKorvello({"/cmd", "/err", a});
    EXPECT_EQ(missingName.status, 2);
    EXPECT_EQ(missingName.err, "");
}

TEST_F(Cli, UsageGoesToStandardOutput)
{
    // /? keeps its message; -h and --help print the terminal help, with a
    // display too (one that nothing answers: no box may be tried).
    struct
    {
        const char* ask;
        std::map<std::string, std::string> env;
        std::string out;
    } cases[] = {
        {"/?", {}, std::string(kExpectedUsageText) + "\n"},
        {"-h", {}, kTerminalHelp},
        {"--help", {}, kTerminalHelp},
        {"--help", {{"DISPLAY", ":4711"}}, kTerminalHelp},
        {"-h", {{"QT_QPA_PLATFORM", "offscreen"}}, kTerminalHelp},
    };
    for (const auto& c : cases) {
        const ProcessResult run = RunKorvello({c.ask}, c.env);
        EXPECT_EQ(run.status, 0) << c.ask;
        EXPECT_EQ(run.out, c.out) << c.ask;
        EXPECT_EQ(run.err, "") << c.ask;
    }
}

TEST_F(Cli, TerminalHelpNamesEverySwitchAndFitsTheTerminal)
{
    const std::string help = kTerminalHelp;
    EXPECT_EQ(help.rfind("Usage: korvello ", 0), 0u);
    for (const char* word : {"/cmd", "/err", "/doc", "'/?'", "--help", "--version", "232",
                             "man korvello", "xdg-utils"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
    std::size_t start = 0;
    for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
    EXPECT_EQ(start, help.size()); // ends with a line feed
}

// The usage message names the commands as --help does, as a Linux user
// types them.
TEST_F(Cli, TheUsageMessageNamesTheCommandsAsTheHelpDoes)
{
    // Its lines up to the first blank one are the commands.
    const std::string usage = RunKorvello({"/?"}).out;
    const std::string help = RunKorvello({"--help"}).out;
    int commands = 0;
    for (std::size_t start = 0, end;
         (end = usage.find('\n', start)) != std::string::npos && end != start;
         start = end + 1, ++commands) {
        const std::string line = usage.substr(start, end - start);
        EXPECT_EQ(line.rfind("korvello ", 0), 0u) << line;
        EXPECT_NE(help.find(" " + line + "\n"), std::string::npos) << line;
    }
    EXPECT_EQ(commands, 3) << usage;
}

TEST_F(Cli, OutputThatCannotBeWrittenIsAFailureNeverASuccess)
{
    // Through a shell, so that the streams go where a user sends them.
    const auto shell = [](const std::string& line, const std::vector<std::string>& args) {
        std::vector<std::string> all{"-c", line, kKorvelloBinary};
        all.insert(all.end(), args.begin(), args.end());
        return RunProgram("/bin/sh", all,
                          {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}});
    };
    for (const char* ask : {"--help", "-h", "--version", "/?"}) {
        const ProcessResult full = shell("exec \"$0\" \"$1\" >/dev/full", {ask});
        EXPECT_EQ(full.status, 1) << ask;
        EXPECT_EQ(full.err, "korvello: write error: No space left on device\n") << ask;
        // Shown nowhere at all: still a failure.
        EXPECT_EQ(shell("exec \"$0\" \"$1\" >/dev/full 2>/dev/full", {ask}).status, 1) << ask;
        // A reader that went away wants no message.
        const ProcessResult closed =
            shell("\"$0\" \"$1\" | (exec 0<&-; sleep 0.2); exit $?", {ask});
        EXPECT_EQ(closed.err, "") << ask;
    }
    // A full disk or a closed pipe leaves the result code as it was.
    EXPECT_EQ(shell("exec \"$0\" /cmd /err \"$1\" \"$2\" 2>/dev/full", {gone, a}).status, 2);
    const ProcessResult closed =
        shell("{ \"$0\" /cmd /err \"$1\" \"$2\" 2>&1; echo $? >&3; } 3>&2 | (exec 0<&-; sleep 0.2)",
              {gone, a});
    EXPECT_EQ(closed.err, "2\n");
}

TEST_F(Cli, ASocketOrATerminalWithoutADeviceIsNoFileToRead)
{
    const std::string socketPath = dir / "socket";
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // /dev/tty names the controlling terminal, which a new session lacks.
    for (const std::string& name : {socketPath, std::string("/dev/tty")}) {
        const ProcessResult run =
            RunProgram("/usr/bin/setsid", {kKorvelloBinary, "/cmd", "/err", name, a},
                       {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}});
        EXPECT_EQ(run.status, 6) << name;
        EXPECT_EQ(run.err, "korvello: An invalid file handle was associated with " + name + ".\n");
    }
    close(listener);
}

TEST_F(Cli, WithoutSwitchOrDisplayTheWindowCannotOpen)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"/CMD", a, b},
          std::vector<std::string>{"/err", a, b}}) {
        const ProcessResult run = RunKorvello(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "korvello: no display to open the window on; compare two files with: "
                           "korvello /cmd FILE1 FILE2\n");
    }
}

TEST_F(Cli, AnUnreachableDisplayFallsBackToTheTerminal)
{
    // No X server answers there, nor a Wayland compositor: Qt can't start, and
    // korvello says so itself.
    for (const auto& [variable, value] :
         {std::pair{"DISPLAY", ":4711"}, std::pair{"WAYLAND_DISPLAY", "wayland-4711"}}) {
        const std::map<std::string, std::string> env = {{variable, value}};
        const ProcessResult loud = RunKorvello({"/cmd", "/err", gone, a}, env);
        EXPECT_EQ(loud.status, 2) << variable;
        EXPECT_EQ(loud.err, "korvello: File not found:\n" + gone + "\n") << variable;

        const ProcessResult window = RunKorvello({a, b}, env);
        EXPECT_EQ(window.status, 1) << variable;
        EXPECT_EQ(window.err, "korvello: the window could not be opened (its GUI module is "
                              "missing or could not start); compare two files with: korvello "
                              "/cmd FILE1 FILE2\n")
            << variable;
    }
}

TEST_F(Cli, WithADisplayTheWindowOpensFromTheRealBinary)
{
    // The window stays open until the time limit ends it (status 124): the
    // executable found its GUI module and the module resolved against it.
    const ProcessResult run = RunProgram("/usr/bin/timeout", {"3", kKorvelloBinary, a, b},
                                         {{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", ""}});
    EXPECT_EQ(run.status, 124) << run.err;
    EXPECT_EQ(run.err.find("could not be opened"), std::string::npos) << run.err;
}

// A stand-in for the desktop's opener that runs `script` (sh); returns the
// folder to put on PATH.
std::string WriteStubOpener(const TempDir& dir, const std::string& script)
{
    const std::string bin = dir / "stubbin";
    fs::create_directory(bin);
    const std::string opener = dir.Write("stubbin/xdg-open", "#!/bin/sh\n" + script + "\n");
    chmod(opener.c_str(), 0755);
    return bin;
}

// An opener that records what it was asked to open in `record`.
std::string RecordingOpener(const std::string& record)
{
    return "printf '%s' \"$1\" > '" + record + ".tmp'\nmv '" + record + ".tmp' '" + record + "'";
}

std::string WaitForFile(const std::string& path)
{
    for (int i = 0; i < 500 && !fs::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ReadAll(path);
}

// In each language the program has, what a person reads is translated:
// the messages on standard error and --help; what a script reads is not:
// the exit statuses and the lines of /list. LC_ALL=C gives English.
TEST_F(Cli, MessagesFollowTheLanguageAndStatusesDoNot)
{
    const std::map<std::string, std::string> english = {{"LANGUAGE", ""}, {"LC_ALL", "C"}};
    const ProcessResult missing = RunKorvello({"/cmd", "/err", gone, a}, english);
    const ProcessResult help = RunKorvello({"--help"}, english);
    const ProcessResult list = RunKorvello({"/cmd", "/list", a, c}, english);
    ASSERT_EQ(missing.status, 2);
    ASSERT_EQ(list.status, 232);
    for (const char* language : {"de", "fr", "es", "ja", "zh_CN"}) {
        SCOPED_TRACE(language);
        const std::map<std::string, std::string> env = {
            {"LANGUAGE", language}, {"LANG", "C.UTF-8"}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}};
        const ProcessResult translated = RunKorvello({"/cmd", "/err", gone, a}, env);
        EXPECT_EQ(translated.status, missing.status);
        EXPECT_NE(translated.err, missing.err);
        EXPECT_TRUE(translated.err.starts_with("korvello: ")) << translated.err;
        EXPECT_NE(translated.err.find(gone), std::string::npos) << translated.err;
        const ProcessResult translatedHelp = RunKorvello({"--help"}, env);
        EXPECT_EQ(translatedHelp.status, 0);
        EXPECT_TRUE(translatedHelp.out != help.out) << "--help is still English";
        EXPECT_NE(translatedHelp.out.find("/cmd /list"), std::string::npos);
        const ProcessResult translatedList = RunKorvello({"/cmd", "/list", a, c}, env);
        EXPECT_EQ(translatedList.status, list.status);
        EXPECT_EQ(translatedList.out, list.out);
        EXPECT_EQ(RunKorvello({"/cmd", a, c}, env).status, 232);

        std::map<std::string, std::string> c = env;
        c["LC_ALL"] = "C";
        EXPECT_EQ(RunKorvello({"/cmd", "/err", gone, a}, c).err, missing.err);
    }
}

TEST_F(Cli, DocOpensTheHelpPageBesideTheExecutable)
{
    const std::string record = dir / "opened";
    const std::string stubs = WriteStubOpener(dir, RecordingOpener(record));
    const std::string page = fs::path(kKorvelloBinary).string() + ".htm";
    ASSERT_TRUE(fs::exists(page));
    const ProcessResult run =
        RunKorvello({"/doc", "/cmd", a, c}, {{"PATH", stubs + ":/usr/bin:/bin"}});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(WaitForFile(record), page);
}

// The page in the user's language where there is one beside the English
// page; the English page for a language without one.
TEST_F(Cli, DocOpensThePageInTheUsersLanguage)
{
    const std::string english = fs::path(kKorvelloBinary).string() + ".htm";
    const struct
    {
        const char* language;
        std::string page;
    } cases[] = {
        {"de", fs::path(kKorvelloBinary).string() + ".de.htm"},
        {"zh_CN", fs::path(kKorvelloBinary).string() + ".zh_CN.htm"},
        {"it", english},
        {"", english},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const std::string record = dir / (std::string("opened-") + c.language);
        const std::string stubs = WriteStubOpener(dir, RecordingOpener(record));
        ASSERT_TRUE(fs::exists(c.page));
        const ProcessResult run = RunKorvello({"/doc"}, {{"PATH", stubs + ":/usr/bin:/bin"},
                                                         {"LANGUAGE", c.language},
                                                         {"LANG", "C.UTF-8"},
                                                         {"LC_ALL", ""},
                                                         {"LC_MESSAGES", ""}});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(WaitForFile(record), c.page);
    }
}

TEST_F(Cli, DocFindsTheInstalledHelpPageWhenNoneIsBeside)
{
    // An installed tree: bin/korvello and share/doc/korvello/korvello.htm. A
    // page beside the executable, as in the build tree, comes first.
    fs::create_directories(dir / "usr/bin");
    fs::create_directories(dir / "usr/share/doc/korvello");
    const std::string korvello = dir / "usr/bin/korvello";
    fs::copy_file(kKorvelloBinary, korvello);
    const std::string installed = dir.Write("usr/share/doc/korvello/korvello.htm", "<html>");
    const std::string stubs = WriteStubOpener(dir, RecordingOpener(dir / "opened"));
    const std::map<std::string, std::string> env = {{"DISPLAY", ""},
                                                    {"WAYLAND_DISPLAY", ""},
                                                    {"QT_QPA_PLATFORM", ""},
                                                    {"PATH", stubs + ":/usr/bin:/bin"}};
    for (const bool beside : {false, true}) {
        fs::remove(dir / "opened");
        const std::string page = beside ? dir.Write("usr/bin/korvello.htm", "<html>") : installed;
        const ProcessResult run = RunProgram(korvello, {"/doc"}, env);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(WaitForFile(dir / "opened"), page);
    }
}

TEST_F(Cli, DocTakesTheOpenersVerdict)
{
    const std::string noProgram = "korvello: Error 31 opening document: A device attached to the "
                                  "system is not functioning.\n\n";
    // Runs on, its output let go, until korvello has ended: its verdict can't
    // come while korvello waits for one (and ends in failure after a minute,
    // should korvello wait for it that long).
    const std::string stillRunning = "exec >/dev/null 2>&1\ni=0\n"
                                     "while kill -0 $PPID && [ $i -lt 600 ]; do\n"
                                     "    /bin/sleep 0.1; i=$((i + 1))\ndone\nexit 3";
    struct
    {
        const char* what;
        std::string script;
        int status;
        std::string err;
    } cases[] = {
        {"opened", "exit 0", 0, ""},
        {"bad arguments", "exit 1", 31, noProgram},
        {"the file is missing", "exit 2", 2,
         "korvello: Error 2 opening document: The system cannot find the file specified.\n\n"},
        {"no program for it", "exit 3", 31, noProgram},
        {"its program failed", "exit 4", 31, noProgram},
        {"killed by a signal", "kill -KILL $$", 31, noProgram},
        {"still running after the wait", stillRunning, 0, ""},
    };
    for (const auto& c : cases) {
        const TempDir stubDir;
        const ProcessResult run =
            RunKorvello({"/doc"}, {{"PATH", WriteStubOpener(stubDir, c.script)}});
        EXPECT_EQ(run.status, c.status) << c.what;
        EXPECT_EQ(run.out, "") << c.what;
        EXPECT_EQ(run.err, c.err) << c.what;
    }
}

TEST_F(Cli, DocFailuresKeepTheShellsNumbers)
{
    // A copy of the executable with no help page beside it.
    const std::string lone = dir / "korvello";
    fs::copy_file(kKorvelloBinary, lone);
    const std::string stubs = WriteStubOpener(dir, RecordingOpener(dir / "opened"));
    const ProcessResult missing = RunProgram(
        lone, {"/doc"},
        {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}, {"PATH", stubs}});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err,
              "korvello: Error 2 opening document: The system cannot find the file specified.\n\n");
    EXPECT_FALSE(fs::exists(dir / "opened"));

    const ProcessResult noOpener = RunKorvello({"/doc"}, {{"PATH", dir / "nowhere"}});
    EXPECT_EQ(noOpener.status, 31);
    EXPECT_EQ(noOpener.err, "korvello: Error 31 opening document: A device attached to the "
                            "system is not functioning.\n\n");
}

// /cmd /list prints every range and then the summary on standard output, in
// a layout scripts can read; a failure prints nothing there, and the status
// is the comparison's.
TEST_F(Cli, ListPrintsEveryRangeAndTheSummary)
{
    const std::string d = dir.Write("d.bin", "same bytes, and more");
    const std::string e = dir.Write("e.bin", "sAme bytez");
    const std::string f = dir.Write("f.bin", "0123456789abcdefghijklmnop");
    const std::string g = dir.Write("g.bin", "X123456789abcdefghijklmnoY");
    const std::string summary0 = "differing 0 ranges 0 compared 10 share 0%\n";
    struct
    {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {{"/cmd", "/list", a, b}, 0, summary0, ""},
        {{"/list", "/cmd", a, a}, 0, summary0, ""},
        // Seven equal bytes between two differences: one range.
        {{"/cmd", "/list", a, e},
         232,
         "2 0x1 9 616d652062797465 416d652062797465\n"
         "differing 2 ranges 1 compared 10 share 20.00%\n",
         ""},
        // Twenty-four: two.
        {{"/cmd", "/list", f, g},
         232,
         "1 0x0 1 3031323334353637 5831323334353637\n"
         "26 0x19 1 70 59\n"
         "differing 2 ranges 2 compared 26 share 7.69%\n",
         ""},
        {{"/cmd", "/list", d, a},
         232,
         "differing 0 ranges 0 compared 10 share 0%\nlonger file1 10\n",
         ""},
        {{"/cmd", "/list", "/err", a, gone}, 2, "", "korvello: File not found:\n" + gone + "\n"},
        {{"/cmd", "/list", a, gone}, 2, "", ""},
        // Without /cmd, a window would open: here, with no display, it can't.
        {{"/list", a, b},
         1,
         "",
         "korvello: no display to open the window on; compare two files with: korvello /cmd "
         "FILE1 FILE2\n"},
    };
    for (const auto& c : cases) {
        const ProcessResult run = RunKorvello(c.args);
        EXPECT_EQ(run.status, c.status) << testing::PrintToString(c.args);
        EXPECT_EQ(run.out, c.out) << testing::PrintToString(c.args);
        EXPECT_EQ(run.err, c.err) << testing::PrintToString(c.args);
    }
}

} // namespace
