#pragma once

#include "hostplatform.h"

#include <cstdint>
#include <string>

// How far a long comparison has got: the two names, a bar by the bytes read of
// the larger file, the amount ("1.2 GiB of 4.0 GiB"), the rate, the time left,
// and Cancel. Cancel, Esc and the close box all ask to stop; whoever runs the
// comparison closes the window.
class CProgressDlg
{
public:
    CProgressDlg(HWND owner, const std::string& file1, const std::string& file2);
    ~CProgressDlg();
    CProgressDlg(const CProgressDlg&) = delete;
    CProgressDlg& operator=(const CProgressDlg&) = delete;

    // Sizes are -1 when unknown; `seconds` is the time since the files opened.
    void SetProgress(std::int64_t size1, std::int64_t size2, std::uint64_t read1,
                     std::uint64_t read2, double seconds);
    void Show();
    void Hide();
    bool CancelRequested() const { return m_cancelRequested; }
    // Esc and Tab for the window, as a dialog takes them.
    bool IsDialogMessage(MSG* message);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;
    HWND m_bar = nullptr;
    HWND m_amount = nullptr;
    HWND m_rate = nullptr;
    HWND m_timeLeft = nullptr;
    HFONT m_font = nullptr;
    bool m_cancelRequested = false;
};
