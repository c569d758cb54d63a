#include "platform/messagebox.h"

#include "platform/windows/widetext.h"

#include <windows.h>

#include <string>

namespace {

// The system's box, for programs that bring no box of their own (the
// program's own is ui/windows/messagebox.cpp). An owned one belongs to the
// active window, which stays disabled while it is open; an ownerless one
// disables nothing. Details follow the text.
class SystemPresenter : public MessageBoxPresenter
{
public:
    int Show(const MessageBoxRequest& request) override
    {
        const HWND owner = request.owned ? GetActiveWindow() : nullptr;
        const std::string text =
            request.details.empty() ? request.text : request.text + "\n\n" + request.details;
        return MessageBoxW(owner, WideText(text).c_str(), WideText(request.caption).c_str(),
                           request.type);
    }
};

} // namespace

MessageBoxPresenter& HostMessageBoxPresenter()
{
    static SystemPresenter presenter;
    return presenter;
}
