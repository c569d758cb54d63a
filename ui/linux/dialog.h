#pragma once

#include "ui/dialog.h"
#include "ui/dialogtemplate.h"
#include "ui/fieldlabel.h"

#include <QDialog>
#include <QIcon>

#include <map>
#include <set>

class QAction;
class QLabel;
class QMenuBar;

// The Qt window behind a CDialog: a QDialog built from the template of the
// resource script, its controls placed in dialog units, its menu bar from
// the menu the template names. It hands the dialog its commands, its drops
// and the keys of a classic dialog.
class CDialog::Window : public QDialog
{
public:
    Window(CDialog& dialog, int templateId, QWidget* owner);
    ~Window() override;

    // Builds the controls and runs OnInitDialog; false when there is no
    // template.
    bool Initialize();
    // Builds the dialog and shows it without a modal loop: it stays open.
    bool Create();
    int RunModal();

    QWidget* GetDlgItem(int id) const;
    // The menu item with this command id, or null.
    QAction* GetMenuItem(int commandId) const;
    QMenuBar* GetMenu() const { return m_menuBar; }
    bool ShowsAmpersands(int id) const { return m_noPrefix.count(id) != 0; }
    // Dialog units to pixels, with the dialog font's average character size.
    QRect MapDialogRect(int x, int y, int cx, int cy) const;
    void CenterOnScreen();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void reject() override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The static texts and the fields of the template as they are built,
    // so that each field gets the text that labels it.
    struct Labels
    {
        std::vector<ControlBox> boxes;
        std::vector<QLabel*> texts;
        std::vector<std::pair<ControlBox, QWidget*>> fields;
    };

    bool Build();
    // The window's frame, font units and menu bar; returns the area the
    // controls stand in.
    QWidget* BuildFrame();
    void BuildMenu(int menuId, QLayout* layout);
    QWidget* NewControl(const ControlTemplate& control, QWidget* client, Labels& labels);
    void Place(QWidget* widget, const ControlTemplate& control) const;
    // Puts a control into the tab order after `previousTabStop`, or keeps the
    // focus off it.
    void TakeTabStop(QWidget* widget, const ControlTemplate& control, QWidget*& previousTabStop);
    // Centres a window without an owner again whenever its frame's size
    // changes from `centred`, for `triesLeft` more looks.
    void CenterWhenFramed(int triesLeft, QSize centred);

    CDialog& m_dialog;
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

// The Qt window of a dialog, for the windows' own code and its tests.
inline CDialog::Window& QtWindow(const CDialog& dialog)
{
    return dialog.GetHostWindow();
}

// The local files among dropped URLs, as the file system's paths.
std::vector<std::string> LocalFilePaths(const QList<QUrl>& urls);

// Sets a static text: a & marks the next character as its mnemonic, unless
// the text shows & as it is (`noPrefix`).
void SetStaticText(QLabel* label, const QString& text, bool noPrefix);
