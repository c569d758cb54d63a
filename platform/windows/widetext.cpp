/*
 * Converts text between the program's code page and UTF-16, and shapes file names for the wide
 * system calls. SystemFileName widens a path, completes a long one through FullPathName and
 * prefixes it; NameBeyondTheSystem can then measure the result. A conversion that fails gives
 * empty text, not an error.
 */
#include "platform/windows/widetext.h"

#include <windows.h>

namespace {

// The longest name a component of a path may have, and the longest path the
// wide calls take under the \\?\ prefix.
constexpr std::size_t kLongestComponent = 255;
constexpr std::size_t kLongestPath = 32767;

bool StartsWith(const std::wstring& text, const wchar_t* start)
{
    return text.compare(0, wcslen(start), start) == 0;
}

} // namespace

std::wstring WideText(const std::string& text)
{
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    // The -1 makes the length count the terminating null: "abc" measures 4, and dropping one
    // leaves 3. A failure starts from 1 and ends empty.
    std::wstring wide(length > 0 ? static_cast<std::size_t>(length) : 1, L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
    wide.resize(wide.size() - 1);
    return wide;
}

std::string NarrowText(const std::wstring& text)
{
    const int length =
        WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(length > 0 ? static_cast<std::size_t>(length) : 1, '\0');
    if (length > 0)
        WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, narrow.data(), length, nullptr, nullptr);
    narrow.resize(narrow.size() - 1);
    return narrow;
}

std::string WindowText(HWND window)
{
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    // The length announced may exceed the text's, so the count actually copied sets the size.
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring FieldText(const std::string& text)
{
    std::wstring field;
    for (const wchar_t c : WideText(text)) {
        // Only a lone line feed gains a carriage return: "a\nb" becomes "a\r\nb", while "a\r\nb"
        // stays.
        if (c == L'\n' && (field.empty() || field.back() != L'\r'))
            field += L'\r';
        field += c;
    }
    return field;
}

std::wstring FullPathName(const std::wstring& name)
{
    const DWORD length = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return {};
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(name.c_str(), length, full.data(), nullptr);
    // Success returns the count without the null, so below length; a larger answer means the path
    // grew between the calls.
    if (written == 0 || written >= length)
        return {};
    full.resize(written);
    return full;
}

std::wstring SystemFileName(const char* path)
{
    const std::wstring name = WideText(path);
    if (name.size() < MAX_PATH || StartsWith(name, L"\\\\?\\") || StartsWith(name, L"\\\\.\\"))
        return name;
    // The prefix turns off the system's resolving of relative parts and forward slashes, so the
    // path is completed first.
    const std::wstring full = FullPathName(name);
    // A drive's path, or a share's (\\server\share\...).
    if (StartsWith(full, L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\')
        return L"\\\\?\\" + full;
    return name;
}

NameLimit NameBeyondTheSystem(const std::wstring& name)
{
    if (name.size() > kLongestPath)
        return NameLimit::Whole;
    std::size_t component = 0;
    for (const wchar_t c : name) {
        // A separator restarts the count: 255 characters in a row pass, the 256th does not.
        component = c == L'\\' || c == L'/' ? 0 : component + 1;
        if (component > kLongestComponent)
            return NameLimit::Part;
    }
    return NameLimit::None;
}
