/*
 * Drives and inspects windows of another process through messages and window queries. Keys,
 * clicks, commands and drops are posted, so those functions return before the window has acted,
 * and a caller that needs the effect has to wait for it, for instance with WaitUntil. Setting a
 * text and measuring a field send their messages instead and go on with the answer. The measuring
 * functions work in client coordinates, whose top left corner is 0, 0.
 */
#include "tests/support/windows/windowdriver.h"

#include <shlobj.h>

bool WaitUntil(const std::function<bool()>& done)
{
    const DWORD start = GetTickCount();
    // The condition is asked before the clock, so one that already holds succeeds without a sleep.
    // The unsigned difference stays right when the tick count wraps round to 0.
    while (!done()) {
        if (GetTickCount() - start >= kPatience)
            return false;
        Sleep(20);
    }
    return true;
}

GUITHREADINFO ThreadOf(HWND window)
{
    GUITHREADINFO thread = {};
    // The call fails unless cbSize is set. After a failure the zeroed handles read as a thread
    // with no focus and no active window, which the callers handle.
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
    return thread;
}

bool HasFocusIn(HWND window)
{
    const HWND focus = ThreadOf(window).hwndFocus;
    return focus != nullptr && (focus == window || IsChild(window, focus));
}

void PressKey(HWND window, WPARAM key)
{
    const GUITHREADINFO thread = ThreadOf(window);
    const HWND target = thread.hwndFocus != nullptr    ? thread.hwndFocus
                        : thread.hwndActive != nullptr ? thread.hwndActive
                                                       : window;
    // With no focus in the thread, the system delivers keys to the active window as WM_SYSKEYDOWN.
    const UINT down = thread.hwndFocus != nullptr ? WM_KEYDOWN : WM_SYSKEYDOWN;
    PostMessageA(target, down, key, 1);
    // Each key-up message is numbered one above its key-down. The top two bits of the last
    // argument say that the key was down and is being released; the low 1 is the repeat count.
    PostMessageA(target, down + 1, key, 0xC0000001);
}

void Click(HWND window, int id)
{
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

void Choose(HWND window, int command)
{
    // A zero high word and no control handle mark the command as a menu's.
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

void SetField(HWND window, int id, const std::string& text)
{
    const std::wstring wide = Utf16(text);
    DWORD_PTR result = 0;
    // Sent, not posted: the system carries the string of WM_SETTEXT over to the other process, and
    // `wide` has to live until the field has taken it.
    SendMessageTimeoutW(GetDlgItem(window, id), WM_SETTEXT, 0,
                        reinterpret_cast<LPARAM>(wide.c_str()), SMTO_ABORTIFHUNG, 5000, &result);
}

void DropFiles(HWND window, const std::vector<std::string>& names)
{
    // A drop handle is fixed global memory holding a DROPFILES and the names,
    // each ended by a zero and the list by one more.
    std::wstring list;
    for (const std::string& name : names)
        list += Utf16(name) + L'\0';
    // The names "a" and "b" make five wide characters, a 0 b 0 0, which is 10 bytes after the
    // header.
    list += L'\0';
    DROPFILES header = {};
    // An offset from the start of the block, not a pointer: the names follow the header directly.
    header.pFiles = sizeof header;
    header.fWide = TRUE;
    std::string block(reinterpret_cast<const char*>(&header), sizeof header);
    block.append(reinterpret_cast<const char*>(list.data()), list.size() * sizeof(wchar_t));

    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
    if (process == nullptr)
        return;
    void* memory =
        VirtualAllocEx(process, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (memory != nullptr &&
        WriteProcessMemory(process, memory, block.data(), block.size(), nullptr))
        PostMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
    // Closing the handle leaves the allocated block in the other process, where the posted message
    // still needs it after this function returns.
    CloseHandle(process);
}

std::string ClassOf(HWND window)
{
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::vector<HWND> WindowsOfItsProcess(HWND window)
{
    // EnumWindows takes a plain function pointer, so the callback can't capture anything and gets
    // its state through the LPARAM.
    struct Search
    {
        DWORD process;
        std::vector<HWND> found;
    } search = {0, {}};
    GetWindowThreadProcessId(window, &search.process);
    EnumWindows(
        [](HWND w, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD process = 0;
            GetWindowThreadProcessId(w, &process);
            if (process == s->process && IsWindowVisible(w))
                s->found.push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool IsAbove(HWND upper, HWND lower)
{
    // GW_HWNDPREV steps to the next window higher up. The walk starts one above `lower`, so a
    // window is not above itself.
    for (HWND w = GetWindow(lower, GW_HWNDPREV); w != nullptr; w = GetWindow(w, GW_HWNDPREV)) {
        if (w == upper)
            return true;
    }
    return false;
}

std::string BoxText(HWND box)
{
    const HWND field = GetDlgItem(box, 1011); // IDC_BOX_TEXT
    if (field == nullptr || ClassOf(field) != "Edit")
        return {};
    std::string text = TextOf(field);
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a carriage return right before a line feed is dropped: "a\r\nb" becomes "a\nb",
        // while a lone one stays and shows up in a comparison.
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            plain += text[i];
    }
    return plain;
}

bool FitsItsScreen(HWND window)
{
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT r;
    GetWindowRect(window, &r);
    const RECT& area = monitor.rcWork;
    // The right and bottom edges lie just outside a rectangle, so equal edges still fit.
    return r.left >= area.left && r.top >= area.top && r.right <= area.right &&
           r.bottom <= area.bottom;
}

namespace {

// Where a field shows a character: its top left corner in the field.
POINT PlaceOf(HWND field, LRESULT index)
{
    // The answer packs x and y into two 16-bit words. The casts to short keep the sign of a place
    // scrolled out of view: 65535 is -1, just above the field.
    const LRESULT at = SendMessageA(field, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0);
    return {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
}

} // namespace

bool ShowsItsWholeText(HWND field)
{
    RECT client;
    GetClientRect(field, &client);
    const LRESULT lines = SendMessageA(field, EM_GETLINECOUNT, 0, 0);
    const LRESULT length = SendMessageA(field, WM_GETTEXTLENGTH, 0, 0);
    if (length == 0)
        return true;
    for (LRESULT line = 0; line < lines; ++line) {
        // Each line's last character starts inside the field.
        const LRESULT start = SendMessageA(field, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
        // EM_LINELENGTH wants the index of a character in the line, not the line's number.
        const LRESULT count = SendMessageA(field, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
        if (count > 0 && PlaceOf(field, start + count - 1).x >= client.right)
            return false;
    }
    // The last character in view, once scrolled to (a field that does not
    // scroll stays as it is).
    SendMessageA(field, EM_LINESCROLL, 0, lines);
    const POINT last = PlaceOf(field, length - 1);
    const bool shown = last.y >= 0 && last.y < client.bottom;
    // Going up by the full line count ends at the first line, wherever the field stood before.
    SendMessageA(field, EM_LINESCROLL, 0, -lines);
    return shown;
}

bool ShowsItsWholeTextAtOnce(HWND field)
{
    RECT client;
    GetClientRect(field, &client);
    const LRESULT length = SendMessageA(field, WM_GETTEXTLENGTH, 0, 0);
    const LRESULT lines = SendMessageA(field, EM_GETLINECOUNT, 0, 0);
    if (length == 0)
        return true;
    if (SendMessageA(field, EM_GETFIRSTVISIBLELINE, 0, 0) != 0)
        return false;
    // The last line's foot, a line below the top of its last character.
    const int top = PlaceOf(field, 0).y;
    // The line height is the distance between the tops of the first two lines. With tops at 1 and
    // 14 it is 13; the last of five lines then starts at 53 and needs a client height of at least
    // 66. A single line has nothing to measure by and counts as 0.
    const int step =
        lines > 1 ? PlaceOf(field, SendMessageA(field, EM_LINEINDEX, 1, 0)).y - top : 0;
    const POINT last = PlaceOf(field, length - 1);
    // `last` was taken before this call, which scrolls the field.
    return ShowsItsWholeText(field) && last.y >= top && last.y + step <= client.bottom;
}

bool TextFits(HWND control, const std::string& text, int dpi)
{
    const HDC dc = GetDC(nullptr);
    // A point is 1/72 inch, so 8 points are 11 pixels at 96 dpi and 16 at 144. The minus sign asks
    // for that character height, without the internal leading.
    const HFONT font = CreateFontA(-MulDiv(8, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                   DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                   DEFAULT_QUALITY, DEFAULT_PITCH, "MS Shell Dlg");
    const HGDIOBJ old = SelectObject(dc, font);
    const std::wstring wide = Utf16(text);
    SIZE size = {};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    // A font must not be deleted while it is selected into a device context.
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    RECT client;
    GetClientRect(control, &client);
    // A button draws its text inside a frame of a few pixels each side.
    const bool button = ClassOf(control) == "Button";
    // Both sides together: 6 pixels at 96 dpi, 9 at 144.
    const int edges = button ? MulDiv(6, dpi, 96) : 0;
    return size.cx + edges <= client.right && size.cy + edges <= client.bottom;
}
