// The thread the windows run on: the common controls and the apartment it
// starts for them, and the jobs that other threads hand it.

#include "ui/windows/guithread.h"

#include "ui/windowing.h"
#include "ui/windows/dialog.h"
#include "ui/windows/strip.h"

#include <commctrl.h>
#include <objbase.h>

namespace {
bool g_comStarted = false;
}

void InitWindowing()
{
    InitCommonControls();
    RegisterStripClass();
    g_comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

void EndWindowing()
{
    if (g_comStarted)
        CoUninitialize();
    g_comStarted = false;
}

HWND MainWindowHandle()
{
    const CDialog* main = AfxGetMainWnd();
    return main != nullptr ? Win32Window(*main).GetSafeHwnd() : nullptr;
}

// The main window's thread, while there is one.
void RunOnGuiThread(const std::function<void()>& job)
{
    const CDialog* main = AfxGetMainWnd();
    if (main == nullptr)
        job();
    else
        Win32Window(*main).RunOnWindowThread(job);
}

void CDialog::Window::RunOnWindowThread(const std::function<void()>& job)
{
    if (m_hWnd == nullptr || GetWindowThreadProcessId(m_hWnd, nullptr) == GetCurrentThreadId()) {
        job();
        return;
    }
    SendMessageA(m_hWnd, kRunJobMessage, 0, reinterpret_cast<LPARAM>(&job));
}
