#pragma once

#include "platform/messagebox.h"

#include <memory>
#include <string>

// A box of the program's own, written once for both hosts: what it says and
// how it answers the user. Each host lays it out and runs it behind
// CMessageBox::Window: ui/linux/ with Qt's widgets, ui/windows/ from the
// resource script's IDD_MESSAGEBOX.
//
// It shows the icon of its type, its text and OK, which is the default button
// and has the focus when the box opens. Its text wraps wherever a line must
// break (a long path has no blanks) and never runs off the screen: a text
// taller than the screen has room for scrolls. Details, when it has any, stay
// hidden under a button that shows them and hides them again; the focus stays
// on that button, so that Enter, which presses the button that has the
// focus, takes them back. Enter on OK, Esc and the close box close the box;
// Ctrl+C copies its text. An owned box belongs to the program's active window,
// else to the main window, and disables it while it is open; an ownerless one
// belongs to the main window and disables nothing. Either stays above the
// window it belongs to, and on top of all others when that window is.
class CMessageBox
{
public:
    enum class Icon
    {
        Error,
        Warning,
        Information
    };

    explicit CMessageBox(MessageBoxRequest request);
    ~CMessageBox();
    CMessageBox(const CMessageBox&) = delete;
    CMessageBox& operator=(const CMessageBox&) = delete;

    // Shows the box and returns IDOK once the user has closed it,
    // kBoxCommandChosen once they chose its command, or 0 when it could be
    // shown nowhere.
    int DoModal();

    // What it says: the request's caption, text and details.
    const MessageBoxRequest& Request() const { return m_request; }
    // The icon of its type; a type without one has the exclamation mark.
    Icon GetIcon() const;
    bool HasDetails() const { return !m_request.details.empty(); }
    // The command beside the details, shown with them: none without details.
    bool HasCommand() const { return HasDetails() && !m_request.command.empty(); }
    bool DetailsShown() const { return m_detailsShown; }
    static const char* OkText();
    // "Show Details..." while they are hidden, "Hide Details" while shown.
    const char* DetailsButtonText() const;
    // What a screen reader calls the details.
    static const char* DetailsName();

    // What the user does, as the host's window tells it: the details'
    // button pressed, the command's, and Ctrl+C.
    void OnDetailsButton();
    void OnCommandButton();
    void OnCopy();

    // The host's window behind the box.
    class Window;
    Window& GetHostWindow() const { return *m_window; }

private:
    // What the box has its host's window do: show or hide the details as
    // they now stand (the command with them), close with an answer, and put
    // a text on the clipboard.
    void ShowDetailsInWindow();
    void CloseWindow(int answer);
    void PutOnClipboard(const std::string& text) const;

    const MessageBoxRequest m_request;
    bool m_detailsShown;
    const std::unique_ptr<Window> m_window;
};

// Every box as the program's own, shown by the windows' thread: the presenter
// that the GUI module's start and WinMain put in place.
MessageBoxPresenter& ProgramBoxes();
