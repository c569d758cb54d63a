/*
 * Paints a row of marked cells as a custom window class. Each strip owns a heap copy of its cells,
 * held in GWLP_USERDATA: SetStripCells makes it on first use, Paint reads it, and WM_NCDESTROY
 * frees it. A strip without cells yet shows just its background and frame.
 */
#include "ui/windows/strip.h"

namespace {

std::vector<std::uint8_t>* CellsOf(HWND strip)
{
    return reinterpret_cast<std::vector<std::uint8_t>*>(GetWindowLongPtrA(strip, GWLP_USERDATA));
}

void Paint(HWND strip)
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(strip, &paint);
    RECT client;
    GetClientRect(strip, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    const HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, GetSysColor(COLOR_GRAYTEXT));
    RECT inside = client;
    InflateRect(&inside, -1, -1);
    const int width = inside.right - inside.left;
    if (const std::vector<std::uint8_t>* cells = CellsOf(strip); cells != nullptr) {
        const auto count = static_cast<int>(cells->size());
        for (int i = 0; i < count; ++i) {
            const std::uint8_t mark = (*cells)[static_cast<std::size_t>(i)];
            // Skipped rather than painted, so that an equal cell can't wipe out a mark sharing its
            // pixel in a narrow strip.
            if (mark == 0)
                continue;
            // Every cell at least one pixel wide, however narrow the strip.
            RECT cell = inside;
            // Multiplying before dividing makes neighbours share their edges: 4 cells over 10
            // pixels meet at 2, 5 and 7. With 20 cells over 10 pixels, cell 0 would run from 0 to
            // 0, and the minimum widens it to 1.
            cell.left = inside.left + width * i / count;
            cell.right = std::max<LONG>(cell.left + 1, inside.left + width * (i + 1) / count);
            FillRect(dc, &cell, mark == 1 ? GetSysColorBrush(COLOR_HIGHLIGHT) : hatch);
        }
    }
    // The hatch brush is made anew for each paint and must be deleted; the system colour brushes
    // belong to Windows and must not be.
    DeleteObject(hatch);
    FrameRect(dc, &client, GetSysColorBrush(COLOR_GRAYTEXT));
    if (GetFocus() == strip) {
        RECT focus = client;
        InflateRect(&focus, -2, -2);
        DrawFocusRect(dc, &focus);
    }
    EndPaint(strip, &paint);
}

LRESULT CALLBACK StripProc(HWND strip, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint(strip);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The focus rectangle is drawn only in Paint, so a change of focus needs a repaint.
        InvalidateRect(strip, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(strip);
        return 0;
    case WM_NCDESTROY:
        delete CellsOf(strip);
        // Cleared so that a later lookup can't find the freed cells.
        SetWindowLongPtrA(strip, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return DefWindowProcA(strip, message, wParam, lParam);
}

} // namespace

void RegisterStripClass()
{
    // The static's initialiser runs on the first call only, so every dialog may call this
    // beforehand.
    static const bool registered = [] {
        WNDCLASSA type = {};
        // Global: a dialog from a language library, not only from the
        // program itself, finds it.
        type.style = CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
        type.lpfnWndProc = StripProc;
        type.hInstance = GetModuleHandleA(nullptr);
        type.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
        type.lpszClassName = kStripClass;
        return RegisterClassA(&type) != 0;
    }();
    (void)registered;
}

void SetStripCells(HWND strip, const std::vector<std::uint8_t>& cells)
{
    auto* held = CellsOf(strip);
    if (held == nullptr) {
        held = new std::vector<std::uint8_t>;
        SetWindowLongPtrA(strip, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(held));
    }
    *held = cells;
    InvalidateRect(strip, nullptr, TRUE);
}
