#pragma once

#include "hostplatform.h"

#include <string>

// Where a box's text goes when there is no display to show it on.
enum class HeadlessOutput
{
    StandardError,
    StandardOutput
};

// One box to show: the text, its caption and the type's icon bits.
struct MessageBoxRequest
{
    std::string text;
    std::string caption;
    unsigned type = MB_OK;
    HeadlessOutput headless = HeadlessOutput::StandardError;
    // An owned box disables the window it belongs to while it is open.
    bool owned = true;
    // More text that the user can open in the box (empty: none). Left out
    // where there is no window to show it in.
    std::string details;
    // A command offered beside the details once they are open (its button's
    // text; empty: none). Choosing it closes the box, which answers
    // kBoxCommandChosen.
    std::string command;
    // The details open from the start, as when the box shows again.
    bool detailsShown = false;
};

// What a box answers when the user chose its command.
constexpr int kBoxCommandChosen = 0x4B43;

// Whoever shows message boxes: the program's own box, the standard error of
// a session without a display, or a test's recorder.
class MessageBoxPresenter
{
public:
    virtual ~MessageBoxPresenter() = default;
    // Returns when the user has closed the box.
    virtual int Show(const MessageBoxRequest& request) = 0;
};

// Puts the presenter of every box in place: set once by the program's entry
// (main, the GUI module's start, WinMain) before any box can be asked for; a
// test puts its recorder in place for its scope. Returns the one replaced,
// null for none. While there is none, a box is shown nowhere and answers 0.
MessageBoxPresenter* SetMessageBoxPresenter(MessageBoxPresenter* presenter);

// A modal box with one OK button and the application's title as caption; a
// type without an icon gets the exclamation icon.
int AfxMessageBox(const std::string& text, unsigned type = MB_OK, unsigned helpId = 0);

// The same box with details the user can open under its text, and a command
// beside them where `command` names one.
int AfxMessageBoxWithDetails(const std::string& text, unsigned type, const std::string& details,
                             const std::string& command = {}, bool detailsShown = false);

// A box with a caption of its own and no owner: no window is disabled while
// it is open. Without a display its text goes to standard error after the
// application's title, or, for text the user asked for, to standard output
// as it stands. 0 when it could be shown nowhere.
int SystemMessageBox(const std::string& text, const std::string& caption, unsigned type,
                     HeadlessOutput headless = HeadlessOutput::StandardError);
