#include "tests/support/writeprobe.h"

#include <gtest/gtest.h>

#include <windows.h>

// A writer that can't get in is refused with a sharing violation, not made
// to wait.
bool WriterGetsIn(const std::string& path)
{
    const HANDLE handle =
        CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION)) << path;
        return false;
    }
    CloseHandle(handle);
    return true;
}
