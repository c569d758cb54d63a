/*
 * Builds a small captioned window with plain Win32 calls, showing two file names, a progress bar,
 * three texts and a Cancel button. The constructor lays everything out but leaves the window
 * hidden until Show. No message loop runs here: the caller pumps messages, offers them to
 * IsDialogMessage before dispatching, and feeds in numbers through SetFigures. A wish to cancel
 * only sets m_cancelRequested, which the caller has to poll.
 */
#include "ui/win32/progressdlg.h"

#include "ui/sizetext.h"

#include <commctrl.h>

#include <algorithm>

namespace {

constexpr char kClassName[] = "KorvelloProgress";

} // namespace

CProgressDlg::CProgressDlg(HWND owner, const std::string& file1, const std::string& file2)
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &CProgressDlg::WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass); // fails harmlessly once registered

    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    m_font = CreateFontIndirectA(&metrics.lfMessageFont);
    // The font's height is negative when it gives the character height, hence abs. A height of -12
    // makes lines of 18 pixels; -9 would make 15, so the floor of 16 applies.
    const int line = std::max(16, static_cast<int>(std::abs(metrics.lfMessageFont.lfHeight)) + 6);

    const int margin = 11;
    const int width = 440;
    const int labelWidth = 50;
    int y = margin;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    RECT frame = {0, 0, width, 0};
    // Created hidden at a provisional 100 by 100, since the height is known only once the controls
    // are stacked. Passing this lets WindowProc find the object.
    m_hWnd =
        CreateWindowExA(WS_EX_DLGMODALFRAME, kClassName, "Comparing Files", style, CW_USEDEFAULT,
                        CW_USEDEFAULT, 100, 100, owner, nullptr, instance, this);
    auto add = [&](const char* className, const char* text, DWORD more, int x, int top, int cx,
                   int cy, int id = 0) {
        const HWND control = CreateWindowExA(
            0, className, text, WS_CHILD | WS_VISIBLE | more, x, top, cx, cy, m_hWnd,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
        return control;
    };
    const int nameX = margin + labelWidth;
    const int nameWidth = width - nameX - margin;
    add("STATIC", "File 1", SS_LEFT, margin, y, labelWidth, line);
    add("STATIC", file1.c_str(), SS_LEFT | SS_PATHELLIPSIS | SS_NOPREFIX, nameX, y, nameWidth,
        line);
    y += line;
    add("STATIC", "File 2", SS_LEFT, margin, y, labelWidth, line);
    add("STATIC", file2.c_str(), SS_LEFT | SS_PATHELLIPSIS | SS_NOPREFIX, nameX, y, nameWidth,
        line);
    y += line + 6;
    m_bar = add(PROGRESS_CLASSA, "Comparison progress", 0, margin, y, width - 2 * margin, 18);
    SendMessageA(m_bar, PBM_SETRANGE32, 0, ProgressFigures::kBarSteps);
    y += 18 + 6;
    // With a width of 440 a third is 139. The amount borrows 30 pixels from the rate: it spans 11
    // to 180, the rate 180 to 289, the time left 289 to 428.
    const int third = (width - 2 * margin) / 3;
    m_amount = add("STATIC", "", SS_LEFT | SS_NOPREFIX, margin, y, third + 30, line);
    m_rate = add("STATIC", "", SS_RIGHT | SS_NOPREFIX, margin + third + 30, y, third - 30, line);
    m_timeLeft = add("STATIC", "", SS_RIGHT | SS_NOPREFIX, margin + 2 * third, y, third, line);
    y += line + 8;
    const int buttonWidth = 80;
    const int buttonHeight = 25;
    add("BUTTON", "Cancel", WS_TABSTOP | BS_DEFPUSHBUTTON, width - margin - buttonWidth, y,
        buttonWidth, buttonHeight, IDCANCEL);
    y += buttonHeight + margin;

    frame.bottom = y;
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
    const int cx = frame.right - frame.left;
    const int cy = frame.bottom - frame.top;
    // Centred over the window it belongs to.
    RECT around;
    GetWindowRect(owner, &around);
    SetWindowPos(m_hWnd, nullptr, (around.left + around.right - cx) / 2,
                 (around.top + around.bottom - cy) / 2, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

CProgressDlg::~CProgressDlg()
{
    // The controls go with their parent window and use the font until then, so the window is
    // destroyed before the font is deleted.
    if (m_hWnd != nullptr)
        DestroyWindow(m_hWnd);
    if (m_font != nullptr)
        DeleteObject(m_font);
}

LRESULT CALLBACK CProgressDlg::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // This message carries the creation parameter. Until it is stored the user data is null, which
    // is why self is tested below.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<CProgressDlg*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL && self != nullptr) {
            self->m_cancelRequested = true;
            return 0;
        }
        break;
    // DefWindowProcA would destroy the window here and leave m_hWnd stale, so closing counts as a
    // cancel request and the window stays.
    case WM_CLOSE:
        if (self != nullptr)
            self->m_cancelRequested = true;
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void CProgressDlg::SetFigures(const ProgressFigures& figures)
{
    // A negative position leaves the bar where it was, while the three texts are still replaced.
    if (figures.barPosition >= 0)
        SendMessageA(m_bar, PBM_SETPOS, static_cast<WPARAM>(figures.barPosition), 0);
    SetWindowTextA(m_amount, figures.amount.c_str());
    SetWindowTextA(m_rate, figures.rate.c_str());
    SetWindowTextA(m_timeLeft, figures.timeLeft.c_str());
}

void CProgressDlg::Show()
{
    ShowWindow(m_hWnd, SW_SHOW);
    SetFocus(GetDlgItem(m_hWnd, IDCANCEL));
}

void CProgressDlg::Hide()
{
    ShowWindow(m_hWnd, SW_HIDE);
}

bool CProgressDlg::IsDialogMessage(MSG* message)
{
    // True means the message has been handled and must not be dispatched again. A hidden window
    // takes none.
    return IsWindowVisible(m_hWnd) && ::IsDialogMessageA(m_hWnd, message);
}
