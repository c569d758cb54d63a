#include "platform/standardoutput.h"

#include "platform/windows/widetext.h"

#include <windows.h>

namespace {

// The handle the text goes to: the one the program was given (a redirection,
// a pipe), else the console of the process that started it.
HANDLE Output()
{
    static const HANDLE output = [] {
        const HANDLE given = GetStdHandle(STD_OUTPUT_HANDLE);
        if (given != nullptr && given != INVALID_HANDLE_VALUE)
            return given;
        if (!AttachConsole(ATTACH_PARENT_PROCESS))
            return INVALID_HANDLE_VALUE;
        return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    }();
    return output;
}

} // namespace

bool PrintToStandardOutput(const std::string& text)
{
    const HANDLE output = Output();
    if (output == INVALID_HANDLE_VALUE)
        return false;
    DWORD mode = 0;
    if (GetConsoleMode(output, &mode)) {
        // A console shows characters, whatever its code page.
        const std::wstring wide = WideText(text);
        DWORD written = 0;
        return WriteConsoleW(output, wide.data(), static_cast<DWORD>(wide.size()), &written,
                             nullptr) &&
               written == wide.size();
    }
    // A file or a pipe gets Windows's line ends.
    std::string lines;
    lines.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n')
            lines += '\r';
        lines += c;
    }
    DWORD written = 0;
    return WriteFile(output, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr) &&
           written == lines.size();
}
