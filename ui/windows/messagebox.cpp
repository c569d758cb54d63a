// The Windows program's own boxes: one dialog of the resource script serves
// every box, with details or without. Its text never runs off the screen: it
// wraps anywhere (a long path has no blanks), and a text taller than the
// screen allows scrolls. OK is the default button, Enter presses the button
// that has the focus (OK, or the one that shows and hides the details), Esc
// and the close box close the box, Ctrl+C copies its text, and the box stays
// above the main window.

#include "ui/windows/messagebox.h"

#include "platform/windows/widetext.h"
#include "ui/resource.h"
#include "ui/windows/guithread.h"

#include <algorithm>

namespace {

constexpr wchar_t kShowDetails[] = L"Show Details...";
constexpr wchar_t kHideDetails[] = L"Hide Details";

LPCWSTR IconOf(unsigned type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
        return MAKEINTRESOURCEW(32513); // IDI_ERROR
    case MB_ICONINFORMATION:
        return MAKEINTRESOURCEW(32516); // IDI_INFORMATION
    default:
        return MAKEINTRESOURCEW(32515); // IDI_WARNING
    }
}

// A field shows its text as a plain area of the box: no frame.
void Unframe(HWND field)
{
    SetWindowLongPtrW(field, GWL_STYLE, GetWindowLongPtrW(field, GWL_STYLE) & ~WS_BORDER);
    SetWindowLongPtrW(field, GWL_EXSTYLE,
                      GetWindowLongPtrW(field, GWL_EXSTYLE) & ~WS_EX_CLIENTEDGE);
    SetWindowPos(field, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

} // namespace

std::wstring FieldText(const std::string& text)
{
    std::wstring field;
    for (const wchar_t c : WideText(text)) {
        if (c == L'\n' && (field.empty() || field.back() != L'\r'))
            field += L'\r';
        field += c;
    }
    return field;
}

int CMessageBoxDlg::Run(HWND owner, bool disableOwner)
{
    m_owner = owner;
    if (CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_MESSAGEBOX), owner,
                           &CMessageBoxDlg::DialogProc, reinterpret_cast<LPARAM>(this)) == nullptr)
        return 0;
    const bool disabled = disableOwner && owner != nullptr && IsWindowEnabled(owner);
    if (disabled)
        EnableWindow(owner, FALSE);
    // Above its owner, and so above all others when the owner is.
    if (owner != nullptr && (GetWindowLongPtrW(owner, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0)
        SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(m_hWnd, SW_SHOW);
    if (owner == nullptr)
        SetForegroundWindow(m_hWnd);

    MSG message;
    while (!m_done) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // The program is ending: the loop that runs it sees it too.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got < 0)
            break;
        if (IsCopyKey(message)) {
            CopyText();
            continue;
        }
        // Every dialog of the program takes its keys as a dialog does.
        const HWND root = GetAncestor(message.hwnd, GA_ROOT);
        if (root != nullptr && IsDialogMessageW(root, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The owner free before the box goes, so that it takes the activation back.
    if (disabled)
        EnableWindow(owner, TRUE);
    DestroyWindow(m_hWnd);
    return IDOK;
}

INT_PTR CALLBACK CMessageBoxDlg::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        auto* self = reinterpret_cast<CMessageBoxDlg*>(lParam);
        self->m_hWnd = window;
        self->OnInitDialog();
        return FALSE;
    }
    auto* self = reinterpret_cast<CMessageBoxDlg*>(GetWindowLongPtrW(window, DWLP_USER));
    if (self == nullptr || message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
    case IDCANCEL:
        self->m_done = true;
        return TRUE;
    case IDC_BOX_DETAILS_BUTTON:
        self->ToggleDetails();
        return TRUE;
    default:
        return FALSE;
    }
}

void CMessageBoxDlg::OnInitDialog()
{
    SetWindowTextW(m_hWnd, WideText(m_request.caption).c_str());
    SendDlgItemMessageW(m_hWnd, IDC_BOX_ICON, STM_SETICON,
                        reinterpret_cast<WPARAM>(LoadIconW(nullptr, IconOf(m_request.type))), 0);
    m_text = GetDlgItem(m_hWnd, IDC_BOX_TEXT);
    m_details = GetDlgItem(m_hWnd, IDC_BOX_DETAILS);
    m_detailsButton = GetDlgItem(m_hWnd, IDC_BOX_DETAILS_BUTTON);
    Unframe(m_text);
    ShowWindow(m_details, SW_HIDE);
    if (m_request.details.empty()) {
        ShowWindow(m_detailsButton, SW_HIDE);
        EnableWindow(m_details, FALSE);
    } else {
        SetWindowTextW(m_details, FieldText(m_request.details).c_str());
    }
    Layout(true);
    SetFocus(GetDlgItem(m_hWnd, IDOK));
}

void CMessageBoxDlg::ToggleDetails()
{
    m_detailsShown = !m_detailsShown;
    SetWindowTextW(m_detailsButton, m_detailsShown ? kHideDetails : kShowDetails);
    ShowWindow(m_details, m_detailsShown ? SW_SHOW : SW_HIDE);
    // The focus stays where it is, on the button when Enter pressed it: Enter
    // again takes the details back.
    Layout(false);
}

bool CMessageBoxDlg::IsCopyKey(const MSG& message) const
{
    if (message.message != WM_KEYDOWN || message.wParam != 'C' || GetKeyState(VK_CONTROL) >= 0 ||
        GetAncestor(message.hwnd, GA_ROOT) != m_hWnd)
        return false;
    // A selection in a field is the field's to copy.
    DWORD start = 0;
    DWORD end = 0;
    if (message.hwnd == m_text || message.hwnd == m_details)
        SendMessageW(message.hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
    return start == end;
}

void CMessageBoxDlg::CopyText() const
{
    const std::wstring text = FieldText(m_request.text);
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr)
        return;
    std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    if (OpenClipboard(m_hWnd)) {
        EmptyClipboard();
        if (SetClipboardData(CF_UNICODETEXT, memory) != nullptr) {
            CloseClipboard();
            return;
        }
        CloseClipboard();
    }
    GlobalFree(memory);
}

namespace {

// The window a box belongs to: the main window while it runs, or for an
// owned box the window of the program that is active (the About box, say).
HWND OwnerOf(const MessageBoxRequest& request)
{
    const HWND main = MainWindowHandle();
    if (request.owned) {
        const HWND active = GetActiveWindow();
        if (active != nullptr && IsWindowVisible(active) && IsWindowEnabled(active))
            return active;
    }
    return main != nullptr && IsWindowVisible(main) ? main : nullptr;
}

// The system's box, for a box that the program's own can't show. An owned
// one belongs to the active window, which stays disabled while it is open;
// an ownerless one disables nothing. Details follow the text.
int ShowSystemBox(const MessageBoxRequest& request)
{
    const HWND owner = request.owned ? GetActiveWindow() : nullptr;
    const std::string text =
        request.details.empty() ? request.text : request.text + "\n\n" + request.details;
    return MessageBoxW(owner, WideText(text).c_str(), WideText(request.caption).c_str(),
                       request.type);
}

// Every box, shown by the main window's thread while there is one.
class WindowsPresenter : public MessageBoxPresenter
{
public:
    int Show(const MessageBoxRequest& request) override
    {
        int result = 0;
        RunOnMainWindowThread([&] {
            CMessageBoxDlg box(request);
            result = box.Run(OwnerOf(request), request.owned);
        });
        // Where the dialog can't be made, the system's box says it all.
        return result != 0 ? result : ShowSystemBox(request);
    }
};

} // namespace

MessageBoxPresenter& ProgramBoxes()
{
    static WindowsPresenter presenter;
    return presenter;
}
