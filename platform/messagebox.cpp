/*
 * Turns the different ways of asking for a message box into one request and hands it to the
 * presenter in place. The presenter is a plain global pointer that is not owned here, so it must
 * outlive its time in place.
 */
#include "platform/messagebox.h"

#include "platform/process.h"

namespace {

// Whoever shows the boxes, as the entry (or a test) put it in place.
MessageBoxPresenter* g_presenter = nullptr;

int Show(const MessageBoxRequest& request)
{
    return g_presenter != nullptr ? g_presenter->Show(request) : 0;
}

} // namespace

MessageBoxPresenter* SetMessageBoxPresenter(MessageBoxPresenter* presenter)
{
    MessageBoxPresenter* const previous = g_presenter;
    g_presenter = presenter;
    // Handing back the old presenter lets a caller restore it afterwards.
    return previous;
}

int AfxMessageBox(const std::string& text, unsigned type, unsigned /*helpId*/)
{
    return AfxMessageBoxWithDetails(text, type, {});
}

int AfxMessageBoxWithDetails(const std::string& text, unsigned type, const std::string& details,
                             const std::string& command, bool detailsShown)
{
    if ((type & MB_ICONMASK) == 0)
        type |= MB_ICONWARNING;
    // Details can't start open when there are none, whatever the caller asked.
    return Show({text, ApplicationTitle(), type, HeadlessOutput::StandardError, true, details,
                 command, detailsShown && !details.empty()});
}

int SystemMessageBox(const std::string& text, const std::string& caption, unsigned type,
                     HeadlessOutput headless)
{
    return Show({text, caption, type, headless, false, {}, {}, false});
}
