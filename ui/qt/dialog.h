#pragma once

#include "ui/dialogtemplate.h"

#include <QDialog>
#include <QIcon>
#include <QLineEdit>
#include <map>
#include <set>
#include <string>
#include <vector>

class QAction;
class QMenuBar;

using CIcon = QIcon;

// An edit control of a dialog, once DDX_Control has bound it. Texts are the
// file system's 8-bit names.
class CEdit
{
public:
    std::string GetWindowText() const;
    void SetWindowText(const std::string& text);
    void SetFocus();

    QLineEdit* operator->() const { return m_edit; }
    operator QLineEdit*() const { return m_edit; }

    QLineEdit* m_edit = nullptr;
};

// A dialog built from a template of the resource script, with the command
// routing of a classic dialog: every button click and menu choice arrives at
// OnCommand with its id; Enter sends the OK command and Esc the cancel command.
class CDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CDialog(int templateId, QWidget* parent = nullptr);

    // Builds the controls, runs OnInitDialog and the modal loop; returns the
    // code given to EndDialog, or -1 when the dialog can't be created.
    int DoModal();
    // The same without the modal loop: the dialog is shown and stays open.
    bool Create();
    void EndDialog(int result);

    QWidget* GetDlgItem(int id) const;
    std::string GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const std::string& text);
    // Moves the focus to a control.
    void GotoDlgCtrl(int id);
    QMenuBar* GetMenu() const { return m_menuBar; }
    // The menu item with this command id, or null.
    QAction* GetMenuItem(int commandId) const;
    // A menu item's check mark: false when there is no such item.
    bool GetMenuItemChecked(int commandId, bool& checked) const;
    void CheckMenuItem(int commandId, bool checked);
    // Centres the window in the available area of its screen.
    void CenterWindow();
    // Keeps the window above all others, or not.
    void SetTopMost(bool topMost);
    // The window's icon: the same picture serves every size here.
    void SetIcon(const CIcon& icon, bool big);
    // The name a screen reader gives a control, its text on screen unchanged.
    void SetAccessibleName(int id, const std::string& name);
    // Files dropped onto the window, in the order dropped: the base brings
    // the window to the front.
    virtual void OnDropFiles(const std::vector<std::string>& paths);
    // Dialog units to pixels, with the dialog font's average character size.
    QRect MapDialogRect(int x, int y, int cx, int cy) const;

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

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void reject() override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool Build();
    // Builds the controls and runs OnInitDialog.
    bool Initialize();
    // Centres a window without an owner again whenever its frame's size
    // changes from `centred`, for `triesLeft` more looks.
    void CenterWhenFramed(int triesLeft, QSize centred);

    const DialogTemplate* m_template;
    bool m_built = false;
    QMenuBar* m_menuBar = nullptr;
    std::map<int, QWidget*> m_items;
    std::set<int> m_noPrefix; // static texts that show & as it is
    QWidget* m_firstTabStop = nullptr;
    std::map<int, QAction*> m_menuItems;
    int m_baseX = 0;
    int m_baseY = 0;
    bool m_shown = false;
    bool m_focusShown = false;
};

// The local files among dropped URLs, as paths.
QStringList LocalFilePaths(const QList<QUrl>& urls);

// What the window logic uses besides the dialog.
#include "ui/qt/backgroundjob.h"
#include "ui/qt/comparerun.h"
#include "ui/qt/filedialog.h"
#include "ui/qt/icons.h"
