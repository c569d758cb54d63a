// The window classes over the system's dialogs: a dialog from its template,
// its messages handed to the CDialog, and what the dialog asks of its window
// (texts, focus, menu checks, place, icon, the names screen readers hear, the
// busy state). How those names are given, drops, the open-file dialog and
// the windows' thread have files of their own.

#include "ui/windows/dialog.h"

#include "platform/resource.h"
#include "platform/windows/widetext.h"
#include "ui/icon.h"
#include "ui/windowing.h"
#include "ui/windows/accessiblenames.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/strip.h"

#include <algorithm>

CIcon LoadResourceIcon(int id)
{
    return CIcon(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id)));
}

CDialog::CDialog(int templateId, CDialog* parent)
    : m_templateId(templateId), m_parent(parent),
      m_window(std::make_unique<Window>(*this, templateId, parent))
{
}

CDialog::~CDialog() = default;

CDialog::Window::Window(CDialog& dialog, int templateId, CDialog* parent)
    : m_dialog(dialog), m_templateId(templateId), m_parent(parent)
{
}

int CDialog::DoModal()
{
    return m_window->RunModal();
}

int CDialog::Window::RunModal()
{
    HWND owner = m_parent != nullptr ? m_parent->m_window->m_hWnd : nullptr;
    const CDialog* main = AfxGetMainWnd();
    if (owner == nullptr && main != nullptr && main != &m_dialog)
        owner = main->m_window->m_hWnd;
    const INT_PTR result =
        DialogBoxParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_templateId), owner,
                        &Window::DialogProc, reinterpret_cast<LPARAM>(this));
    m_hWnd = nullptr;
    return static_cast<int>(result);
}

void CDialog::EndDialog(int result)
{
    ::EndDialog(m_window->m_hWnd, result);
}

INT_PTR CALLBACK CDialog::Window::DialogProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        reinterpret_cast<Window*>(lParam)->m_hWnd = window;
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrA(window, DWLP_USER));
    return self != nullptr ? self->OnMessage(message, wParam, lParam) : FALSE;
}

INT_PTR CDialog::Window::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_COMMAND:
        // A click, a menu choice or an accelerator; the fields' notifications
        // are not commands.
        if (HIWORD(wParam) == BN_CLICKED || (HIWORD(wParam) == 1 && lParam == 0)) {
            if (!m_busy)
                m_dialog.OnCommand(LOWORD(wParam) == IDOK ? EnterTarget() : LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    case WM_HELP:
        if (!m_busy)
            m_dialog.OnCommand(ID_HELP);
        return TRUE;
    case WM_DROPFILES:
        OnDrop(reinterpret_cast<HDROP>(wParam));
        return TRUE;
    case WM_PAINT:
        if (IsIconic(m_hWnd) && m_bigIcon != nullptr) {
            OnPaint();
            return TRUE;
        }
        return FALSE;
    case WM_QUERYDRAGICON:
        return reinterpret_cast<INT_PTR>(m_bigIcon);
    case WM_SETCURSOR:
        if (m_busy) {
            SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32514))); // IDC_WAIT
            SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, TRUE);
            return TRUE;
        }
        return FALSE;
    case kRunJobMessage:
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR CDialog::Window::OnInitDialog()
{
    RECT before;
    GetWindowRect(m_hWnd, &before);
    const bool focusFirst = m_dialog.OnInitDialog();
    NameFieldsByTheirLabels(m_hWnd);
    if ((GetWindowLongA(m_hWnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0)
        DragAcceptFiles(m_hWnd, TRUE);
    // A dialog that its initialisation did not move is centred: over its
    // owner, or on the screen.
    RECT after;
    GetWindowRect(m_hWnd, &after);
    if (EqualRect(&before, &after))
        m_dialog.CenterWindow();
    return focusFirst ? TRUE : FALSE;
}

int CDialog::Window::EnterTarget() const
{
    // Enter presses the push button that has the focus. The dialog manager
    // says so by sending that button's command, once the focus has moved to
    // it by the keyboard or by the mouse; Wine's doesn't for the button a
    // dialog opens with, and sends IDOK instead, which the main window ignores.
    const HWND focus = GetFocus();
    if (focus == nullptr || !IsChild(m_hWnd, focus) || !IsWindowEnabled(focus))
        return IDOK;
    const LRESULT code = SendMessageA(focus, WM_GETDLGCODE, 0, 0);
    if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) == 0)
        return IDOK;
    return GetDlgCtrlID(focus);
}

void CDialog::Window::OnPaint()
{
    // The minimized window shows the application's icon, centred.
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(m_hWnd, &paint);
    SendMessageA(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT client;
    GetClientRect(m_hWnd, &client);
    const int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc, x, y, m_bigIcon);
    EndPaint(m_hWnd, &paint);
}

std::string CDialog::GetDlgItemText(int id) const
{
    return WindowText(GetDlgItem(m_window->m_hWnd, id));
}

void CDialog::SetDlgItemText(int id, const std::string& text)
{
    SetDlgItemTextA(m_window->m_hWnd, id, text.c_str());
}

void CDialog::GotoDlgCtrl(int id)
{
    const HWND hwnd = m_window->m_hWnd;
    SendMessageA(hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(hwnd, id)), TRUE);
}

bool CDialog::GetMenuItemChecked(int commandId, bool& checked) const
{
    const HMENU menu = GetMenu(m_window->m_hWnd);
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    if (menu == nullptr || !GetMenuItemInfoA(menu, static_cast<UINT>(commandId), FALSE, &info))
        return false;
    checked = (info.fState & MFS_CHECKED) != 0;
    return true;
}

void CDialog::CheckMenuItem(int commandId, bool checked)
{
    ::CheckMenuItem(GetMenu(m_window->m_hWnd), static_cast<UINT>(commandId),
                    MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void CDialog::CenterWindow()
{
    const HWND hwnd = m_window->m_hWnd;
    const HWND owner = GetWindow(hwnd, GW_OWNER);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(owner != nullptr ? owner : hwnd, MONITOR_DEFAULTTONEAREST),
                    &monitor);
    const RECT area = monitor.rcWork;
    RECT around = area;
    if (owner != nullptr && IsWindowVisible(owner) && !IsIconic(owner))
        GetWindowRect(owner, &around);
    RECT window;
    GetWindowRect(hwnd, &window);
    const LONG width = window.right - window.left;
    const LONG height = window.bottom - window.top;
    LONG x = (around.left + around.right - width) / 2;
    LONG y = (around.top + around.bottom - height) / 2;
    // Kept inside the work area.
    x = std::max(area.left, std::min(x, area.right - width));
    y = std::max(area.top, std::min(y, area.bottom - height));
    SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDialog::SetAccessibleName(int id, const std::string& name)
{
    if (const HWND control = GetDlgItem(m_window->m_hWnd, id))
        SetAccessibleNameOf(control, name);
}

void CDialog::SetStrip(int id, const std::vector<std::uint8_t>& cells,
                       const std::string& description)
{
    if (const HWND strip = GetDlgItem(m_window->m_hWnd, id)) {
        SetStripCells(strip, cells);
        SetAccessibleDescriptionOf(strip, description);
    }
}

void CDialog::SetFixedPitchFont(int id)
{
    const HWND field = GetDlgItem(m_window->m_hWnd, id);
    // A font of the dialog's height whose characters are all as wide.
    LOGFONTW font = {};
    if (field == nullptr ||
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(field, WM_GETFONT, 0, 0)), sizeof font,
                   &font) == 0)
        return;
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    lstrcpynW(font.lfFaceName, L"Consolas", LF_FACESIZE);
    m_window->m_fixedFont.reset(CreateFontIndirectW(&font));
    SendMessageW(field, WM_SETFONT, reinterpret_cast<WPARAM>(m_window->m_fixedFont.get()), TRUE);
}

void CDialog::PutOnClipboard(const std::string& text)
{
    PutTextOnClipboard(m_window->m_hWnd, text);
}

void CDialog::SetTopMost(bool topMost)
{
    SetWindowPos(m_window->m_hWnd, topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE);
}

void CDialog::SetIcon(CIcon icon, bool big)
{
    const auto handle = static_cast<HICON>(const_cast<void*>(icon.Handle()));
    if (big)
        m_window->m_bigIcon = handle;
    SendMessageA(m_window->m_hWnd, WM_SETICON, big ? ICON_BIG : ICON_SMALL,
                 reinterpret_cast<LPARAM>(handle));
}

void CDialog::Window::SetBusy(bool busy)
{
    m_busy = busy;
    const HWND focus = GetFocus();
    const bool focusHere = focus != nullptr && (focus == m_hWnd || IsChild(m_hWnd, focus));
    if (busy) {
        // No control keeps the focus meanwhile: the keys go to whoever can
        // stop the work (Wine leaves it on a control of a disabled window).
        m_focusBefore = focusHere ? focus : nullptr;
        if (focusHere)
            SetFocus(nullptr);
    }
    EnableWindow(m_hWnd, busy ? FALSE : TRUE);
    if (busy) {
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32514))); // IDC_WAIT
    } else if (m_focusBefore != nullptr) {
        if (GetFocus() == nullptr && IsWindow(m_focusBefore) && GetActiveWindow() == m_hWnd)
            SetFocus(m_focusBefore);
        m_focusBefore = nullptr;
    }
}

bool CDialog::Window::Holds(HWND window) const
{
    return window != nullptr && (window == m_hWnd || IsChild(m_hWnd, window));
}
