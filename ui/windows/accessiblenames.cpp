// What screen readers call the controls: each field by the text that labels
// it, and any control by a name the window gives it.

#include "ui/windows/dialog.h"

#include "platform/windows/widetext.h"
#include "ui/fieldlabel.h"

#include <objbase.h>
#include <oleacc.h>

namespace {

std::string ClassName(HWND window)
{
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

// A control's rectangle on the screen.
ControlBox BoxOf(HWND control)
{
    RECT r;
    GetWindowRect(control, &r);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// A label's text as a screen reader says it: & marks a mnemonic, && is one &.
std::string WithoutMnemonics(const std::string& text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

// Through the system's accessibility property service, which answers for the
// control from then on; its text on screen stays as it is.
void SetAccessibleNameOf(HWND control, const std::string& name)
{
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&services))))
        return;
    services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                             PROPID_ACC_NAME, WideText(name).c_str());
    services->Release();
}

} // namespace

void CDialog::Window::NameFieldsByTheirLabels()
{
    // Windows would name a field by the text before it in the tab order,
    // which here is another control.
    std::vector<ControlBox> texts;
    std::vector<HWND> labels;
    std::vector<HWND> fields;
    for (HWND child = GetWindow(m_hWnd, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const std::string name = ClassName(child);
        if (lstrcmpiA(name.c_str(), "Static") == 0) {
            texts.push_back(BoxOf(child));
            labels.push_back(child);
        } else if (lstrcmpiA(name.c_str(), "Edit") == 0) {
            fields.push_back(child);
        }
    }
    for (HWND field : fields) {
        const int label = LabelOf(texts, BoxOf(field));
        if (label >= 0)
            SetAccessibleNameOf(
                field, WithoutMnemonics(WindowText(labels[static_cast<std::size_t>(label)])));
    }
}

void CDialog::SetAccessibleName(int id, const std::string& name)
{
    if (const HWND control = GetDlgItem(m_window->m_hWnd, id))
        SetAccessibleNameOf(control, name);
}
