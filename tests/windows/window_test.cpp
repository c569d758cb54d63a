// The real Korvello.exe's window, driven as the system drives it: started
// with two names, it opens titled "Korvello" with the names in its fields;
// Compare shows the verdict box; closing the box and then the window ends the
// process with exit code 0. Every wait is bounded, and a Korvello.exe still
// running when the test ends is killed.

#include "tests/support/tempdir.h"
#include "tests/support/windows/pipeserver.h"
#include "tests/support/windows/usagetext.h"
#include "tests/support/windows/windowdriver.h"
#include "tests/support/windowspath.h"
#include "tests/support/winprocess.h"
#include "ui/resource.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <dlgs.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Korvello.exe, started with a command line; killed if it outlives the test.
class Korvello : public StartedProgram
{
public:
    // The arguments after the program's quoted name and a blank.
    explicit Korvello(const std::string& arguments)
        : StartedProgram("\"" + WindowsPath(KORVELLO_BINARY) + "\" " + arguments)
    {
    }
    // The whole command line, the program's name in it too.
    enum Whole
    {
        WholeLine
    };
    Korvello(const std::string& line, Whole) : StartedProgram(line) {}
};

// The main window of a Korvello.exe started with two files of the same bytes.
struct Started
{
    explicit Started(const TempDir& dir)
        : a(WindowsPath(dir.Write("a.bin", "same bytes"))),
          b(WindowsPath(dir.Write("b with blanks.bin", "same bytes"))),
          korvello("\"" + a + "\" \"" + b + "\""), window(korvello.WaitForWindow(IsMainWindow))
    {
    }
    std::string a;
    std::string b;
    Korvello korvello;
    HWND window;
};

// Waits for the verdict box, checks it says the files are identical, and
// closes it and then the window.
void ExpectIdenticalThenClose(const Korvello& korvello, HWND window)
{
    const HWND box = korvello.WaitForWindow(
        [&](HWND w) { return w != window && BoxText(w).rfind("Files are", 0) == 0; });
    ASSERT_NE(box, nullptr) << "no verdict box";
    // The first line is the verdict; a second may say how long it took.
    const std::string verdict = BoxText(box);
    EXPECT_EQ(verdict.substr(0, verdict.find('\n')), "Files are identical.");
    EXPECT_EQ(TextOf(box), "Korvello") << "the box is captioned with the program's name";

    PostMessageA(box, WM_COMMAND, IDOK, 0);
    const DWORD start = GetTickCount();
    while (IsWindow(box) && GetTickCount() - start < kPatience)
        Sleep(50);
    ASSERT_FALSE(IsWindow(box)) << "the verdict box did not close";

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(korvello.WaitForExit(), 0);
}

TEST(Window, ComparesTwoIdenticalFilesAndClosesWithExitCodeZero)
{
    TempDir dir;
    Started started(dir);
    ASSERT_NE(started.window, nullptr) << "no window titled \"Korvello\"";
    EXPECT_EQ(TextOf(GetDlgItem(started.window, IDC_FILE1)), started.a);
    EXPECT_EQ(TextOf(GetDlgItem(started.window, IDC_FILE2)), started.b);

    // A click on Compare, posted as the button posts it.
    const HWND compare = GetDlgItem(started.window, IDC_COMPARE);
    ASSERT_NE(compare, nullptr);
    PostMessageA(started.window, WM_COMMAND, MAKEWPARAM(IDC_COMPARE, BN_CLICKED),
                 reinterpret_cast<LPARAM>(compare));
    ExpectIdenticalThenClose(started.korvello, started.window);
}

TEST(Window, EnterOnTheButtonItOpensWithCompares)
{
    TempDir dir;
    Started started(dir);
    ASSERT_NE(started.window, nullptr) << "no window titled \"Korvello\"";
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof thread;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(started.window, nullptr), &thread));
    ASSERT_EQ(thread.hwndFocus, GetDlgItem(started.window, IDC_COMPARE));

    // Enter, as the keyboard puts it into the window's queue.
    PostMessageA(thread.hwndFocus, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageA(thread.hwndFocus, WM_KEYUP, VK_RETURN, 0xC0000001);
    ExpectIdenticalThenClose(started.korvello, started.window);
}

// Whether the program runs under Wine rather than Windows.
bool UnderWine()
{
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Whether COM9 is the FIFO of the run's fixture (tests/support/windows/
// winefifo.sh): a pipe, not a serial port.
bool Com9IsTheFixturesFifo()
{
    const HANDLE fifo = CreateFileA("COM9", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (fifo == INVALID_HANDLE_VALUE)
        return false;
    const bool pipe = GetFileType(fifo) == FILE_TYPE_PIPE;
    CloseHandle(fifo);
    return pipe;
}

// A comparison that waits for a pipe nobody writes to, stopped every way
// there is: the window is free again, nothing is shown, the pipe is let go
// of, and a later comparison runs as ever. While it runs, no control of the
// main window has the focus. Under Wine, the same for a read that the
// system's cancel of synchronous reads does not reach: a FIFO of the host,
// under a device name, that a writer holds open and never feeds.
TEST(Window, EveryStopEndsAComparisonThatWaits)
{
    TempDir dir;
    Started started(dir);
    ASSERT_NE(started.window, nullptr) << "no window titled \"Korvello\"";
    const HWND window = started.window;
    enum Stop
    {
        EscOnTheBusyWindow,
        CancelButton,
        EscOnTheProgressWindow,
        CloseBox,
    };
    // Stops the comparison that Compare starts on File 2, the way asked;
    // `reached` tells when it holds File 2 and waits on it.
    const auto compareAndStop = [&](Stop stop, const std::function<bool()>& reached) {
        Click(window, IDC_COMPARE);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindowEnabled(window); })) << stop;
        if (stop == EscOnTheBusyWindow) {
            // Once the comparison holds the pipe and waits on it: a stop
            // before it got there would leave the pipe untouched.
            ASSERT_TRUE(WaitUntil(reached)) << stop;
            EXPECT_FALSE(HasFocusIn(window)) << stop;
            PressKey(window, VK_ESCAPE);
        } else {
            const HWND progress = started.korvello.WaitForWindow(
                [](HWND w) { return TextOf(w) == "Comparing Files"; });
            ASSERT_NE(progress, nullptr) << stop;
            EXPECT_FALSE(HasFocusIn(window)) << stop;
            if (stop == CancelButton)
                Click(progress, IDCANCEL);
            else if (stop == EscOnTheProgressWindow)
                PressKey(progress, VK_ESCAPE);
            else
                PostMessageA(progress, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(window) != FALSE; })) << stop;
        EXPECT_EQ(WindowsOfItsProcess(window), std::vector<HWND>{window}) << stop;
    };
    for (const Stop stop : {EscOnTheBusyWindow, CancelButton, EscOnTheProgressWindow, CloseBox}) {
        PipeServer pipe;
        ASSERT_TRUE(pipe.Made());
        SetField(window, IDC_FILE2, pipe.Name());
        compareAndStop(stop, [&] { return pipe.ReaderCame(); });
        EXPECT_TRUE(WaitUntil([&] { return pipe.ReaderLetGo(); })) << stop;
    }
    if (UnderWine()) {
        ASSERT_TRUE(Com9IsTheFixturesFifo()) << "COM9 is not the FIFO of winefifo.sh";
        SetField(window, IDC_FILE2, "COM9");
        // The progress window shows once the read has waited a while.
        for (const Stop stop : {CancelButton, EscOnTheProgressWindow, CloseBox})
            compareAndStop(stop, nullptr);
    }
    SetField(window, IDC_FILE2, started.b);
    Click(window, IDC_COMPARE);
    ExpectIdenticalThenClose(started.korvello, window);
}

// The scale the system gives the programs started while it lives, set in the
// prefix's registry as a user sets it, and set back afterwards.
class SystemScale
{
public:
    explicit SystemScale(DWORD dpi)
    {
        RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &m_key, nullptr);
        DWORD size = sizeof m_before;
        m_had = RegQueryValueExA(m_key, "LogPixels", nullptr, nullptr,
                                 reinterpret_cast<BYTE*>(&m_before), &size) == ERROR_SUCCESS;
        RegSetValueExA(m_key, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                       sizeof dpi);
    }
    ~SystemScale()
    {
        if (m_had)
            RegSetValueExA(m_key, "LogPixels", 0, REG_DWORD,
                           reinterpret_cast<const BYTE*>(&m_before), sizeof m_before);
        else
            RegDeleteValueA(m_key, "LogPixels");
        RegCloseKey(m_key);
    }
    SystemScale(const SystemScale&) = delete;
    SystemScale& operator=(const SystemScale&) = delete;

private:
    HKEY m_key = nullptr;
    DWORD m_before = 0;
    bool m_had = false;
};

// The static text of `window` that reads `text`.
HWND StaticReading(HWND window, const std::string& text)
{
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) == "Static" && TextOf(child) == text)
            return child;
    }
    return nullptr;
}

// The progress window at 100 %, 150 % and 200 %: each of its texts fits its
// place, at its widest ("1023.9 MiB of 1023.9 MiB"), and the window fits the
// screen.
TEST(Window, ProgressWindowScalesWithTheSystem)
{
    for (const int dpi : {96, 144, 192}) {
        const SystemScale scale(static_cast<DWORD>(dpi));
        TempDir dir;
        Started started(dir);
        ASSERT_NE(started.window, nullptr) << dpi;
        PipeServer pipe;
        ASSERT_TRUE(pipe.Made());
        SetField(started.window, IDC_FILE2, pipe.Name());
        Click(started.window, IDC_COMPARE);
        const HWND progress =
            started.korvello.WaitForWindow([](HWND w) { return TextOf(w) == "Comparing Files"; });
        ASSERT_NE(progress, nullptr) << dpi;
        const struct
        {
            HWND control;
            const char* widest;
        } texts[] = {
            {StaticReading(progress, "File 1"), "File 1"},
            {StaticReading(progress, "File 2"), "File 2"},
            {GetDlgItem(progress, IDC_PROGRESS_AMOUNT), "1023.9 MiB of 1023.9 MiB"},
            {GetDlgItem(progress, IDC_PROGRESS_RATE), "1023.9 MiB/s"},
            {GetDlgItem(progress, IDC_PROGRESS_TIME_LEFT), "99 h 59 min left"},
            {GetDlgItem(progress, IDCANCEL), "Cancel"},
        };
        for (const auto& text : texts) {
            ASSERT_NE(text.control, nullptr) << dpi << " " << text.widest;
            EXPECT_TRUE(TextFits(text.control, text.widest, dpi)) << dpi << " " << text.widest;
        }
        EXPECT_TRUE(FitsItsScreen(progress)) << dpi;
        Click(progress, IDCANCEL);
        EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(started.window) != FALSE; })) << dpi;
        PostMessageA(started.window, WM_CLOSE, 0, 0);
        EXPECT_EQ(started.korvello.WaitForExit(), 0) << dpi;
    }
}

// The fields of the window that a command line opens: the line is the
// system's own, read whole, whatever stands in the program's name or after it.
TEST(Window, FieldsComeFromTheWholeCommandLine)
{
    TempDir dir;
    // A copy of the program in a folder whose name goes beyond ASCII, started
    // by its unquoted path.
    const std::string folder = WindowsPath(dir / "pr\xC3\xB6gram");
    ASSERT_TRUE(CreateDirectoryW(Utf16(folder).c_str(), nullptr));
    ASSERT_TRUE(CopyFileW(Utf16(WindowsPath(KORVELLO_BINARY)).c_str(),
                          Utf16(folder + "\\Korvello.exe").c_str(), TRUE));
    const std::string program = "\"" + WindowsPath(KORVELLO_BINARY) + "\"";
    const struct
    {
        std::string line;
        std::string file1;
        std::string file2;
    } cases[] = {
        {program + " \xC3\xA9lan.bin b.bin", "\xC3\xA9lan.bin", "b.bin"},
        {program + "\t \"\xC3\xB6 x.bin\" b.bin", "\xC3\xB6 x.bin", "b.bin"},
        {program + "\"a b.bin\" c.bin", "a b.bin", "c.bin"},
        {folder + "\\Korvello.exe a.bin", "a.bin", ""},
    };
    for (const auto& c : cases) {
        const Korvello korvello(c.line, Korvello::WholeLine);
        const HWND window = korvello.WaitForWindow(IsMainWindow);
        ASSERT_NE(window, nullptr) << c.line;
        EXPECT_EQ(TextOf(GetDlgItem(window, IDC_FILE1)), c.file1) << c.line;
        EXPECT_EQ(TextOf(GetDlgItem(window, IDC_FILE2)), c.file2) << c.line;
        PostMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(korvello.WaitForExit(), 0);
    }
}

// Waits for the verdict or failure box of a comparison, closes it, and
// returns its first line.
std::string TakeVerdict(const Korvello& korvello, HWND window)
{
    const HWND box =
        korvello.WaitForWindow([&](HWND w) { return w != window && !BoxText(w).empty(); });
    if (box == nullptr)
        return "no box";
    const std::string text = BoxText(box);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    WaitUntil([&] { return IsWindow(box) == FALSE; });
    return text.substr(0, text.find('\n'));
}

// Writes a file under a name of any length (the \\?\ form takes them all).
bool WriteFileNamed(const std::string& name, const std::string& bytes)
{
    const HANDLE file = CreateFileW(Utf16("\\\\?\\" + name).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool wrote =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != FALSE;
    CloseHandle(file);
    return wrote && written == bytes.size();
}

// A dropped name arrives whole in its field, however long, whatever its
// characters take in the program's text or in UTF-16; and Compare compares
// the file it names, not the one its first 259 characters name.
TEST(Window, DroppedNamesArriveWhole)
{
    TempDir dir;
    Started started(dir);
    ASSERT_NE(started.window, nullptr);
    const HWND window = started.window;
    const std::string stem = "C:\\" + std::string(255, 'x');
    ASSERT_EQ(stem.size(), 258u);
    const std::string e = "\xC3\xA9";            // é: two bytes, one unit
    const std::string face = "\xF0\x9F\x98\x80"; // U+1F600: four bytes, two units
    std::string deep = "C:";
    while (deep.size() < 8000)
        deep += "\\" + std::string(200, 'd');
    // What File 1 holds once a drop has filled it.
    auto drop = [&](const std::vector<std::string>& names) {
        SetField(window, IDC_FILE1, "");
        DropFiles(window, names);
        WaitUntil([&] { return !TextOf(GetDlgItem(window, IDC_FILE1)).empty(); });
        return TextOf(GetDlgItem(window, IDC_FILE1));
    };
    for (const std::string& name : {"C:\\" + e + "lan.bin", stem + e + "tail", stem + face + "tail",
                                    stem + "y" + face, deep + "\\end.bin"}) {
        const std::string got = drop({name, "C:\\second.bin"});
        EXPECT_TRUE(got == name) << got.size() << " characters for " << name.size();
        EXPECT_EQ(TextOf(GetDlgItem(window, IDC_FILE2)), "C:\\second.bin");
    }

    // The first 259 characters of the long name name a file of the bytes
    // of the other one.
    const std::string folder = WindowsPath(dir.path());
    const std::string cut = folder + "\\" + std::string(258 - folder.size(), 'n');
    ASSERT_EQ(cut.size(), 259u);
    const std::string whole = cut + "-whole.bin";
    ASSERT_LE(whole.size() - folder.size() - 1, 255u) << "no such name on any drive";
    ASSERT_TRUE(WriteFileNamed(cut, "other bytes"));
    ASSERT_TRUE(WriteFileNamed(whole, "its own bytes"));
    const std::string other = WindowsPath(dir.Write("other.bin", "other bytes"));
    EXPECT_EQ(drop({whole, other}), whole);
    Click(window, IDC_COMPARE);
    EXPECT_EQ(TakeVerdict(started.korvello, window), "Files are different.");

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(started.korvello.WaitForExit(), 0);
    // Put away here: the folder's own removal takes no names this long.
    for (const std::string& name : {cut, whole})
        DeleteFileW(Utf16("\\\\?\\" + name).c_str());
}

// The working directory of the programs started while it lives.
class WorkingDirectory
{
public:
    explicit WorkingDirectory(const std::string& folder)
    {
        GetCurrentDirectoryW(MAX_PATH, m_before);
        SetCurrentDirectoryW(Utf16(folder).c_str());
    }
    ~WorkingDirectory() { SetCurrentDirectoryW(m_before); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    wchar_t m_before[MAX_PATH] = L"";
};

// Relative names lead where they led before a Browse, whether the file
// dialog went into another folder and took a file there or was cancelled
// there: the dialog leaves the working directory alone.
TEST(Window, BrowseLeavesTheWorkingDirectoryAlone)
{
    TempDir dir;
    dir.Write("a.bin", "a's bytes");
    dir.Write("b.bin", "b's bytes");
    const std::string elsewhere = WindowsPath(dir / "elsewhere");
    ASSERT_TRUE(CreateDirectoryW(Utf16(elsewhere).c_str(), nullptr));
    const std::string chosen = WindowsPath(dir.Write("elsewhere/chosen.bin", "chosen"));
    const Korvello korvello = [&] {
        const WorkingDirectory here(WindowsPath(dir.path()));
        return Korvello("a.bin b.bin");
    }();
    const HWND window = korvello.WaitForWindow(IsMainWindow);
    ASSERT_NE(window, nullptr);
    Click(window, IDC_COMPARE);
    ASSERT_EQ(TakeVerdict(korvello, window), "Files are different.");

    const struct
    {
        const char* how;
        int button;
    } closes[] = {{"Cancel", IDCANCEL}, {"Open", IDOK}};
    for (const auto& close : closes) {
        Click(window, IDC_BROWSE2);
        const HWND dialog =
            korvello.WaitForWindow([&](HWND w) { return w != window && ClassOf(w) == "#32770"; });
        ASSERT_NE(dialog, nullptr) << close.how;
        // Into the other folder, as a name typed into the dialog; then
        // Cancel, or the file there.
        const int nameField = GetDlgItem(dialog, cmb13) != nullptr ? cmb13 : edt1;
        SetField(dialog, nameField, elsewhere);
        Click(dialog, IDOK);
        ASSERT_TRUE(WaitUntil([&] { return TextOf(GetDlgItem(dialog, cmb2)) == "elsewhere"; }))
            << close.how;
        if (close.button == IDOK)
            SetField(dialog, nameField, "chosen.bin");
        Click(dialog, close.button);
        ASSERT_TRUE(WaitUntil([&] { return IsWindow(dialog) == FALSE; })) << close.how;
        EXPECT_EQ(TextOf(GetDlgItem(window, IDC_FILE2)), close.button == IDOK ? chosen : "b.bin");

        SetField(window, IDC_FILE2, "b.bin");
        Click(window, IDC_COMPARE);
        EXPECT_EQ(TakeVerdict(korvello, window), "Files are different.") << close.how;
    }
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(korvello.WaitForExit(), 0);
}

// Compare takes a field's text as it stands where it names a file, a
// leading blank too (a name keeps one); else without blanks at either end.
// A field of blanks is empty, whatever file such a name might find.
TEST(Window, CompareTakesANameAsItStandsWhereItNamesAFile)
{
    TempDir dir;
    dir.Write(" lb.bin", "same bytes");
    dir.Write("lb.bin", "other bytes");
    dir.Write("b.bin", "same bytes");
    const Korvello korvello = [&] {
        const WorkingDirectory here(WindowsPath(dir.path()));
        return Korvello("");
    }();
    const HWND window = korvello.WaitForWindow(IsMainWindow);
    ASSERT_NE(window, nullptr);
    const struct
    {
        const char* file1;
        const char* file2;
        const char* verdict;
    } cases[] = {
        {" lb.bin", "b.bin", "Files are identical."},
        {"lb.bin ", " b.bin", "Files are different."},
        {"  lb.bin\t", "b.bin", "Files are different."}, // no such name: trimmed
        {"   ", "b.bin", "Please select the first file to compare."},
    };
    for (const auto& c : cases) {
        SetField(window, IDC_FILE1, c.file1);
        SetField(window, IDC_FILE2, c.file2);
        Click(window, IDC_COMPARE);
        EXPECT_EQ(TakeVerdict(korvello, window), c.verdict)
            << "[" << c.file1 << "] [" << c.file2 << "]";
        EXPECT_EQ(TextOf(GetDlgItem(window, IDC_FILE1)), c.file1);
    }
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(korvello.WaitForExit(), 0);
}

// A file chosen with Browse arrives whole in its field and is the one
// compared, however much its name takes in the program's text: here a path
// of fewer than MAX_PATH characters that takes more than twice MAX_PATH
// bytes. (Wine's own file dialog takes no path of MAX_PATH characters or
// more, so none longer can be chosen here.)
TEST(Window, BrowseTakesTheWholeName)
{
    TempDir dir;
    const std::string a = WindowsPath(dir.Write("a.bin", "chosen bytes"));
    const std::string b = WindowsPath(dir.Write("b.bin", "other bytes"));
    // Euro signs, three bytes and one character each; every part of the path
    // within the 255 bytes a Linux file system takes.
    auto euros = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "\xE2\x82\xAC";
        return text;
    };
    const std::string folderName = euros(70);
    const std::string folder = WindowsPath(dir.path()) + "\\" + euros(70) + "\\" + folderName;
    const std::string fileName = euros(30) + ".bin";
    const std::string chosen = folder + "\\" + fileName;
    ASSERT_LT(Utf16(chosen).size(), static_cast<std::size_t>(MAX_PATH));
    ASSERT_GT(chosen.size(), 2u * MAX_PATH);
    ASSERT_TRUE(CreateDirectoryW(Utf16(folder.substr(0, folder.rfind('\\'))).c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(Utf16(folder).c_str(), nullptr));
    ASSERT_TRUE(WriteFileNamed(chosen, "chosen bytes"));
    ASSERT_NE(GetFileAttributesW(Utf16(chosen).c_str()), INVALID_FILE_ATTRIBUTES);
    const Korvello korvello("\"" + a + "\" \"" + b + "\"");
    const HWND window = korvello.WaitForWindow(IsMainWindow);
    ASSERT_NE(window, nullptr);

    // Into the folder, as a name typed into the dialog; then the file there.
    Click(window, IDC_BROWSE2);
    const HWND dialog =
        korvello.WaitForWindow([&](HWND w) { return w != window && ClassOf(w) == "#32770"; });
    ASSERT_NE(dialog, nullptr);
    const int nameField = GetDlgItem(dialog, cmb13) != nullptr ? cmb13 : edt1;
    SetField(dialog, nameField, folder);
    Click(dialog, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return TextOf(GetDlgItem(dialog, cmb2)) == folderName; }))
        << TextOf(GetDlgItem(dialog, cmb2));
    SetField(dialog, nameField, fileName);
    Click(dialog, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return IsWindow(dialog) == FALSE; }));
    const std::string got = TextOf(GetDlgItem(window, IDC_FILE2));
    EXPECT_TRUE(got == chosen) << got.size() << " bytes for " << chosen.size();
    Click(window, IDC_COMPARE);
    EXPECT_EQ(TakeVerdict(korvello, window), "Files are identical.");

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(korvello.WaitForExit(), 0);
}

// The program that opens .htm files, for as long as it lives: the stalled
// opener, which the shell talks DDE to. The files' own opener comes back
// afterwards.
class StalledHtmOpener
{
public:
    StalledHtmOpener()
    {
        char before[256] = "";
        LONG size = sizeof before;
        if (RegQueryValueA(HKEY_CLASSES_ROOT, ".htm", before, &size) == ERROR_SUCCESS)
            m_before = before;
        const std::string command = "\"" + WindowsPath(STALLED_OPENER) + "\" \"%1\"";
        Set(".htm", kClass);
        Set(std::string(kClass) + "\\shell\\open\\command", command);
        Set(std::string(kClass) + "\\shell\\open\\ddeexec", "[open(\"%1\")]");
    }
    ~StalledHtmOpener()
    {
        Release();
        if (m_before.empty())
            RegDeleteKeyA(HKEY_CLASSES_ROOT, ".htm");
        else
            Set(".htm", m_before);
        RegDeleteTreeA(HKEY_CLASSES_ROOT, kClass);
        CloseHandle(m_go);
    }
    StalledHtmOpener(const StalledHtmOpener&) = delete;
    StalledHtmOpener& operator=(const StalledHtmOpener&) = delete;

    // Lets the opener end, and with it the shell's wait.
    void Release() { SetEvent(m_go); }

private:
    static constexpr const char* kClass = "KorvelloTest.StalledOpener";
    static void Set(const std::string& key, const std::string& value)
    {
        RegSetValueA(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, value.c_str(),
                     static_cast<DWORD>(value.size()));
    }
    std::string m_before;
    HANDLE m_go = CreateEventA(nullptr, TRUE, FALSE, "KorvelloTestOpenerGoes");
};

// Help > Documentation with an opener that keeps the shell waiting: the
// window answers at once and takes what it is told meanwhile; when the shell
// gives up, its number is shown in the failure box.
TEST(Window, TheHelpPageOpensWhileTheWindowGoesOn)
{
    TempDir dir;
    const std::string program = WindowsPath(dir / "Korvello.exe");
    ASSERT_TRUE(
        CopyFileW(Utf16(WindowsPath(KORVELLO_BINARY)).c_str(), Utf16(program).c_str(), TRUE));
    const std::string page = WindowsPath(dir.Write("Korvello.htm", "<html></html>"));
    StalledHtmOpener opener;
    const Korvello korvello("\"" + program + "\"", Korvello::WholeLine);
    const HWND window = korvello.WaitForWindow(IsMainWindow);
    ASSERT_NE(window, nullptr);

    Choose(window, ID_HELP_DOCUMENTATION);
    ASSERT_TRUE(WaitUntil([&] {
        return GetFileAttributesW(Utf16(page + ".opened").c_str()) != INVALID_FILE_ATTRIBUTES;
    })) << "the opener was not started";
    // A click goes through the window's queue, which a window that waits
    // for the shell does not read.
    SetField(window, IDC_FILE1, "typed");
    Click(window, IDC_CLEAR);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(GetDlgItem(window, IDC_FILE1)).empty(); }))
        << "the window does not answer while the shell waits";
    EXPECT_EQ(WindowsOfItsProcess(window), std::vector<HWND>{window})
        << "the window answered only when the shell gave up";

    opener.Release();
    const HWND box = korvello.WaitForWindow([](HWND w) {
        const std::string text = BoxText(w);
        return text.rfind("Error ", 0) == 0 &&
               text.find(" opening document: ") != std::string::npos;
    });
    ASSERT_NE(box, nullptr) << "no box with the shell's number";
    EXPECT_EQ(TextOf(box), "Korvello Documentation");
    PressKey(box, VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return IsWindow(box) == FALSE; }));
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(korvello.WaitForExit(), 0);
}

// --- boxes ---

// The box of a process that `wanted` accepts, other than `except`.
HWND WaitForBox(const StartedProgram& program,
                const std::function<bool(const std::string&)>& wanted, HWND except = nullptr)
{
    return program.WaitForWindow(
        [&](HWND w) { return w != except && !BoxText(w).empty() && wanted(BoxText(w)); });
}

// Whether the window went before the test's patience ran out.
bool Gone(HWND window)
{
    return WaitUntil([&] { return IsWindow(window) == FALSE; });
}

// A name far longer than a line, without a blank, is shown whole and the box
// fits the screen: its text wraps, and scrolls when it is taller than the
// screen. The box's text is the message as it stands; Esc closes it.
TEST(Boxes, LongNamesFitTheScreenWhole)
{
    std::string path = "Z:\\missing";
    while (path.size() < 1000)
        path += "\\" + std::string(60, 'n');
    std::string huge = "Z:\\missing";
    while (huge.size() + 201 <= 31902)
        huge += "\\" + std::string(200, 'h');
    huge += "\\" + std::string(31902 - huge.size() - 1, 'h');
    ASSERT_EQ(huge.size(), 31902u);
    for (const std::string& name : {path, huge}) {
        const Korvello korvello("/cmd /err \"" + name + "\" \"b\"");
        const HWND box = WaitForBox(korvello, [](const std::string&) { return true; });
        ASSERT_NE(box, nullptr) << name.size();
        EXPECT_EQ(BoxText(box), "File not found:\n" + name);
        EXPECT_TRUE(FitsItsScreen(box)) << name.size();
        EXPECT_TRUE(FitsItsScreen(GetDlgItem(box, IDOK))) << name.size();
        EXPECT_TRUE(ShowsItsWholeText(GetDlgItem(box, IDC_BOX_TEXT))) << name.size();
        PressKey(box, VK_ESCAPE);
        EXPECT_TRUE(Gone(box)) << name.size();
        EXPECT_EQ(korvello.WaitForExit(), 2);
    }
}

// The details of "Files are different." open whole under "Show Details..."
// (the offset line too, and every line at once), close again under "Hide Details", and Esc closes
// the box.
TEST(Boxes, DetailsOpenWholeAndEscCloses)
{
    TempDir dir;
    std::string bytes(1234567, 'd');
    const std::string a = WindowsPath(dir.Write("a.bin", bytes));
    bytes.back() = 'e';
    const std::string b = WindowsPath(dir.Write("b.bin", bytes));
    const Korvello korvello("\"" + a + "\" \"" + b + "\"");
    const HWND window = korvello.WaitForWindow(IsMainWindow);
    ASSERT_NE(window, nullptr);
    Click(window, IDC_COMPARE);
    const HWND box = WaitForBox(korvello, [](const std::string& text) {
        return text.rfind("Files are different.", 0) == 0;
    });
    ASSERT_NE(box, nullptr);
    const HWND button = GetDlgItem(box, IDC_BOX_DETAILS_BUTTON);
    const HWND details = GetDlgItem(box, IDC_BOX_DETAILS);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(TextOf(button), "Show Details...");
    EXPECT_TRUE(TextFits(button, "Show Details...", 96));
    EXPECT_FALSE(IsWindowVisible(details));

    Click(box, IDC_BOX_DETAILS_BUTTON);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(details) != FALSE; }));
    EXPECT_EQ(TextOf(button), "Hide Details");
    EXPECT_TRUE(TextFits(button, "Hide Details", 96));
    EXPECT_EQ(BoxText(box), "Files are different.");
    std::string shown = TextOf(details);
    std::erase(shown, '\r');
    EXPECT_EQ(shown, "The files first differ at byte 1,234,567 (offset 0x12D686).\n\n"
                     "File 1: 1,234,567 bytes\nFile 2: 1,234,567 bytes");
    EXPECT_TRUE(ShowsItsWholeTextAtOnce(details));
    EXPECT_TRUE(FitsItsScreen(box));

    Click(box, IDC_BOX_DETAILS_BUTTON);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(details) == FALSE; }));
    EXPECT_EQ(TextOf(button), "Show Details...");

    PressKey(box, VK_ESCAPE);
    EXPECT_TRUE(Gone(box));
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(korvello.WaitForExit(), 0);
}

// Each static text and button of `window` shows its whole text.
void ExpectEveryTextFits(HWND window)
{
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const std::string kind = ClassOf(child);
        std::string text = TextOf(child);
        std::erase(text, '&');
        if ((kind == "Static" || kind == "Button") && IsWindowVisible(child) && !text.empty() &&
            text.find('\n') == std::string::npos) {
            EXPECT_TRUE(TextFits(child, text, 96)) << text;
        }
    }
}

// In German, from the language library beside the program: the window, the
// verdict with its details and command, and the Differences window, whose
// strip is the program's own control; every text whole. The suite runs it
// with German as the user's language (under Wine, LANG says so).
TEST(Window, SpeaksTheUsersLanguageFromItsLibrary)
{
    if (PRIMARYLANGID(GetUserDefaultUILanguage()) != LANG_GERMAN)
        GTEST_SKIP() << "the user's language is not German";
    TempDir dir;
    const std::string a = WindowsPath(dir.Write("a.bin", "same and one"));
    const std::string b = WindowsPath(dir.Write("b.bin", "same but two"));
    const Korvello korvello("\"" + a + "\" \"" + b + "\"");
    const HWND window = korvello.WaitForWindow(IsMainWindow);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(GetDlgItem(window, IDC_COMPARE)), "&Vergleichen");
    ExpectEveryTextFits(window);

    Click(window, IDC_COMPARE);
    const HWND box = WaitForBox(
        korvello, [](const std::string& text) { return text == "Die Dateien sind verschieden."; });
    ASSERT_NE(box, nullptr);
    Click(box, IDC_BOX_DETAILS_BUTTON);
    const HWND command = GetDlgItem(box, IDC_BOX_COMMAND);
    ASSERT_TRUE(WaitUntil([&] { return command != nullptr && IsWindowVisible(command); }));
    EXPECT_EQ(TextOf(command), "Alle Unterschiede suchen");
    ExpectEveryTextFits(box);

    Click(box, IDC_BOX_COMMAND);
    const HWND differences =
        korvello.WaitForWindow([](HWND w) { return TextOf(w) == "Unterschiede"; });
    ASSERT_NE(differences, nullptr) << "no Differences window";
    const HWND strip = GetDlgItem(differences, IDC_DIFF_STRIP);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(ClassOf(strip), "KorvelloStrip");
    ExpectEveryTextFits(differences);
    Click(differences, IDCANCEL);
    EXPECT_TRUE(Gone(differences));

    const HWND again = WaitForBox(
        korvello, [](const std::string& text) { return text == "Die Dateien sind verschieden."; });
    ASSERT_NE(again, nullptr) << "the verdict did not come back";
    PressKey(again, VK_ESCAPE);
    EXPECT_TRUE(Gone(again));
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(korvello.WaitForExit(), 0);
}

// Enter presses the focused button of a box with details, as it does
// everywhere: on "Show Details..." it shows the details and on "Hide
// Details" it hides them, with the focus left on that button, whether it got
// there by the keyboard or by the mouse; on OK it closes the box.
TEST(Boxes, EnterPressesTheFocusedButton)
{
    TempDir dir;
    const std::string a = WindowsPath(dir.Write("a.bin", "first bytes"));
    const std::string b = WindowsPath(dir.Write("b.bin", "other bytes"));
    const Korvello korvello("\"" + a + "\" \"" + b + "\"");
    const HWND window = korvello.WaitForWindow(IsMainWindow);
    ASSERT_NE(window, nullptr);
    Click(window, IDC_COMPARE);
    const HWND box = WaitForBox(korvello, [](const std::string& text) {
        return text.rfind("Files are different.", 0) == 0;
    });
    ASSERT_NE(box, nullptr);
    const HWND button = GetDlgItem(box, IDC_BOX_DETAILS_BUTTON);
    const HWND details = GetDlgItem(box, IDC_BOX_DETAILS);
    const HWND ok = GetDlgItem(box, IDOK);
    // Tab until the focus is on `target`; false when it never gets there.
    auto tabTo = [&](HWND target) {
        for (int i = 0; i < 8 && ThreadOf(box).hwndFocus != target; ++i) {
            const HWND before = ThreadOf(box).hwndFocus;
            PressKey(box, VK_TAB);
            WaitUntil([&] { return ThreadOf(box).hwndFocus != before; });
        }
        return ThreadOf(box).hwndFocus == target;
    };
    // Enter, and whether the details are then shown.
    auto enter = [&](bool shown) {
        PressKey(box, VK_RETURN);
        return WaitUntil([&] { return (IsWindowVisible(details) != FALSE) == shown; });
    };

    ASSERT_TRUE(tabTo(button));
    EXPECT_TRUE(enter(true)) << "Enter on Show Details...";
    EXPECT_EQ(TextOf(button), "Hide Details");
    EXPECT_EQ(ThreadOf(box).hwndFocus, button);
    EXPECT_TRUE(enter(false)) << "Enter on Hide Details";
    EXPECT_EQ(TextOf(button), "Show Details...");
    ASSERT_TRUE(IsWindow(box)) << "Enter on Hide Details closed the box";

    // A click, as the mouse makes it, and then Enter.
    RECT r;
    GetClientRect(button, &r);
    const LPARAM middle = MAKELPARAM(r.right / 2, r.bottom / 2);
    PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    PostMessageA(button, WM_LBUTTONUP, 0, middle);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(details) != FALSE; })) << "click";
    EXPECT_EQ(ThreadOf(box).hwndFocus, button);
    EXPECT_TRUE(enter(false)) << "Enter on Hide Details after a click";
    EXPECT_TRUE(IsWindow(box));

    ASSERT_TRUE(tabTo(ok));
    PressKey(box, VK_RETURN);
    EXPECT_TRUE(Gone(box)) << "Enter on OK";
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(korvello.WaitForExit(), 0);
}

// The usage message of /?, word for word as Windows users have always seen
// it.
TEST(Boxes, TheUsageMessageIsTheFixedText)
{
    const Korvello usage("/?");
    const HWND box =
        usage.WaitForWindow([](HWND w) { return TextOf(w) == "Korvello Usage Examples"; });
    ASSERT_NE(box, nullptr) << "no usage message";
    EXPECT_EQ(BoxText(box), kExpectedUsageText);
    Click(box, IDOK);
    EXPECT_EQ(usage.WaitForExit(), 0);
}

// The About box: the copyright as the version block has it, over the
// licence it is given under, each whole on its line.
TEST(Boxes, TheAboutBoxShowsTheCopyrightAndTheLicence)
{
    const Korvello korvello("");
    const HWND window = korvello.WaitForWindow(IsMainWindow);
    ASSERT_NE(window, nullptr);
    Choose(window, ID_HELP_ABOUT);
    const HWND about = korvello.WaitForWindow([](HWND w) { return TextOf(w) == "About Korvello"; });
    ASSERT_NE(about, nullptr) << "no About box";
    EXPECT_EQ(TextOf(GetDlgItem(about, IDC_VERSION_TEXT)), "Korvello Version 1.0.0.0");
    const HWND copyright = GetDlgItem(about, IDC_COPYRIGHT_TEXT);
    EXPECT_EQ(TextOf(copyright), "\xC2\xA9 2026 Korvello Project\nReleased under the MIT License.");
    EXPECT_TRUE(TextFits(copyright, "Released under the MIT License.", 96));
    Click(about, IDOK);
    EXPECT_TRUE(Gone(about));
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(korvello.WaitForExit(), 0);
}

// Every box and dialog stands above the main window, and has the
// activation, with Always On Top and without.
TEST(Boxes, StayAboveTheMainWindow)
{
    TempDir dir;
    const std::string a = WindowsPath(dir.Write("a.bin", "same bytes"));
    // A copy of the program without its help page beside it: Help says it
    // could not open it.
    const std::string program = WindowsPath(dir / "Korvello.exe");
    ASSERT_TRUE(
        CopyFileW(Utf16(WindowsPath(KORVELLO_BINARY)).c_str(), Utf16(program).c_str(), TRUE));
    const Korvello korvello("\"" + program + "\"", Korvello::WholeLine);
    const HWND window = korvello.WaitForWindow(IsMainWindow);
    ASSERT_NE(window, nullptr);

    enum Kind
    {
        Prompt,
        Verdict,
        HelpFailure,
        About,
        FileDialog,
        Progress,
    };
    for (const bool topMost : {false, true}) {
        if (topMost)
            Choose(window, ID_VIEW_ALWAYSONTOP);
        for (const Kind kind : {Prompt, Verdict, HelpFailure, About, FileDialog, Progress}) {
            PipeServer pipe;
            SetField(window, IDC_FILE1, kind == Prompt ? "" : a);
            SetField(window, IDC_FILE2, kind == Progress ? pipe.Name() : a);
            std::function<bool(HWND)> wanted;
            int close = IDOK;
            switch (kind) {
            case Prompt:
            case Verdict:
                Click(window, IDC_COMPARE);
                wanted = [kind](HWND w) {
                    return BoxText(w).rfind(kind == Prompt ? "Please select" : "Files are", 0) == 0;
                };
                break;
            case HelpFailure:
                Choose(window, ID_HELP_DOCUMENTATION);
                wanted = [](HWND w) {
                    return BoxText(w).rfind("Error 2 opening document: ", 0) == 0;
                };
                break;
            case About:
                Choose(window, ID_HELP_ABOUT);
                wanted = [](HWND w) { return TextOf(w) == "About Korvello"; };
                break;
            case FileDialog:
                Click(window, IDC_BROWSE1);
                close = IDCANCEL;
                wanted = [window](HWND w) { return w != window && ClassOf(w) == "#32770"; };
                break;
            case Progress:
                Click(window, IDC_COMPARE);
                close = IDCANCEL;
                wanted = [](HWND w) { return TextOf(w) == "Comparing Files"; };
                break;
            }
            const HWND shown = korvello.WaitForWindow(wanted);
            ASSERT_NE(shown, nullptr) << kind << (topMost ? " on top" : "");
            EXPECT_TRUE(IsAbove(shown, window)) << kind << (topMost ? " on top" : "");
            EXPECT_TRUE(WaitUntil([&] { return ThreadOf(window).hwndActive == shown; }))
                << kind << (topMost ? " on top" : "");
            Click(shown, close);
            EXPECT_TRUE(Gone(shown)) << kind << (topMost ? " on top" : "");
            EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(window) != FALSE; }));
        }
    }
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(korvello.WaitForExit(), 0);
}

} // namespace
