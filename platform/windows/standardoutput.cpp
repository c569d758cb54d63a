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
    DWORD written = 0;
    return WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
}
