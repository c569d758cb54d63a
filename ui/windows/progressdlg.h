#pragma once

#include "hostplatform.h"

#include "ui/sizetext.h"

#include <string>
#include <utility>

// How far a long comparison has got: the two names, a bar by the bytes read of
// the larger file, the amount ("1.2 GiB of 4.0 GiB"), the rate, the time left,
// and Cancel. Cancel, Esc and the close box all ask to stop; whoever runs the
// comparison closes the window. Its layout is the resource script's, in dialog
// units, so that it grows with the system's font and scale.
class CProgressDlg
{
public:
    CProgressDlg(HWND owner, const std::string& file1, const std::string& file2);
    ~CProgressDlg();
    CProgressDlg(const CProgressDlg&) = delete;
    CProgressDlg& operator=(const CProgressDlg&) = delete;

    void SetFigures(const ProgressFigures& figures);
    void Show();
    void Hide();
    // Whether Cancel, Esc or the close box asked to stop since last asked.
    bool TakeCancelRequest() { return std::exchange(m_cancelRequested, false); }
    // Esc and Tab for the window, as a dialog takes them.
    bool IsDialogMessage(MSG* message);

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;
    bool m_cancelRequested = false;
};
