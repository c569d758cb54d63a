#pragma once

#include "ui/dialogtemplate.h"

#include <QDialog>
#include <map>
#include <set>
#include <string>

class QAction;
class QMenuBar;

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
    void SetDlgItemText(int id, const std::string& text);
    QMenuBar* GetMenu() const { return m_menuBar; }
    // The menu item with this command id, or null.
    QAction* GetMenuItem(int commandId) const;
    // A menu item's check mark: false when there is no such item.
    bool GetMenuItemChecked(int commandId, bool& checked) const;
    void CheckMenuItem(int commandId, bool checked);
    // Centres the window in the available area of its screen.
    void CenterWindow();
    // Dialog units to pixels, with the dialog font's average character size.
    QRect MapDialogRect(int x, int y, int cx, int cy) const;

protected:
    // Returns true to give the focus to the first tab stop.
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // Routes a command; returns false when nobody handled it.
    virtual bool OnCommand(int id);

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void reject() override;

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
