#pragma once

#include "hostplatform.h"

#include <functional>
#include <string>
#include <vector>

// The window classes over the system's own windows: dialogs from the
// templates of the resource script, run by the system's dialog manager.

using CIcon = HICON;

// An icon of the executable's resources, at the system's large-icon size. A
// shared icon: never destroyed.
CIcon LoadResourceIcon(int id);

// An edit control of a dialog, once DDX_Control has bound it.
class CEdit
{
public:
    std::string GetWindowText() const;
    void SetWindowText(const std::string& text);
    void SetFocus();

    HWND m_hWnd = nullptr;
};

class CDialog
{
public:
    // Without a parent, the main window (when there is one) owns the dialog.
    explicit CDialog(int templateId, CDialog* parent = nullptr);
    virtual ~CDialog() = default;
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Creates the window from its template, runs OnInitDialog and the modal
    // loop; returns the code given to EndDialog, or -1 when the dialog can't
    // be created.
    int DoModal();
    void EndDialog(int result);
    HWND GetSafeHwnd() const { return m_hWnd; }

    std::string GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const std::string& text);
    void GotoDlgCtrl(int id);
    // A menu item's check mark: false when there is no such item.
    bool GetMenuItemChecked(int commandId, bool& checked) const;
    void CheckMenuItem(int commandId, bool checked);
    // Centres the window over its owner, or in the work area of its monitor
    // when it has none, and keeps it inside that area.
    void CenterWindow();
    void SetTopMost(bool topMost);
    // The big icon also stands for the minimized window.
    void SetIcon(CIcon icon, bool big);
    // The name a screen reader gives a control, its text on screen unchanged.
    void SetAccessibleName(int id, const std::string& name);
    // Files dropped onto the window: the base brings the window to the front.
    virtual void OnDropFiles(const std::vector<std::string>& paths);

    // While busy the window repaints but takes no input, under the wait cursor.
    void SetBusy(bool busy);

protected:
    virtual void DoDataExchange() {}
    void DDX_Control(int id, CEdit& edit);
    // Runs DoDataExchange; returns true to give the focus to the first tab stop.
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // Routes a command; returns false when nobody handled it.
    virtual bool OnCommand(int id);

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnPaint();
    // The command Enter gives: the focused push button's, else IDOK.
    int EnterTarget() const;
    void NameFieldsByTheirLabels();

    int m_templateId;
    CDialog* m_parent;
    HWND m_hWnd = nullptr;
    CIcon m_bigIcon = nullptr;
    bool m_busy = false;
};

// The open-file dialog: one existing file, every file shown.
class CFileDialog
{
public:
    explicit CFileDialog(CDialog* owner = nullptr) : m_owner(owner) {}

    // IDOK when a file was chosen, else IDCANCEL.
    int DoModal();
    // The chosen file's full path.
    std::string GetPathName() const { return m_path; }

private:
    CDialog* m_owner;
    std::string m_path;
};

// Runs `job` on the window's thread and returns once it has run; called on
// that thread, it runs at once. `window` is the main window while it runs.
void RunOnWindowThread(CDialog* window, const std::function<void()>& job);

// Runs `job` for the window. The jobs it gets (opening the help page) hand
// their work to the shell and return at once, so they run here.
void RunInBackground(CDialog* window, const std::function<void()>& job);

// Runs one comparison of the main window on a worker thread and returns its
// result code once it has ended, while the window keeps repainting and takes
// no input. The verdict or failure box is shown by the window's thread while
// the engine still holds both files. A comparison that takes longer than half
// a second shows a progress window, modal to `window`, whose Cancel stops it:
// then no box is shown and the result is kCompareCancelled.
int RunComparison(CDialog* window, const std::string& file1, const std::string& file2);
