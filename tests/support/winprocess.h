#pragma once

#include <windows.h>

#include <functional>
#include <string>

// How long a test waits for one step of another program: a step takes well
// under a second, and nothing passes or fails by how long it took.
constexpr DWORD kPatience = 60000; // ms

// Text as the wide calls take it, from UTF-8 and back.
std::wstring Utf16(const std::string& text);
std::string Utf8(const std::wstring& text);

// A program started with a whole command line (UTF-8), as Windows starts it;
// killed if it is still running when the object goes.
class StartedProgram
{
public:
    explicit StartedProgram(const std::string& commandLine);
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    bool Started() const { return m_process.hProcess != nullptr; }

    // A visible top-level window of the process that `wanted` accepts, once
    // there is one; nullptr when none came in time or the process ended.
    HWND WaitForWindow(const std::function<bool(HWND)>& wanted) const;

    // The exit code in full once the process has ended, read with
    // GetExitCodeProcess; -1 when it did not end in time.
    long long WaitForExit(DWORD patience = kPatience) const;

private:
    PROCESS_INFORMATION m_process = {};
};

// Runs a command line to its end and gives its exit code in full; -1 when it
// could not be started or did not end in time.
long long RunToExit(const std::string& commandLine, DWORD patience = kPatience);

// A window's text in UTF-8, asked of the window itself: GetWindowText gives
// only the text a window of another process was created with.
std::string TextOf(HWND window);

// Whether `window` is Korvello's main window: its title, with a Compare button.
bool IsMainWindow(HWND window);
