#pragma once

// What the tests of the real Korvello.exe do to its windows from outside, as
// the system would: keys and clicks posted where the system sends them, texts
// read and written through the windows themselves. Every wait is bounded.

#include "tests/support/winprocess.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Whether `done` came true before the test's patience ran out; asked every
// few milliseconds.
bool WaitUntil(const std::function<bool()>& done);

// What the thread of `window` has: its focus and its active window.
GUITHREADINFO ThreadOf(HWND window);
// Whether the focus is `window` or one of its controls.
bool HasFocusIn(HWND window);

// A key pressed while the window's thread is the foreground one: it goes
// where the system sends it, to the focus, else to the active window.
void PressKey(HWND window, WPARAM key);
// A click on a button of `window`, posted as the button posts it.
void Click(HWND window, int id);
// A command of the window's menu, chosen.
void Choose(HWND window, int command);
// Files dropped onto `window` as the shell drops them: a drop handle, made in
// the window's own process, with the names (UTF-8) in the wide form.
void DropFiles(HWND window, const std::vector<std::string>& names);
// Sets a field's text (UTF-8).
void SetField(HWND window, int id, const std::string& text);

std::string ClassOf(HWND window);
// The visible top-level windows of the process that owns `window`.
std::vector<HWND> WindowsOfItsProcess(HWND window);
// Whether `upper` stands above `lower` in the order the windows are stacked.
bool IsAbove(HWND upper, HWND lower);

// The text of a box of the program's own, with its lines ended by line feeds
// as the program wrote them; "" for a window that is no such box.
std::string BoxText(HWND box);
// Whether the window lies wholly in the work area of its screen.
bool FitsItsScreen(HWND window);
// Whether every character of a multi-line field can be seen: no line runs
// past its right edge, and the last line can be brought into view (at once,
// or by scrolling).
bool ShowsItsWholeText(HWND field);

// The same, with every line in view together, none scrolled to.
bool ShowsItsWholeTextAtOnce(HWND field);

// A font as the program's dialogs use it ("MS Shell Dlg", 8 points) at
// `dpi`, and whether `text` in it fits `control`, with room to spare for
// the frame a button draws around it.
bool TextFits(HWND control, const std::string& text, int dpi);
