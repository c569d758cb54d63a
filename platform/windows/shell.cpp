/*
 * Opens a path with the program registered for it, and looks up the system's text for an error
 * number.
 */
#include "platform/shell.h"

#include <windows.h>

#include <shellapi.h>

int ShellOpen(const std::string& path)
{
    const HINSTANCE result =
        ShellExecuteA(nullptr, "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // The handle carries a number: above 32 means success.
    return static_cast<int>(reinterpret_cast<INT_PTR>(result));
}

bool LookUpSystemMessage(unsigned number, std::string& text)
{
    char* buffer = nullptr;
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr, number,
                       LANG_USER_DEFAULT, reinterpret_cast<char*>(&buffer), 0, nullptr);
    if (length == 0) {
        if (buffer != nullptr)
            LocalFree(buffer);
        return false;
    }
    // The text is copied out before the system's buffer is released.
    text.assign(buffer, length);
    LocalFree(buffer);
    return true;
}
