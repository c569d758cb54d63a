/*
 * Copies the text into a movable global block and offers it to the clipboard, which owns the block
 * once it accepts it.
 */
#include "ui/windows/clipboard.h"

#include "platform/windows/widetext.h"

#include <algorithm>

void PutTextOnClipboard(HWND owner, const std::string& text)
{
    const std::wstring field = FieldText(text);
    // One more for the terminating null: three characters take 8 bytes.
    const std::size_t bytes = (field.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr)
        return;
    std::copy_n(field.c_str(), field.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    if (OpenClipboard(owner)) {
        EmptyClipboard();
        if (SetClipboardData(CF_UNICODETEXT, memory) != nullptr) {
            CloseClipboard();
            return;
        }
        CloseClipboard();
    }
    // Still ours when the clipboard didn't open or refused it.
    GlobalFree(memory);
}
