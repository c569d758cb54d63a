#include "platform/messagebox.h"

#include "platform/process.h"

namespace {

// The system's box. An owned one belongs to the active window, which stays
// disabled while it is open; an ownerless one disables nothing.
class SystemPresenter : public MessageBoxPresenter
{
public:
    int Show(const MessageBoxRequest& request) override
    {
        const HWND owner = request.owned ? GetActiveWindow() : nullptr;
        return ::MessageBoxA(owner, request.text.c_str(), request.caption.c_str(), request.type);
    }
};

SystemPresenter g_systemPresenter;
MessageBoxPresenter* g_presenter = &g_systemPresenter;

} // namespace

void SetMessageBoxPresenter(MessageBoxPresenter* presenter)
{
    g_presenter = presenter != nullptr ? presenter : &g_systemPresenter;
}

int AfxMessageBox(const std::string& text, unsigned type, unsigned /*helpId*/)
{
    return AfxMessageBoxWithDetails(text, type, {});
}

int AfxMessageBoxWithDetails(const std::string& text, unsigned type, const std::string& details)
{
    if ((type & MB_ICONMASK) == 0)
        type |= MB_ICONWARNING;
    return g_presenter->Show(
        {text, ApplicationTitle(), type, HeadlessOutput::StandardError, true, details});
}

int MessageBoxA(void* owner, const std::string& text, const std::string& caption, unsigned type,
                HeadlessOutput headless)
{
    return g_presenter->Show({text, caption, type, headless, owner != nullptr, {}});
}
