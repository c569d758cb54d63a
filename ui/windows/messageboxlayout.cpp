// How the program's box sizes and places itself: as wide as its longest line
// wants within a part of the screen, as tall as its text unless the screen
// has no room (then the text scrolls), OK and the details' button under it,
// the details under them, and the whole over its owner within the work area.

#include "ui/windows/messagebox.h"

#include "platform/windows/widetext.h"

#include <algorithm>
#include <vector>

namespace {

// The most lines the details show before they scroll.
constexpr int kDetailsLines = 8;

int Width(const RECT& r)
{
    return r.right - r.left;
}

int Height(const RECT& r)
{
    return r.bottom - r.top;
}

} // namespace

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
