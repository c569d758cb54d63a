#pragma once

#include "platform/messagebox.h"

#include <string>
#include <vector>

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
    // The template's places in this screen's pixels, and the room the screen
    // gives: its work area, the box's frame around the client area and a
    // vertical scroll bar's width.
    struct Places
    {
        RECT margin, icon, text, ok, detailsButton, widest;
        RECT area, frame;
        int scrollBar;
    };
    // The text's lines as the field's font draws them: a line's height, each
    // line's width, and the room the field keeps beside a line.
    struct TextLines
    {
        int height;
        std::vector<int> widths;
        int margins;
    };

    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog();
    // Sizes the box to its text within the work area of its screen;
    // `place` centres it over its owner, else it keeps its corner.
    void Layout(bool place);
    Places MeasurePlaces() const;
    TextLines MeasureText() const;
    // The text's width, without its scroll bar.
    static int TextWidth(const Places& places, const TextLines& lines);
    // Sizes the details, when shown, to their lines (a few; more scroll) at
    // `width`; returns their size, of no height when hidden.
    SIZE SizeDetails(int width, int line);
    // The most height the screen leaves the text, in whole lines.
    int TextRoom(const Places& places, int line, int detailsHeight) const;
    // Places the text, scrolling when it is taller than `room`; returns its
    // height.
    int PlaceText(const Places& places, const TextLines& lines, int width, int room);
    // Places the buttons under the text and the icon, and the details under
    // them; returns the height of the client area.
    int PlaceButtonsAndDetails(const Places& places, int clientWidth, int textHeight, SIZE details);
    // Gives the box its size and its place within the work area: centred
    // over its owner when `centre`, else where its corner is.
    void PlaceBox(const Places& places, int width, int height, bool centre);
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

// Every box as the program's own (IDD_MESSAGEBOX): its text wraps and
// scrolls within the screen, it has details the user can open, and it is
// shown by the main window's thread, above the main window, while there is
// one. Where that dialog can't be made, the system's box shows it. The
// presenter WinMain puts in place.
MessageBoxPresenter& ProgramBoxes();
