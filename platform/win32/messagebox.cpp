#include "platform/messagebox.h"

#include "platform/process.h"
#include "platform/win32/widetext.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace {

// A box with details under "Show Details...": the task dialog of the common
// controls 6, looked up at run time so that the program still starts where
// there is none. Returns 0 when it could not be shown.
int ShowWithDetails(HWND owner, const MessageBoxRequest& request)
{
    using TaskDialogIndirectProc = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);
    const HMODULE comctl = GetModuleHandleA("comctl32.dll");
    const auto taskDialogIndirect =
        comctl != nullptr ? reinterpret_cast<TaskDialogIndirectProc>(reinterpret_cast<void*>(
                                GetProcAddress(comctl, "TaskDialogIndirect")))
                          : nullptr;
    if (taskDialogIndirect == nullptr)
        return 0;
    const std::wstring text = WideText(request.text);
    const std::wstring caption = WideText(request.caption);
    const std::wstring details = WideText(request.details);
    TASKDIALOGCONFIG config = {};
    config.cbSize = sizeof config;
    config.hwndParent = owner;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION;
    config.dwCommonButtons = TDCBF_OK_BUTTON;
    config.pszWindowTitle = caption.c_str();
    switch (request.type & MB_ICONMASK) {
    case MB_ICONERROR:
        config.pszMainIcon = TD_ERROR_ICON;
        break;
    case MB_ICONINFORMATION:
        config.pszMainIcon = TD_INFORMATION_ICON;
        break;
    default:
        config.pszMainIcon = TD_WARNING_ICON;
        break;
    }
    config.pszContent = text.c_str();
    config.pszExpandedInformation = details.c_str();
    config.pszCollapsedControlText = L"Show Details...";
    config.pszExpandedControlText = L"Hide Details";
    int button = 0;
    return SUCCEEDED(taskDialogIndirect(&config, &button, nullptr, nullptr)) ? IDOK : 0;
}

// The system's box. An owned one belongs to the active window, which stays
// disabled while it is open; an ownerless one disables nothing.
class SystemPresenter : public MessageBoxPresenter
{
public:
    int Show(const MessageBoxRequest& request) override
    {
        const HWND owner = request.owned ? GetActiveWindow() : nullptr;
        if (!request.details.empty()) {
            if (const int result = ShowWithDetails(owner, request))
                return result;
        }
        return MessageBoxA(owner, request.text.c_str(), request.caption.c_str(), request.type);
    }
};

} // namespace

MessageBoxPresenter& HostMessageBoxPresenter()
{
    static SystemPresenter presenter;
    return presenter;
}
