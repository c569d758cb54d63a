#pragma once

#include "ui/messagebox.h"

#include <string>

// The system's window of a CMessageBox: the resource script's IDD_MESSAGEBOX,
// whose text field wraps its lines anywhere they must break. It runs in a
// loop of its own that hands every dialog of the program its keys as a
// dialog takes them; Esc and the close box close it as OK does. Its layout
// (messageboxlayout.h) keeps it within the work area of its screen.
class CMessageBox::Window
{
public:
    explicit Window(CMessageBox& box) : m_box(box) {}
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Shows the box over `owner` (none: on its own) and returns its answer
    // once it is closed (IDOK, or the command's), or 0 when it could not be
    // made. The owner is disabled meanwhile when `disableOwner` says so.
    int Run(HWND owner, bool disableOwner);
    void Close(int answer);

    // The details shown or hidden, as the box has them now.
    void ShowDetails();
    void PutOnClipboard(const std::string& text) const;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog();
    // Sizes the box to its text and details; `place` centres it over its
    // owner, else it keeps its corner.
    void Layout(bool place);
    bool IsCopyKey(const MSG& message) const;

    CMessageBox& m_box;
    HWND m_hWnd = nullptr;
    HWND m_owner = nullptr;
    HWND m_text = nullptr;
    HWND m_details = nullptr;
    HWND m_detailsButton = nullptr;
    HWND m_command = nullptr;
    bool m_done = false;
    int m_answer = IDOK;
};
