// Files dropped onto a dialog: their names whole, for the dialog to take.

#include "ui/windows/dialog.h"

#include "platform/windows/widetext.h"

void CDialog::Window::OnDrop(HDROP drop)
{
    // Each name whole, however long: the file calls take every name the
    // system can hold.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    std::vector<std::string> paths;
    for (UINT i = 0; i < count && i < 2; ++i) {
        std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
        paths.push_back(NarrowText(path));
    }
    DragFinish(drop);
    if (!m_busy)
        m_dialog.OnDropFiles(paths);
}

void CDialog::OnDropFiles(const std::vector<std::string>& /*paths*/)
{
    // Whoever dropped them is answered by a window that comes to the front.
    const HWND hwnd = m_window->m_hWnd;
    const HWND foreground = GetForegroundWindow();
    if (foreground != hwnd && !IsChild(foreground, hwnd))
        SetForegroundWindow(hwnd);
}
