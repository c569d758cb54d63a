#pragma once

#include "hostplatform.h"

#include <string>
#include <vector>

// How the program's box (IDD_MESSAGEBOX) sizes and places itself: as wide as
// its longest line wants within a part of the screen, as tall as its text
// unless the screen has no room (then the text scrolls), OK and the details'
// button under it, the details under them with their command (where the box
// has one) under those, and the whole over the window it belongs to, within
// the work area.
class CMessageBoxLayout
{
public:
    // The box `box`, which belongs to `owner` (null: to none), and the text
    // it shows, which the caller keeps for the layout's life.
    CMessageBoxLayout(HWND box, HWND owner, const std::string& text);

    // Sizes the box to its text, with its details shown or not, within the
    // work area of its screen; `place` centres it over its owner, else it
    // keeps its corner. The text field gets its text the first time, once
    // it has its width.
    void Apply(bool detailsShown, bool place);

private:
    // The template's places in this screen's pixels, and the room the screen
    // gives: its work area, the box's frame around the client area and a
    // vertical scroll bar's width.
    struct Places
    {
        RECT margin, icon, text, ok, detailsButton, command, widest;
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

    const HWND m_hWnd;
    const HWND m_owner;
    const HWND m_text;
    const HWND m_details;
    const HWND m_detailsButton;
    const HWND m_command;
    const std::string& m_textShown;
    bool m_detailsShown = false;
};
