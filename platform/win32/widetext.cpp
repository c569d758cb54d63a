/*
 * Converts text in two passes, measuring before filling; the counted terminator is dropped, and a
 * failed measurement gives empty text.
 */
#include "platform/win32/widetext.h"

#include <windows.h>

std::wstring WideText(const std::string& text)
{
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(length > 0 ? length : 1, L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
    wide.resize(wide.size() - 1);
    return wide;
}
