// What a box of the program's own says and how it answers, the same on both
// hosts. Each host's window (ui/linux/messagebox.cpp,
// ui/windows/messagebox.cpp) draws it, and tells it what the user does.

#include "ui/messagebox.h"

#include "platform/translation.h"

#include "ui/windowing.h"

CMessageBox::Icon CMessageBox::GetIcon() const
{
    switch (m_request.type & MB_ICONMASK) {
    case MB_ICONERROR:
        return Icon::Error;
    case MB_ICONINFORMATION:
        return Icon::Information;
    default:
        return Icon::Warning;
    }
}

const char* CMessageBox::OkText()
{
    return Tr("OK");
}

const char* CMessageBox::DetailsButtonText() const
{
    return m_detailsShown ? Tr("Hide Details") : Tr("Show Details...");
}

const char* CMessageBox::DetailsName()
{
    return Tr("Details");
}

void CMessageBox::OnDetailsButton()
{
    // The focus stays where it is, on the button when Enter pressed it:
    // Enter again takes the details back.
    m_detailsShown = !m_detailsShown;
    ShowDetailsInWindow();
}

void CMessageBox::OnCommandButton()
{
    CloseWindow(kBoxCommandChosen);
}

void CMessageBox::OnCopy()
{
    PutOnClipboard(m_request.text);
}

namespace {

class ProgramBoxesPresenter : public MessageBoxPresenter
{
public:
    int Show(const MessageBoxRequest& request) override
    {
        int result = 0;
        RunOnGuiThread([&] {
            CMessageBox box(request);
            result = box.DoModal();
        });
        return result;
    }
};

} // namespace

MessageBoxPresenter& ProgramBoxes()
{
    static ProgramBoxesPresenter presenter;
    return presenter;
}
