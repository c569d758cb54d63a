// The real Korvello.exe's window, driven as the system drives it: started
// with two names, it opens titled "Korvello" with the names in its fields;
// Compare shows the verdict box; closing the box and then the window ends the
// process with exit code 0. Every wait is bounded, and a Korvello.exe still
// running when the test ends is killed.

#include "tests/support/tempdir.h"
#include "tests/support/windowspath.h"
#include "tests/support/winprocess.h"
#include "ui/resource.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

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
    explicit Korvello(const std::string& arguments)
        : StartedProgram("\"" + WindowsPath(KORVELLO_BINARY) + "\" " + arguments)
    {
    }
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

} // namespace
