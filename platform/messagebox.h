#pragma once

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
enum : unsigned
{
    MB_OK = 0x00,
    MB_ICONERROR = 0x10,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_ICONMASK = 0xF0,
};

enum : int
{
    IDOK = 1,
    IDCANCEL = 2
};
#endif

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
};

// Whoever shows message boxes: the GUI module's Qt box, the standard error of
// a session without a display, or a test's recorder.
class MessageBoxPresenter
{
public:
    virtual ~MessageBoxPresenter() = default;
    // Returns when the user has closed the box.
    virtual int Show(const MessageBoxRequest& request) = 0;
};

// Replaces the presenter (a test's recorder, a window that shows the boxes
// of its worker); null restores the default one. Returns the one replaced.
MessageBoxPresenter* SetMessageBoxPresenter(MessageBoxPresenter* presenter);

// The host's own presenter: on Windows the system's box; elsewhere the GUI
// module's box, or standard error where there is no display.
MessageBoxPresenter& HostMessageBoxPresenter();

// A modal box with one OK button and the application's title as caption; a
// type without an icon gets the exclamation icon.
int AfxMessageBox(const std::string& text, unsigned type = MB_OK, unsigned helpId = 0);

// The same box with details the user can open under its text.
int AfxMessageBoxWithDetails(const std::string& text, unsigned type, const std::string& details);

// The same with a caption of its own; without an owner, no window is disabled
// while it is open. Without a display
// the text goes to standard error after the application's title, or, for text
// the user asked for, to standard output as it stands. On Windows there is
// always a display, and the system's MessageBoxA keeps its own signature
// beside this one.
int MessageBoxA(void* owner, const std::string& text, const std::string& caption, unsigned type,
                HeadlessOutput headless = HeadlessOutput::StandardError);
