#include "tests/support/winprocess.h"

StartedProgram::StartedProgram(std::string commandLine)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &m_process))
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
    while (GetTickCount() - start < kPatience &&
           WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto* s = reinterpret_cast<Search*>(data);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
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
    return GetExitCodeProcess(m_process.hProcess, &code) ? static_cast<long long>(code) : -1;
}

long long RunToExit(const std::string& commandLine, DWORD patience)
{
    const StartedProgram program(commandLine);
    return program.WaitForExit(patience);
}

std::string TextOf(HWND window)
{
    char text[512] = "";
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    return text;
}
