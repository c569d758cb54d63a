#pragma once

#include "platform/messagebox.h"

#include <string>

// The program's own box (IDD_MESSAGEBOX): the icon of its type, its text, OK,
// and details the user can open under "Show Details...". Its layout
// (messageboxlayout.cpp) keeps it within the work area of its screen.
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

// A text as a multi-line field shows it: each line ended by CR LF.
std::wstring FieldText(const std::string& text);

// Makes the program's own box (IDD_MESSAGEBOX) show every box from here on:
// its text wraps and scrolls within the screen, it has details the user can
// open, and it is shown by the main window's thread, above the main window,
// while there is one.
void UseTheProgramsBoxes();
