// The Windows program's own boxes: one dialog of the resource script serves
// every box, with details or without. Its text never runs off the screen: it
// wraps anywhere (a long path has no blanks), and a text taller than the
// screen allows scrolls. OK is the default button, Enter presses the button
// that has the focus (OK, or the one that shows and hides the details), Esc
// and the close box close the box, Ctrl+C copies its text, and the box stays
// above the main window.

#include "ui/windows/messagebox.h"

#include "platform/messagebox.h"
#include "platform/windows/widetext.h"
#include "ui/resource.h"
#include "ui/windows/guithread.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kShowDetails[] = L"Show Details...";
constexpr wchar_t kHideDetails[] = L"Hide Details";

// The most lines the details show before they scroll.
constexpr int kDetailsLines = 8;

// A text as a multi-line field shows it: each line ended by CR LF.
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

int Width(const RECT& r)
{
    return r.right - r.left;
}

int Height(const RECT& r)
{
    return r.bottom - r.top;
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

class CMessageBoxDlg
{
public:
    explicit CMessageBoxDlg(const MessageBoxRequest& request) : m_request(request) {}

    // Shows the box over `owner` (none: on its own) and returns IDOK once it
    // is closed, or 0 when it could not be made. The owner is disabled
    // meanwhile when `disableOwner` says so.
    int Run(HWND owner, bool disableOwner);

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog();
    // Sizes the box to its text within the work area of its screen;
    // `place` centres it over its owner, else it keeps its corner.
    void Layout(bool place);
    // The lines `field` breaks its text into at the width it has.
    int LinesOf(HWND field) const;
    void ToggleDetails();
    void CopyText() const;
    bool IsCopyKey(const MSG& message) const;

    const MessageBoxRequest& m_request;
    HWND m_hWnd = nullptr;
    HWND m_owner = nullptr;
    HWND m_text = nullptr;
    HWND m_details = nullptr;
    HWND m_detailsButton = nullptr;
    bool m_detailsShown = false;
    bool m_done = false;
};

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

int CMessageBoxDlg::LinesOf(HWND field) const
{
    return static_cast<int>(SendMessageW(field, EM_GETLINECOUNT, 0, 0));
}

void CMessageBoxDlg::Layout(bool place)
{
    // The template's places, in this screen's pixels.
    auto units = [&](int x, int y, int cx, int cy) {
        RECT r = {x, y, x + cx, y + cy};
        MapDialogRect(m_hWnd, &r);
        return r;
    };
    const RECT margin = units(0, 0, 7, 7);
    const RECT icon = units(7, 7, 21, 20);
    const RECT textPlace = units(36, 7, 187, 20);
    const RECT okSize = units(0, 0, 50, 14);
    const RECT detailsButtonSize = units(0, 0, 66, 14);
    const RECT widest = units(0, 0, 300, 0);

    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(
        MonitorFromWindow(m_owner != nullptr ? m_owner : m_hWnd, MONITOR_DEFAULTTONEAREST),
        &monitor);
    const RECT area = monitor.rcWork;
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
    RECT frame = {0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);

    // The width of each line of the text, as the field's font draws it.
    const std::wstring text = WideText(m_request.text);
    std::vector<int> lineWidths;
    const HDC dc = GetDC(m_text);
    const HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(m_text, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    const int line = std::max<int>(1, metrics.tmHeight);
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        SIZE size = {};
        GetTextExtentPoint32W(dc, text.c_str() + start, static_cast<int>(end - start), &size);
        lineWidths.push_back(size.cx);
        start = end + 1;
    }
    SelectObject(dc, oldFont);
    ReleaseDC(m_text, dc);

    // As wide as its longest line wants, between the template's width and
    // the lesser of 300 units and two thirds of the screen.
    const LRESULT margins = SendMessageW(m_text, EM_GETMARGINS, 0, 0);
    const int textMargins = LOWORD(margins) + HIWORD(margins) + 2;
    const int scrollBar = GetSystemMetrics(SM_CXVSCROLL);
    const int mostWidth = std::min<int>(Width(widest), Width(area) * 2 / 3 - textPlace.left -
                                                           margin.right - Width(frame));
    const int longest = *std::max_element(lineWidths.begin(), lineWidths.end());
    const int textWidth =
        std::max<int>(Width(textPlace), std::min(longest + textMargins, mostWidth));
    const int clientWidth = textPlace.left + textWidth + scrollBar + margin.right;

    // The details, when shown, take up to a few lines of their own.
    const int detailsWidth = clientWidth - 2 * margin.right;
    int detailsHeight = 0;
    if (m_detailsShown) {
        SetWindowPos(m_details, nullptr, 0, 0, detailsWidth, line * kDetailsLines,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        const int lines = LinesOf(m_details);
        const bool scrolls = lines > kDetailsLines;
        const auto detailsStyle = GetWindowLongPtrW(m_details, GWL_STYLE);
        SetWindowLongPtrW(m_details, GWL_STYLE,
                          scrolls ? detailsStyle | WS_VSCROLL : detailsStyle & ~WS_VSCROLL);
        SetWindowPos(m_details, nullptr, 0, 0, detailsWidth, line * kDetailsLines,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        // Its frame, and the room the field keeps around its lines.
        RECT outer;
        RECT lineArea;
        GetWindowRect(m_details, &outer);
        SendMessageW(m_details, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&lineArea));
        detailsHeight = line * std::min(kDetailsLines, lines) + Height(outer) - Height(lineArea);
    }

    // As tall as its text, unless the screen has no room for that: then it
    // scrolls. The field breaks its lines anew whenever it is resized, which
    // takes long for a long text (a name of thousands of characters), so it
    // gets its text once it has its width, and is resized as little as can
    // be: at once to its height when even a line break only where a line is
    // full leaves too many lines, else once it knows how many it has.
    const int buttonsHeight = Height(okSize) + 2 * margin.bottom;
    const int room =
        std::max<int>(line, (Height(area) - Height(frame) - textPlace.top - buttonsHeight -
                             (m_detailsShown ? detailsHeight + margin.bottom : 0)) /
                                line * line);
    const int lineRoom = std::max(1, textWidth - textMargins);
    int fewestLines = 0;
    for (const int width : lineWidths)
        fewestLines += std::max(1, (width + lineRoom - 1) / lineRoom);
    const auto fieldStyle = GetWindowLongPtrW(m_text, GWL_STYLE);
    auto placeText = [&](bool scrolls, int height) {
        SetWindowLongPtrW(m_text, GWL_STYLE,
                          scrolls ? fieldStyle | WS_VSCROLL : fieldStyle & ~WS_VSCROLL);
        SetWindowPos(m_text, nullptr, textPlace.left, textPlace.top,
                     textWidth + (scrolls ? scrollBar : 0), height,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    };
    const bool surelyScrolls = fewestLines * line > room;
    if (GetWindowTextLengthW(m_text) == 0) {
        placeText(surelyScrolls, surelyScrolls ? room : line);
        SetWindowTextW(m_text, FieldText(m_request.text).c_str());
    }
    const int lines = LinesOf(m_text);
    const bool scrolls = surelyScrolls || lines * line > room;
    const int textHeight = scrolls ? room : lines * line;
    RECT now;
    GetWindowRect(m_text, &now);
    if (Height(now) != textHeight || ((fieldStyle & WS_VSCROLL) != 0) != scrolls)
        placeText(scrolls, textHeight);

    int y = textPlace.top + std::max<int>(textHeight, Height(icon)) + margin.bottom;
    SetWindowPos(GetDlgItem(m_hWnd, IDOK), nullptr, clientWidth - margin.right - Width(okSize), y,
                 Width(okSize), Height(okSize), SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(m_detailsButton, nullptr, margin.right, y, Width(detailsButtonSize),
                 Height(detailsButtonSize), SWP_NOZORDER | SWP_NOACTIVATE);
    y += Height(okSize) + margin.bottom;
    if (m_detailsShown) {
        SetWindowPos(m_details, nullptr, margin.right, y, detailsWidth, detailsHeight,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        y += detailsHeight + margin.bottom;
    }

    const int width = clientWidth + Width(frame);
    const int height = y + Height(frame);
    RECT window;
    GetWindowRect(m_hWnd, &window);
    int x = window.left;
    int top = window.top;
    if (place) {
        RECT around = area;
        if (m_owner != nullptr && IsWindowVisible(m_owner) && !IsIconic(m_owner))
            GetWindowRect(m_owner, &around);
        x = (around.left + around.right - width) / 2;
        top = (around.top + around.bottom - height) / 2;
    }
    x = std::max<int>(area.left, std::min<int>(x, area.right - width));
    top = std::max<int>(area.top, std::min<int>(top, area.bottom - height));
    SetWindowPos(m_hWnd, nullptr, x, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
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
        return result != 0 ? result : HostMessageBoxPresenter().Show(request);
    }
};

} // namespace

void UseTheProgramsBoxes()
{
    static WindowsPresenter presenter;
    SetMessageBoxPresenter(&presenter);
}
