/*
 * Fills in a request for each message box, with its caption, icon and ownership, and passes it to
 * the presenter set here or, when none is set, to the host's own.
 */
#include "platform/messagebox.h"

#include "platform/process.h"

namespace {

// A test's presenter, or null for the host's own.
MessageBoxPresenter* g_presenter = nullptr;

MessageBoxPresenter& Presenter()
{
    return g_presenter != nullptr ? *g_presenter : HostMessageBoxPresenter();
}

} // namespace

MessageBoxPresenter* SetMessageBoxPresenter(MessageBoxPresenter* presenter)
{
    // Read before the change. With none set this is the host's presenter, not null, and can be
    // passed back later to restore it.
    MessageBoxPresenter* const previous = &Presenter();
    g_presenter = presenter;
    return previous;
}

int AfxMessageBox(const std::string& text, unsigned type, unsigned /*helpId*/)
{
    return AfxMessageBoxWithDetails(text, type, {});
}

int AfxMessageBoxWithDetails(const std::string& text, unsigned type, const std::string& details)
{
    // MB_OK alone (0x00) becomes 0x30, while MB_ICONERROR (0x10) stays as it is.
    if ((type & MB_ICONMASK) == 0)
        type |= MB_ICONWARNING;
    return Presenter().Show(
        {text, ApplicationTitle(), type, HeadlessOutput::StandardError, true, details});
}

int SystemMessageBox(const std::string& text, const std::string& caption, unsigned type,
                     HeadlessOutput headless)
{
    return Presenter().Show({text, caption, type, headless, false, {}});
}
