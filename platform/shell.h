#pragma once

#include <string>

#ifdef _WIN32
#include <windows.h>
// The system's ShellExecuteA, SW_SHOWNORMAL and SE_ERR_ numbers; the two
// calls below adapt the system's ShellExecuteA and FormatMessageA (with
// LocalFree) to the strings of the rest of the program.
#include <shellapi.h>
#else
enum : int
{
    SW_SHOWNORMAL = 1
};

// Shell-open results of 32 or less.
enum : int
{
    SE_ERR_FNF = 2,          // the file does not exist
    SE_ERR_PNF = 3,          // its folder does not exist
    SE_ERR_ACCESSDENIED = 5, // it can't be read
    SE_ERR_OOM = 8,          // memory ran out
    SE_ERR_NOASSOC = 31,     // no program to open it could be found or started
};
#endif

// Opens `path` with the desktop's program for it (xdg-open, found on PATH and
// started without a shell, on Linux), and waits a few seconds at most for it
// to say whether it could. Returns a number above 32
// on success, else one of the results above.
int ShellExecuteA(void* owner, const char* verb, const std::string& path, const char* parameters,
                  const char* directory, int showCommand);

// The system's text for an error number, ending with a line break; false when
// there is none.
bool FormatMessageA(unsigned number, std::string& text);
