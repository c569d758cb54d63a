// The Windows program's own boxes: one dialog of the resource script serves
// every box, with details or without, laid out by messageboxlayout.cpp.

#include "ui/windows/messagebox.h"

#include "platform/resource.h"
#include "platform/windows/widetext.h"
#include "ui/resource.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/guithread.h"
#include "ui/windows/messageboxlayout.h"

#include <algorithm>

namespace {

LPCWSTR SystemIconOf(CMessageBox::Icon icon)
{
    switch (icon) {
    case CMessageBox::Icon::Error:
        return MAKEINTRESOURCEW(32513); // IDI_ERROR
    case CMessageBox::Icon::Information:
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

} // namespace

CMessageBox::CMessageBox(MessageBoxRequest request)
    : m_request(std::move(request)), m_detailsShown(m_request.detailsShown && HasDetails()),
      m_window(std::make_unique<Window>(*this))
{
}

CMessageBox::~CMessageBox() = default;

int CMessageBox::DoModal()
{
    const int result = m_window->Run(OwnerOf(m_request), m_request.owned);
    // Where the dialog can't be made, the system's box says it all.
    return result != 0 ? result : ShowSystemBox(m_request);
}

void CMessageBox::ShowDetailsInWindow()
{
    m_window->ShowDetails();
}

void CMessageBox::CloseWindow(int answer)
{
    m_window->Close(answer);
}

void CMessageBox::PutOnClipboard(const std::string& text) const
{
    m_window->PutOnClipboard(text);
}

void CMessageBox::Window::Close(int answer)
{
    m_answer = answer;
    m_done = true;
}

int CMessageBox::Window::Run(HWND owner, bool disableOwner)
{
    m_owner = owner;
    if (CreateDialogParamW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDD_MESSAGEBOX), owner,
                           &Window::DialogProc, reinterpret_cast<LPARAM>(this)) == nullptr)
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
            m_box.OnCopy();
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
    return m_answer;
}

INT_PTR CALLBACK CMessageBox::Window::DialogProc(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        auto* self = reinterpret_cast<Window*>(lParam);
        self->m_hWnd = window;
        self->OnInitDialog();
        return FALSE;
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(window, DWLP_USER));
    if (self == nullptr || message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
    case IDCANCEL:
        self->Close(IDOK);
        return TRUE;
    case IDC_BOX_DETAILS_BUTTON:
        self->m_box.OnDetailsButton();
        return TRUE;
    case IDC_BOX_COMMAND:
        self->m_box.OnCommandButton();
        return TRUE;
    default:
        return FALSE;
    }
}

void CMessageBox::Window::OnInitDialog()
{
    const MessageBoxRequest& request = m_box.Request();
    SetWindowTextW(m_hWnd, WideText(request.caption).c_str());
    SendDlgItemMessageW(m_hWnd, IDC_BOX_ICON, STM_SETICON,
                        reinterpret_cast<WPARAM>(LoadIconW(nullptr, SystemIconOf(m_box.GetIcon()))),
                        0);
    m_text = GetDlgItem(m_hWnd, IDC_BOX_TEXT);
    m_details = GetDlgItem(m_hWnd, IDC_BOX_DETAILS);
    m_detailsButton = GetDlgItem(m_hWnd, IDC_BOX_DETAILS_BUTTON);
    m_command = GetDlgItem(m_hWnd, IDC_BOX_COMMAND);
    SetWindowTextW(m_command, WideText(request.command).c_str());
    ShowWindow(m_command, m_box.HasCommand() && m_box.DetailsShown() ? SW_SHOW : SW_HIDE);
    if (!m_box.HasCommand())
        EnableWindow(m_command, FALSE);
    SetDlgItemTextW(m_hWnd, IDOK, WideText(CMessageBox::OkText()).c_str());
    SetWindowTextW(m_detailsButton, WideText(m_box.DetailsButtonText()).c_str());
    Unframe(m_text);
    ShowWindow(m_details, m_box.DetailsShown() ? SW_SHOW : SW_HIDE);
    if (!m_box.HasDetails()) {
        ShowWindow(m_detailsButton, SW_HIDE);
        EnableWindow(m_details, FALSE);
    } else {
        SetWindowTextW(m_details, FieldText(request.details).c_str());
    }
    Layout(true);
    SetFocus(GetDlgItem(m_hWnd, IDOK));
}

void CMessageBox::Window::Layout(bool place)
{
    CMessageBoxLayout(m_hWnd, m_owner, m_box.Request().text).Apply(m_box.DetailsShown(), place);
}

void CMessageBox::Window::ShowDetails()
{
    SetWindowTextW(m_detailsButton, WideText(m_box.DetailsButtonText()).c_str());
    ShowWindow(m_details, m_box.DetailsShown() ? SW_SHOW : SW_HIDE);
    if (m_box.HasCommand())
        ShowWindow(m_command, m_box.DetailsShown() ? SW_SHOW : SW_HIDE);
    Layout(false);
}

bool CMessageBox::Window::IsCopyKey(const MSG& message) const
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

void CMessageBox::Window::PutOnClipboard(const std::string& text) const
{
    PutTextOnClipboard(m_hWnd, text);
}
