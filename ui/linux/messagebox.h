#pragma once

#include "ui/messagebox.h"

#include <QDialog>
#include <QString>

#include <string>

class QLabel;
class QLayout;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

// The Qt window of a CMessageBox, laid out by Qt's layouts: the icon beside
// the text, the buttons under it, the details, when shown, under them. The
// text is as wide as it wants up to about 70 characters or two thirds of the
// screen and breaks its lines anywhere where they must; taller than the
// screen allows, it scrolls. OK is the default button whatever the
// platform's theme. The box is sized to what it holds, by the user neither.
class CMessageBox::Window : public QDialog
{
public:
    Window(CMessageBox& box, QWidget* owner);

    QString Text() const;
    QString Details() const;
    QPushButton* OkButton() const { return m_ok; }
    // Null when the box has no details, or no command.
    QPushButton* DetailsButton() const { return m_detailsButton; }
    QPushButton* CommandButton() const { return m_command; }

    // The details shown or hidden, as the box has them now.
    void ShowDetails();
    static void PutOnClipboard(const std::string& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The icon beside the text, which scrolls when it is taller than the
    // screen has room for.
    QLayout* BuildText();
    // The details, hidden, and the button that shows them.
    QPushButton* BuildDetails();
    void FitTheScreen();

    CMessageBox& m_box;
    QLabel* m_label = nullptr;
    QScrollArea* m_scroll = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_detailsButton = nullptr;
    QPlainTextEdit* m_details = nullptr;
    QPushButton* m_command = nullptr;
};

// The Qt window of a box, for the windows' own code and its tests.
inline CMessageBox::Window& QtWindow(const CMessageBox& box)
{
    return box.GetHostWindow();
}

// The text as a box shows it: the same characters, with a chance to break
// the line after each character of a run too long for a line.
QString BreakableText(const QString& text);
