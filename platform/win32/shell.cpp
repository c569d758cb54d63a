/*
 * Wraps two system calls for shared code: opening a path through the shell and fetching the text
 * of a system error.
 */
#include "platform/shell.h"

int ShellExecuteA(void* owner, const char* verb, const std::string& path, const char* parameters,
                  const char* directory, int showCommand)
{
    const HINSTANCE result = ::ShellExecuteA(static_cast<HWND>(owner), verb, path.c_str(),
                                             parameters, directory, showCommand);
    // The handle is really a number: above 32 means success.
    return static_cast<int>(reinterpret_cast<INT_PTR>(result));
}

bool FormatMessageA(unsigned number, std::string& text)
{
    char* buffer = nullptr;
    // With ALLOCATE_BUFFER the system stores its own buffer's address in the pointer, hence the
    // cast, and LocalFree must release it.
    const DWORD length =
        ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr,
                         number, LANG_USER_DEFAULT, reinterpret_cast<char*>(&buffer), 0, nullptr);
    if (length == 0) {
        if (buffer != nullptr)
            LocalFree(buffer);
        return false;
    }
    text.assign(buffer, length);
    LocalFree(buffer);
    return true;
}
