#include "ui/windows/messageboxlayout.h"

#include "platform/windows/widetext.h"
#include "ui/resource.h"

#include <algorithm>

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

// The width a button's text wants in its font, with room around it.
int TextWidthOf(HWND button)
{
    const std::wstring text = WideText(WindowText(button));
    const HDC dc = GetDC(button);
    const HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)));
    SIZE size = {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, oldFont);
    ReleaseDC(button, dc);
    return size.cx + 2 * GetSystemMetrics(SM_CXEDGE) + size.cy;
}

// The lines `field` breaks its text into at the width it has.
int LinesOf(HWND field)
{
    return static_cast<int>(SendMessageW(field, EM_GETLINECOUNT, 0, 0));
}

} // namespace

CMessageBoxLayout::CMessageBoxLayout(HWND box, HWND owner, const std::string& text)
    : m_hWnd(box), m_owner(owner), m_text(GetDlgItem(box, IDC_BOX_TEXT)),
      m_details(GetDlgItem(box, IDC_BOX_DETAILS)),
      m_detailsButton(GetDlgItem(box, IDC_BOX_DETAILS_BUTTON)),
      m_command(GetDlgItem(box, IDC_BOX_COMMAND)), m_textShown(text)
{
}

void CMessageBoxLayout::Apply(bool detailsShown, bool place)
{
    m_detailsShown = detailsShown;
    const Places places = MeasurePlaces();
    const TextLines lines = MeasureText();
    const int textWidth = TextWidth(places, lines);
    const int clientWidth = places.text.left + textWidth + places.scrollBar + places.margin.right;
    const SIZE details = SizeDetails(clientWidth - 2 * places.margin.right, lines.height);
    const int room = TextRoom(places, lines.height, details.cy);
    const int textHeight = PlaceText(places, lines, textWidth, room);
    const int clientHeight = PlaceButtonsAndDetails(places, clientWidth, textHeight, details);
    PlaceBox(places, clientWidth + Width(places.frame), clientHeight + Height(places.frame), place);
}

CMessageBoxLayout::Places CMessageBoxLayout::MeasurePlaces() const
{
    // The template's places, in this screen's pixels.
    auto units = [&](int x, int y, int cx, int cy) {
        RECT r = {x, y, x + cx, y + cy};
        MapDialogRect(m_hWnd, &r);
        return r;
    };
    Places places = {};
    places.margin = units(0, 0, 7, 7);
    places.icon = units(7, 7, 21, 20);
    places.text = units(36, 7, 187, 20);
    places.ok = units(0, 0, 50, 14);
    places.detailsButton = units(0, 0, 66, 14);
    places.command = units(0, 0, 100, 14);
    places.widest = units(0, 0, 300, 0);

    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(
        MonitorFromWindow(m_owner != nullptr ? m_owner : m_hWnd, MONITOR_DEFAULTTONEAREST),
        &monitor);
    places.area = monitor.rcWork;
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
    places.frame = {0, 0, 0, 0};
    AdjustWindowRectEx(&places.frame, style, FALSE, exStyle);
    places.scrollBar = GetSystemMetrics(SM_CXVSCROLL);
    return places;
}

CMessageBoxLayout::TextLines CMessageBoxLayout::MeasureText() const
{
    const std::wstring text = WideText(m_textShown);
    TextLines lines = {};
    const HDC dc = GetDC(m_text);
    const HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(m_text, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    lines.height = std::max<int>(1, metrics.tmHeight);
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        SIZE size = {};
        GetTextExtentPoint32W(dc, text.c_str() + start, static_cast<int>(end - start), &size);
        lines.widths.push_back(size.cx);
        start = end + 1;
    }
    SelectObject(dc, oldFont);
    ReleaseDC(m_text, dc);
    const LRESULT margins = SendMessageW(m_text, EM_GETMARGINS, 0, 0);
    lines.margins = LOWORD(margins) + HIWORD(margins) + 2;
    return lines;
}

int CMessageBoxLayout::TextWidth(const Places& places, const TextLines& lines)
{
    // As wide as its longest line wants, between the template's width and
    // the lesser of 300 units and two thirds of the screen.
    const int mostWidth =
        std::min<int>(Width(places.widest), Width(places.area) * 2 / 3 - places.text.left -
                                                places.margin.right - Width(places.frame));
    const int longest = *std::max_element(lines.widths.begin(), lines.widths.end());
    return std::max<int>(Width(places.text), std::min(longest + lines.margins, mostWidth));
}

SIZE CMessageBoxLayout::SizeDetails(int width, int line)
{
    // The details, when shown, take up to a few lines of their own.
    if (!m_detailsShown)
        return {width, 0};
    SetWindowPos(m_details, nullptr, 0, 0, width, line * kDetailsLines,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const int lines = LinesOf(m_details);
    const bool scrolls = lines > kDetailsLines;
    const auto style = GetWindowLongPtrW(m_details, GWL_STYLE);
    SetWindowLongPtrW(m_details, GWL_STYLE, scrolls ? style | WS_VSCROLL : style & ~WS_VSCROLL);
    SetWindowPos(m_details, nullptr, 0, 0, width, line * kDetailsLines,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // Its frame, and the room the field keeps around its lines.
    RECT outer;
    RECT lineArea;
    GetWindowRect(m_details, &outer);
    SendMessageW(m_details, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&lineArea));
    return {width, line * std::min(kDetailsLines, lines) + Height(outer) - Height(lineArea)};
}

int CMessageBoxLayout::TextRoom(const Places& places, int line, int detailsHeight) const
{
    const int buttonsHeight = Height(places.ok) + 2 * places.margin.bottom;
    return std::max<int>(line, (Height(places.area) - Height(places.frame) - places.text.top -
                                buttonsHeight -
                                (m_detailsShown ? detailsHeight + places.margin.bottom : 0)) /
                                   line * line);
}

int CMessageBoxLayout::PlaceText(const Places& places, const TextLines& lines, int width, int room)
{
    // As tall as its text, unless the screen has no room for that: then it
    // scrolls. The field breaks its lines anew whenever it is resized, which
    // takes long for a long text (a name of thousands of characters), so it
    // gets its text once it has its width, and is resized as little as can
    // be: at once to its height when even a line break only where a line is
    // full leaves too many lines, else once it knows how many it has.
    const int line = lines.height;
    const int lineRoom = std::max(1, width - lines.margins);
    int fewestLines = 0;
    for (const int lineWidth : lines.widths)
        fewestLines += std::max(1, (lineWidth + lineRoom - 1) / lineRoom);
    const auto style = GetWindowLongPtrW(m_text, GWL_STYLE);
    auto place = [&](bool scrolls, int height) {
        SetWindowLongPtrW(m_text, GWL_STYLE, scrolls ? style | WS_VSCROLL : style & ~WS_VSCROLL);
        SetWindowPos(m_text, nullptr, places.text.left, places.text.top,
                     width + (scrolls ? places.scrollBar : 0), height,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    };
    const bool surelyScrolls = fewestLines * line > room;
    if (GetWindowTextLengthW(m_text) == 0) {
        place(surelyScrolls, surelyScrolls ? room : line);
        SetWindowTextW(m_text, FieldText(m_textShown).c_str());
    }
    const int count = LinesOf(m_text);
    const bool scrolls = surelyScrolls || count * line > room;
    const int height = scrolls ? room : count * line;
    RECT now;
    GetWindowRect(m_text, &now);
    if (Height(now) != height || ((style & WS_VSCROLL) != 0) != scrolls)
        place(scrolls, height);
    return height;
}

int CMessageBoxLayout::PlaceButtonsAndDetails(const Places& places, int clientWidth, int textHeight,
                                              SIZE details)
{
    int y = places.text.top + std::max<int>(textHeight, Height(places.icon)) + places.margin.bottom;
    SetWindowPos(GetDlgItem(m_hWnd, IDOK), nullptr,
                 clientWidth - places.margin.right - Width(places.ok), y, Width(places.ok),
                 Height(places.ok), SWP_NOZORDER | SWP_NOACTIVATE);
    // As wide as its text wants in any language, at least the template's
    // width.
    SetWindowPos(m_detailsButton, nullptr, places.margin.right, y,
                 std::max<int>(Width(places.detailsButton), TextWidthOf(m_detailsButton)),
                 Height(places.detailsButton), SWP_NOZORDER | SWP_NOACTIVATE);
    y += Height(places.ok) + places.margin.bottom;
    if (m_detailsShown) {
        SetWindowPos(m_details, nullptr, places.margin.right, y, details.cx, details.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        y += details.cy + places.margin.bottom;
        if (IsWindowEnabled(m_command)) {
            // As wide as its text wants, at least the template's width.
            SetWindowPos(m_command, nullptr, places.margin.right, y,
                         std::max<int>(Width(places.command), TextWidthOf(m_command)),
                         Height(places.command), SWP_NOZORDER | SWP_NOACTIVATE);
            y += Height(places.command) + places.margin.bottom;
        }
    }
    return y;
}

void CMessageBoxLayout::PlaceBox(const Places& places, int width, int height, bool centre)
{
    // Centred over its owner (else on the work area), or where its corner
    // is; within the work area either way.
    const RECT& area = places.area;
    RECT window;
    GetWindowRect(m_hWnd, &window);
    int x = window.left;
    int top = window.top;
    if (centre) {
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
