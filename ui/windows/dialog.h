#pragma once

#include "ui/dialog.h"

#include <shellapi.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

// The system's window behind a CDialog: a dialog from the template of the
// resource script, run by the system's dialog manager. It hands the dialog
// its commands, its drops and its keys.
class CDialog::Window
{
public:
    Window(CDialog& dialog, int templateId, CDialog* parent);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int RunModal();
    HWND GetSafeHwnd() const { return m_hWnd; }
    // While busy the window repaints but takes neither input nor the focus,
    // under the wait cursor.
    void SetBusy(bool busy);
    // Whether `window` is this window or one of its controls.
    bool Holds(HWND window) const;
    // Runs `job` on the window's thread and returns once it has run; called
    // on that thread, it runs at once.
    void RunOnWindowThread(const std::function<void()>& job);

private:
    friend class CDialog;
    // A job for the window's thread, sent by another thread.
    static constexpr UINT kRunJobMessage = WM_APP + 1;

    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The dialog's controls initialised, the fields named, drops taken and
    // the window placed; TRUE when the first tab stop is to take the focus.
    INT_PTR OnInitDialog();
    // Hands the dialog the names of the files dropped on the window.
    void OnDrop(HDROP drop);
    void OnPaint();
    // The command Enter gives: the focused push button's, else IDOK.
    int EnterTarget() const;

    CDialog& m_dialog;
    const int m_templateId;
    CDialog* const m_parent;
    HWND m_hWnd = nullptr;
    HICON m_bigIcon = nullptr;
    // The fixed-pitch font a field was given, the dialog's to let go.
    struct FontRelease
    {
        void operator()(HFONT font) const { DeleteObject(font); }
    };
    std::unique_ptr<std::remove_pointer_t<HFONT>, FontRelease> m_fixedFont;
    bool m_busy = false;
    // The control that had the focus when the window became busy.
    HWND m_focusBefore = nullptr;
};

// The system's window of a dialog, for the windows' own code and its tests.
inline CDialog::Window& Win32Window(const CDialog& dialog)
{
    return dialog.GetHostWindow();
}
