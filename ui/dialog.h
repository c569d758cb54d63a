#pragma once

// The window classes the window logic (the main window, the About box) is
// written against, declared once for both hosts. Each host defines what
// needs its toolkit behind CDialog::Window: ui/linux/ with Qt widgets (the GUI
// module on Linux), ui/windows/ with the system's windows. The command routing
// is written once, in ui/dialog.cpp.

#include "hostplatform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CEdit;
class CIcon;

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
    // A strip's picture (a control of class KorvelloStrip): one mark for
    // each cell from left to right (0 none, 1 bytes differ there, 2 only the
    // longer file's bytes), and what it shows in words, for a screen reader.
    void SetStrip(int id, const std::vector<std::uint8_t>& cells, const std::string& description);
    // A field's text in a font whose characters are all as wide: columns
    // line up.
    void SetFixedPitchFont(int id);
    void PutOnClipboard(const std::string& text);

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

// The standard help command: F1 in a dialog.
constexpr int ID_HELP = 0xE146;
