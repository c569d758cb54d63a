// The real Korvello.exe's window, driven as the system drives it: started
// with two names, it opens titled "Korvello" with the names in its fields;
// Compare shows the verdict box; closing the box and then the window ends the
// process with exit code 0. Every wait is bounded, and a Korvello.exe still
// running when the test ends is killed.

#include "tests/support/tempdir.h"
#include "tests/support/win32/pipeserver.h"
#include "tests/support/windowspath.h"
#include "tests/support/winprocess.h"
#include "ui/resource.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Whether `done` came true before the test's patience ran out; asked every
// few milliseconds.
bool WaitUntil(const std::function<bool()>& done)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start >= kPatience)
            return false;
        Sleep(20);
    }
    return true;
}

// What the thread of `window` has: its focus and its active window.
GUITHREADINFO ThreadOf(HWND window)
{
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
    return thread;
}

// Whether the focus is `window` or one of its controls.
bool HasFocusIn(HWND window)
{
    const HWND focus = ThreadOf(window).hwndFocus;
    return focus != nullptr && (focus == window || IsChild(window, focus));
}

// A key pressed while the window's thread is the foreground one: it goes
// where the system sends it, to the focus, else to the active window.
void PressKey(HWND window, WPARAM key)
{
    const GUITHREADINFO thread = ThreadOf(window);
    const HWND target = thread.hwndFocus != nullptr ? thread.hwndFocus : thread.hwndActive;
    const UINT down = thread.hwndFocus != nullptr ? WM_KEYDOWN : WM_SYSKEYDOWN;
    PostMessageA(target, down, key, 1);
    PostMessageA(target, down + 1, key, 0xC0000001);
}

// A click on a button, posted as the button posts it.
void Click(HWND window, int id)
{
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

void SetField(HWND window, int id, const std::string& text)
{
    const std::wstring wide = Utf16(text);
    SendMessageW(GetDlgItem(window, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

// The visible top-level windows of the process that owns `window`.
std::vector<HWND> WindowsOfItsProcess(HWND window)
{
    struct Search
    {
        DWORD process;
        std::vector<HWND> found;
    } search = {0, {}};
    GetWindowThreadProcessId(window, &search.process);
    EnumWindows(
        [](HWND w, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD process = 0;
            GetWindowThreadProcessId(w, &process);
            if (process == s->process && IsWindowVisible(w))
                s->found.push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string ClassOf(HWND window)
{
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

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

// The text of the static control of a box that starts with `start`, or "".
std::string BoxText(HWND box, const std::string& start)
{
    struct Search
    {
        const std::string* start;
        std::string text;
    } search = {&start, {}};
    EnumChildWindows(
        box,
        [](HWND child, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            const std::string text = TextOf(child);
            if (lstrcmpiA(ClassOf(child).c_str(), "Static") != 0 ||
                text.compare(0, s->start->size(), *s->start) != 0)
                return TRUE;
            s->text = text;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.text;
}

// The main window of a Korvello.exe started with two files of the same bytes.
struct Started
{
    explicit Started(const TempDir& dir)
        : a(WindowsPath(dir.Write("a.bin", "same bytes"))),
          b(WindowsPath(dir.Write("b with blanks.bin", "same bytes"))),
          korvello("\"" + a + "\" \"" + b + "\""), window(korvello.WaitForWindow([](HWND w) {
              return TextOf(w) == "Korvello" && GetDlgItem(w, IDC_COMPARE) != nullptr;
          }))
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
        [&](HWND w) { return w != window && !BoxText(w, "Files are").empty(); });
    ASSERT_NE(box, nullptr) << "no verdict box";
    // The first line is the verdict; a second may say how long it took.
    const std::string verdict = BoxText(box, "Files are");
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

// A comparison that waits for a pipe nobody writes to, stopped every way
// there is: the window is free again, nothing is shown, the pipe is let go
// of, and a later comparison runs as ever. While it runs, no control of the
// main window has the focus.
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
    for (const Stop stop : {EscOnTheBusyWindow, CancelButton, EscOnTheProgressWindow, CloseBox}) {
        PipeServer pipe;
        ASSERT_TRUE(pipe.Made());
        SetField(window, IDC_FILE2, pipe.Name());
        Click(window, IDC_COMPARE);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindowEnabled(window); })) << stop;
        if (stop == EscOnTheBusyWindow) {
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
        EXPECT_TRUE(WaitUntil([&] { return pipe.ReaderLetGo(); })) << stop;
        EXPECT_EQ(WindowsOfItsProcess(window), std::vector<HWND>{window}) << stop;
    }
    SetField(window, IDC_FILE2, started.b);
    Click(window, IDC_COMPARE);
    ExpectIdenticalThenClose(started.korvello, window);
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
        const HWND window = korvello.WaitForWindow([](HWND w) {
            return TextOf(w) == "Korvello" && GetDlgItem(w, IDC_COMPARE) != nullptr;
        });
        ASSERT_NE(window, nullptr) << c.line;
        EXPECT_EQ(TextOf(GetDlgItem(window, IDC_FILE1)), c.file1) << c.line;
        EXPECT_EQ(TextOf(GetDlgItem(window, IDC_FILE2)), c.file2) << c.line;
        PostMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(korvello.WaitForExit(), 0);
    }
}

} // namespace
