#pragma once

// The window classes the window logic (the main window, the About box) is
// written against, declared once for both hosts. Each host defines what
// needs its toolkit behind CDialog::Window: ui/linux/ with Qt widgets (the GUI
// module on Linux), ui/windows/ with the system's windows. The command routing
// and the label lookup are written once, in ui/dialog.cpp.

#include "hostplatform.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDialog;

// An icon of the resource script, as the host draws it: a shared handle that
// is never destroyed.
class CIcon
{
public:
    CIcon() = default;
    explicit CIcon(const void* handle) : m_handle(handle) {}
    const void* Handle() const { return m_handle; }

private:
    const void* m_handle = nullptr;
};

// The icon `id` of the resources, with all the sizes it holds.
CIcon LoadResourceIcon(int id);

// An edit control of a dialog, once DDX_Control has bound it. Texts are the
// file system's 8-bit names.
class CEdit
{
public:
    std::string GetWindowText() const;
    void SetWindowText(const std::string& text);
    void SetFocus();

private:
    friend class CDialog;
    CDialog* m_dialog = nullptr;
    int m_id = 0;
};

// A dialog built from a template of the resource script, with the command
// routing of a classic dialog: every button click and menu choice arrives at
// OnCommand with its id; Enter sends IDOK (unless a push button has the
// focus, whose command it sends), Esc and the close box IDCANCEL, F1 ID_HELP.
class CDialog
{
public:
    // Without a parent, the main window (when there is one) owns the dialog.
    explicit CDialog(int templateId, CDialog* parent = nullptr);
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Builds the window from its template, runs OnInitDialog and the modal
    // loop; returns the code given to EndDialog, or -1 when the dialog can't
    // be created.
    int DoModal();
    void EndDialog(int result);

    std::string GetDlgItemText(int id) const;
    // A static text's & marks a mnemonic (unless it shows & as it is); a
    // line feed starts a new line.
    void SetDlgItemText(int id, const std::string& text);
    // Moves the focus to a control.
    void GotoDlgCtrl(int id);
    // A menu item's check mark: false when there is no such item.
    bool GetMenuItemChecked(int commandId, bool& checked) const;
    void CheckMenuItem(int commandId, bool checked);
    // Centres the window over its owner, or in the work area of its screen
    // when it has none, and keeps it inside that area.
    void CenterWindow();
    // Keeps the window above all others, or not.
    void SetTopMost(bool topMost);
    // The big icon also stands for the minimized window.
    void SetIcon(CIcon icon, bool big);
    // The name a screen reader gives a control, its text on screen unchanged.
    void SetAccessibleName(int id, const std::string& name);

    // The host's window behind the dialog: its toolkit's state.
    class Window;
    Window& GetHostWindow() const { return *m_window; }

protected:
    // Binds the controls to their members.
    virtual void DoDataExchange() {}
    void DDX_Control(int id, CEdit& edit);
    // Runs DoDataExchange; returns true to give the focus to the first tab stop.
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // Routes a command; returns false when nobody handled it.
    virtual bool OnCommand(int id);
    // Files dropped onto the window, in the order dropped: the base brings
    // the window to the front.
    virtual void OnDropFiles(const std::vector<std::string>& paths);

private:
    const int m_templateId;
    CDialog* const m_parent;
    const std::unique_ptr<Window> m_window;
};

// The open-file dialog: one existing file, every file shown, owned by the
// main window when no owner is given.
class CFileDialog
{
public:
    explicit CFileDialog(CDialog* owner = nullptr) : m_owner(owner) {}

    // IDOK when a file was chosen, else IDCANCEL.
    int DoModal();
    // The chosen file's full path, as the file system names it.
    std::string GetPathName() const { return m_path; }

    // What a test puts in place of the dialog: it answers with a path, or
    // with an empty string for Cancel; null restores the dialog.
    using Answer = std::string (*)();
    static void SetAnswerForTesting(Answer answer);

private:
    // The host's own dialog: IDOK with the path taken, or IDCANCEL.
    int RunHostDialog();

    CDialog* m_owner;
    std::string m_path;
};

// Starts `job` off the window's thread and returns at once: the window stays
// responsive whatever the job waits for. A box the job shows is shown by the
// window's thread, above the window.
void RunInBackground(CDialog* window, const std::function<void()>& job);

// Readies the host's windows for the main window's life (the common controls,
// the COM apartment the file dialog wants), and puts them away after it.
void InitWindowing();
void EndWindowing();

// The main window while it runs, else null: the owner of every box and
// dialog that names none.
CDialog* AfxGetMainWnd();
// What a test puts in the main window's place (null: none).
void SetMainWindowForTesting(CDialog* window);

// The standard help command: F1 in a dialog.
constexpr int ID_HELP = 0xE146;

// The static text that labels a field, for the keyboard's mnemonics and for
// screen readers: the nearest one standing just above the field from the
// same left edge, else the nearest one before it on its line. Rectangles in
// any one unit; the answer is an index into `texts`, or -1 for none.
struct ControlBox
{
    int x, y, cx, cy;
};
int LabelOf(const std::vector<ControlBox>& texts, const ControlBox& field);
