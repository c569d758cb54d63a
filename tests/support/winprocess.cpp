/*
 * Starts a program, finds its windows, reads their texts and waits for its end, taking and giving
 * UTF-8 around the wide system calls. A StartedProgram owns the process handle from constructor to
 * destructor. A null handle stands for a failed start, and the waiting methods check it first, so
 * they then give nullptr or -1 at once. RunToExit wraps all this for a caller that needs only the
 * exit code.
 */
#include "tests/support/winprocess.h"

#include "ui/resource.h"

#include <algorithm>

std::wstring Utf16(const std::string& text)
{
    // With -1 as the input length the result counts the ending zero, which the resize takes off
    // again: "ab" measures 3 and ends as 2. A failed conversion measures 0 and comes out as an
    // empty string.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(length > 0 ? static_cast<std::size_t>(length) : 1, L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), length);
    wide.resize(wide.size() - 1);
    return wide;
}

std::string Utf8(const std::wstring& text)
{
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(length > 0 ? static_cast<std::size_t>(length) : 1, '\0');
    if (length > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, narrow.data(), length, nullptr, nullptr);
    narrow.resize(narrow.size() - 1);
    return narrow;
}

StartedProgram::StartedProgram(const std::string& commandLine)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    // CreateProcessW may write into the command line, so it gets a buffer of its own.
    std::wstring line = Utf16(commandLine);
    if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &m_process))
        CloseHandle(m_process.hThread);
    else
        m_process = {};
}

StartedProgram::~StartedProgram()
{
    if (m_process.hProcess == nullptr)
        return;
    if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_process.hProcess, 255);
        // TerminateProcess only starts the ending; the wait lets the process be gone before the
        // caller goes on.
        WaitForSingleObject(m_process.hProcess, kPatience);
    }
    CloseHandle(m_process.hProcess);
}

HWND StartedProgram::WaitForWindow(const std::function<bool(HWND)>& wanted) const
{
    if (m_process.hProcess == nullptr)
        return nullptr;
    struct Search
    {
        DWORD processId;
        const std::function<bool(HWND)>* wanted;
        HWND found;
    } search = {m_process.dwProcessId, &wanted, nullptr};
    const DWORD start = GetTickCount();
    // A process that has ended shows no more windows, so the loop stops early instead of using up
    // its patience.
    while (GetTickCount() - start < kPatience &&
           WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto* s = reinterpret_cast<Search*>(data);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                // `wanted` comes last, so it is asked only about visible windows of this very
                // process.
                if (owner != s->processId || !IsWindowVisible(window) || !(*s->wanted)(window))
                    return TRUE;
                s->found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr)
            return search.found;
        Sleep(50);
    }
    return nullptr;
}

long long StartedProgram::WaitForExit(DWORD patience) const
{
    if (m_process.hProcess == nullptr ||
        WaitForSingleObject(m_process.hProcess, patience) != WAIT_OBJECT_0)
        return -1;
    DWORD code = 0;
    // The wider type keeps every exit code apart from a failure: 0xFFFFFFFF comes back as
    // 4294967295, not -1.
    return GetExitCodeProcess(m_process.hProcess, &code) ? static_cast<long long>(code) : -1;
}

long long RunToExit(const std::string& commandLine, DWORD patience)
{
    const StartedProgram program(commandLine);
    return program.WaitForExit(patience);
}

std::string TextOf(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    // The text may change between the two messages, so the shorter count wins; a second message
    // that fails leaves `copied` at 0 and gives "".
    text.resize(std::min<std::size_t>(copied, length));
    return Utf8(text);
}

bool IsMainWindow(HWND window)
{
    return TextOf(window) == "Korvello" && GetDlgItem(window, IDC_COMPARE) != nullptr;
}
