/*
 * Gives a dialog's controls the names and descriptions that screen readers announce. The fields'
 * names come from the dialog itself: its direct children are sorted into labels and fields,
 * LabelOf picks a label for each field by their screen rectangles, and the label's text, freed of
 * mnemonic marks, goes to the system's accessibility service. COM must be initialized on the
 * calling thread.
 */
#include "ui/windows/accessiblenames.h"

#include "platform/windows/widetext.h"
#include "ui/fieldlabel.h"
#include "ui/windows/strip.h"

#include <vector>

#include <objbase.h>
#include <oleacc.h>

namespace {

std::string ClassName(HWND window)
{
    // Starts empty, so a failed call yields a name that matches no class.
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
        // "&File" gives "File" and "A && B" gives "A & B"; a lone & at the very end stays.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

} // namespace

namespace {

// Through the system's accessibility property service, which answers for the
// control from then on.
void SetAccessibleProperty(HWND control, const MSAAPROPID& property, const std::string& text)
{
    IAccPropServices* services = nullptr;
    // On failure the control silently keeps the name or description it had.
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&services))))
        return;
    services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property,
                             WideText(text).c_str());
    services->Release();
}

} // namespace

void SetAccessibleNameOf(HWND control, const std::string& name)
{
    SetAccessibleProperty(control, PROPID_ACC_NAME, name);
}

void SetAccessibleDescriptionOf(HWND control, const std::string& description)
{
    SetAccessibleProperty(control, PROPID_ACC_DESCRIPTION, description);
}

void NameFieldsByTheirLabels(HWND dialog)
{
    // texts and labels grow in step, so an index into one fits the other.
    std::vector<ControlBox> texts;
    std::vector<HWND> labels;
    std::vector<HWND> fields;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const std::string name = ClassName(child);
        if (lstrcmpiA(name.c_str(), "Static") == 0) {
            texts.push_back(BoxOf(child));
            labels.push_back(child);
        } else if (lstrcmpiA(name.c_str(), "Edit") == 0 ||
                   lstrcmpiA(name.c_str(), kStripClass) == 0) {
            fields.push_back(child);
        }
    }
    // A second pass, since a label may come after its field among the children.
    for (HWND field : fields) {
        const int label = LabelOf(texts, BoxOf(field));
        // A negative index means no label fits: the field is left alone.
        if (label >= 0)
            SetAccessibleNameOf(
                field, WithoutMnemonics(WindowText(labels[static_cast<std::size_t>(label)])));
    }
}
