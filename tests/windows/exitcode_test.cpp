// The real Korvello.exe, started as a script on Windows starts it: its exit
// code read whole with GetExitCodeProcess (Wine's own exit status keeps only
// the low 8 bits, so 1000 would read 232 from Linux).

#include "tests/support/tempdir.h"
#include "tests/support/windowspath.h"
#include "tests/support/winprocess.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

// Starts Korvello.exe with `arguments` after its quoted name, waits for it
// and returns its exit code (-1 when it could not be started).
long long RunKorvello(const std::string& arguments)
{
    return RunToExit("\"" + WindowsPath(KORVELLO_BINARY) + "\" " + arguments);
}

std::string Quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

TEST(ExitCode, IsTheResultCodeInFull)
{
    TempDir dir;
    const std::string a = dir.Write("a.bin", "same bytes");
    const std::string b = dir.Write("b with blanks.bin", "same bytes");
    const std::string c = dir.Write("c.bin", "other bytes");
    const std::string gone = dir / "gone.bin";
    struct
    {
        std::string arguments;
        long long code;
    } cases[] = {
        {"/cmd " + Quoted(a) + " " + Quoted(b), 0},
        {"/cmd " + Quoted(a) + " " + Quoted(c), 1000},
        {Quoted(a) + " " + Quoted(c) + " /cmd", 1000},
        {"/cmd " + Quoted(a) + " " + Quoted(gone), 2},
        {"/cmd " + Quoted(a), 2},
        {"/cmd", 1},
        {"/cmd a.bin c.bin", 1},
    };
    for (const auto& run : cases)
        EXPECT_EQ(RunKorvello(run.arguments), run.code) << run.arguments;
    // A switch straight after the quoted program name, without a blank.
    EXPECT_EQ(
        RunToExit(Quoted(WindowsPath(KORVELLO_BINARY)) + "/cmd " + Quoted(a) + " " + Quoted(c)),
        1000);
}

// /cmd /list writes its list where the prompt redirects it, in Windows's line
// ends, and ends with the verdict; /list counts as /err does, wherever it
// stands outside double quotes.
TEST(ExitCode, ListGoesWhereItIsRedirected)
{
    TempDir dir;
    const std::string a = dir.Write("a.bin", "0123456789abcdefghijklmnop");
    const std::string b = dir.Write("b.bin", "X123456789abcdefghijklmnoY");
    const std::string out = dir / "list.txt";
    const auto list = [&](const std::string& arguments) {
        DeleteFileA(out.c_str());
        const long long code = RunToExit("cmd /c \"" + Quoted(WindowsPath(KORVELLO_BINARY)) + " " +
                                         arguments + " > " + Quoted(out) + "\"");
        return std::make_pair(code, ReadAll(out));
    };
    const std::string expected = "1 0x0 1 3031323334353637 5831323334353637\r\n"
                                 "26 0x19 1 70 59\r\n"
                                 "differing 2 ranges 2 compared 26 share 7.69%\r\n";
    EXPECT_EQ(list("/cmd /list " + Quoted(a) + " " + Quoted(b)), std::make_pair(1000LL, expected));
    EXPECT_EQ(list(Quoted(a) + " " + Quoted(b) + " /cmd/list"), std::make_pair(1000LL, expected));
    EXPECT_EQ(list("/cmd /list " + Quoted(a) + " " + Quoted(a)),
              std::make_pair(0LL, std::string("differing 0 ranges 0 compared 26 share 0%\r\n")));
    EXPECT_EQ(list("/cmd /list " + Quoted(a) + " " + Quoted(dir / "gone.bin")),
              std::make_pair(2LL, std::string()));
}

TEST(ExitCode, AFileHeldOpenForWritingIsASharingViolation)
{
    TempDir dir;
    const std::string a = dir.Write("a.bin", "same bytes");
    const std::string b = dir.Write("b.bin", "same bytes");
    const HANDLE writer = CreateFileA(b.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(RunKorvello("/cmd " + Quoted(a) + " " + Quoted(b)), 11);
    CloseHandle(writer);
    EXPECT_EQ(RunKorvello("/cmd " + Quoted(a) + " " + Quoted(b)), 0);
}

// Whether `name` opens for reading here (a device the system has).
bool Opens(const std::string& name)
{
    const HANDLE device = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (device == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(device);
    return true;
}

// A console's or a serial port's reads wait for someone to type or send:
// such a device is refused at once, as CON is to a program without a
// console, with the status of an invalid file (6). NUL is an empty file.
TEST(ExitCode, ConsolesAndSerialPortsAreRefused)
{
    TempDir dir;
    const std::string a = dir.Write("a.txt", "x");
    const std::string empty = dir.Write("empty.txt", "");
    struct
    {
        std::string first, second;
        long long code;
        // The serial port the case needs, tried only where the system has it
        // (under Wine, where the host has /dev/ttyS0 and lets it be read).
        std::string port = "";
    } cases[] = {
        {"CON", a, 6},          {"CONIN$", a, 6},
        {a, "CON", 6},          {"NUL", "NUL", 0},
        {"NUL", empty, 0},      {"NUL", a, 1000},
        {a, "NUL", 1000},       {"COM1", a, 6, "COM1"},
        {a, "COM1", 6, "COM1"}, {"COM1", "COM1", 6, "COM1"},
        {"AUX", a, 6, "AUX"},
    };
    for (const auto& run : cases) {
        if (!run.port.empty() && !Opens(run.port))
            continue;
        EXPECT_EQ(RunKorvello("/cmd " + Quoted(run.first) + " " + Quoted(run.second)), run.code)
            << run.first << " against " << run.second;
    }
}

// Names longer than the 260 characters of a plain system call reach the
// files they name; one that the system can't take at all (a name of more than
// 255 characters in it) is an invalid path, not a missing file.
TEST(ExitCode, LongNamesReachTheirFiles)
{
    TempDir dir;
    std::string folder = WindowsPath(dir.path());
    for (int depth = 0; folder.size() < 300; ++depth) {
        folder += "\\" + std::string(100, static_cast<char>('p' + depth));
        ASSERT_TRUE(CreateDirectoryW(Utf16("\\\\?\\" + folder).c_str(), nullptr)) << folder;
    }
    const std::string a = folder + "\\a.bin";
    const std::string b = folder + "\\b.bin";
    for (const std::string& name : {a, b}) {
        const HANDLE file = CreateFileW(Utf16("\\\\?\\" + name).c_str(), GENERIC_WRITE, 0, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << name;
        DWORD written = 0;
        WriteFile(file, "same bytes", 10, &written, nullptr);
        CloseHandle(file);
    }
    const std::string tooLong = folder + "\\" + std::string(256, 'x');
    const struct
    {
        std::string arguments;
        long long code;
    } cases[] = {
        {"/cmd " + Quoted(a) + " " + Quoted(b), 0},
        {"/cmd " + Quoted(a) + " " + Quoted(folder + "\\gone.bin"), 2},
        {"/cmd " + Quoted(a) + " " + Quoted(tooLong), 2},
    };
    for (const auto& run : cases)
        EXPECT_EQ(RunKorvello(run.arguments), run.code) << run.arguments;

    // Put away here: the folder's own removal takes no names this long.
    for (const std::string& name : {a, b})
        DeleteFileW(Utf16("\\\\?\\" + name).c_str());
    while (folder.size() > dir.path().size()) {
        RemoveDirectoryW(Utf16("\\\\?\\" + folder).c_str());
        folder.erase(folder.rfind('\\'));
    }
}

} // namespace
