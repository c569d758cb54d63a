/*
 * Runs a modeless progress dialog: the caller pushes figures in and polls a flag for cancel. The
 * constructor passes `this` to the dialog procedure, which keeps it in DWLP_USER from
 * WM_INITDIALOG on, so later messages find their object. A cancel only sets the flag; the window
 * stays up until Hide or the destructor.
 */
#include "ui/windows/progressdlg.h"

#include "platform/resource.h"

#include "ui/resource.h"
#include "ui/sizetext.h"

#include <commctrl.h>

CProgressDlg::CProgressDlg(HWND owner, const std::string& file1, const std::string& file2)
{
    m_hWnd = CreateDialogParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDD_PROGRESS), owner,
                                &CProgressDlg::DialogProc, reinterpret_cast<LPARAM>(this));
    if (m_hWnd == nullptr)
        return;
    SetDlgItemTextA(m_hWnd, IDC_PROGRESS_FILE1, file1.c_str());
    SetDlgItemTextA(m_hWnd, IDC_PROGRESS_FILE2, file2.c_str());
    SendDlgItemMessageA(m_hWnd, IDC_PROGRESS_BAR, PBM_SETRANGE32, 0, ProgressFigures::kBarSteps);
    // Centred over the window it belongs to.
    RECT around;
    RECT self;
    GetWindowRect(owner, &around);
    GetWindowRect(m_hWnd, &self);
    const int cx = self.right - self.left;
    const int cy = self.bottom - self.top;
    // An owner spanning 100 to 900 and a dialog 300 wide give (100 + 900 - 300) / 2 = 350, which
    // leaves 250 pixels on each side.
    SetWindowPos(m_hWnd, nullptr, (around.left + around.right - cx) / 2,
                 (around.top + around.bottom - cy) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CProgressDlg::~CProgressDlg()
{
    if (m_hWnd != nullptr)
        DestroyWindow(m_hWnd);
}

INT_PTR CALLBACK CProgressDlg::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        return FALSE; // the focus goes to Cancel when the window is shown
    }
    auto* self = reinterpret_cast<CProgressDlg*>(GetWindowLongPtrA(window, DWLP_USER));
    // Messages such as WM_SETFONT come before WM_INITDIALOG has stored the pointer.
    if (self == nullptr)
        return FALSE;
    // Cancel, Esc (a dialog's IDCANCEL) and the close box.
    if ((message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) || message == WM_CLOSE) {
        self->m_cancelRequested = true;
        // TRUE keeps the default handling from answering WM_CLOSE with an IDCANCEL of its own.
        return TRUE;
    }
    return FALSE;
}

void CProgressDlg::SetFigures(const ProgressFigures& figures)
{
    // A negative position leaves the bar where it stands, while the texts still change.
    if (figures.barPosition >= 0)
        SendDlgItemMessageA(m_hWnd, IDC_PROGRESS_BAR, PBM_SETPOS,
                            static_cast<WPARAM>(figures.barPosition), 0);
    SetDlgItemTextA(m_hWnd, IDC_PROGRESS_AMOUNT, figures.amount.c_str());
    SetDlgItemTextA(m_hWnd, IDC_PROGRESS_RATE, figures.rate.c_str());
    SetDlgItemTextA(m_hWnd, IDC_PROGRESS_TIME_LEFT, figures.timeLeft.c_str());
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
    // A hidden window takes no keys, so after Hide they go on to normal dispatch.
    return m_hWnd != nullptr && IsWindowVisible(m_hWnd) && ::IsDialogMessageA(m_hWnd, message);
}
