#pragma once

#include "platform/messagebox.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLayout;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

// A box of the application's own: the icon of its type, its text, one OK
// button, and details the user can open under "Show Details...". The text
// wraps wherever a line must break (a long path has no blanks), the box
// never outgrows its screen (a text taller than that scrolls), OK is the
// default button whatever the platform's theme, Enter presses the button that
// has the focus (OK, or the one that shows and hides the details), Ctrl+C
// copies the text, and the box stays above the main window.
class CMessageBox : public QDialog
{
    Q_OBJECT

public:
    CMessageBox(const QString& text, const QString& caption, unsigned type, const QString& details,
                QWidget* owner);

    QString Text() const { return m_text; }
    QString Details() const;
    QPushButton* OkButton() const { return m_ok; }
    // Null when the box has no details.
    QPushButton* DetailsButton() const { return m_detailsButton; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The icon beside the text, which scrolls when it is taller than the
    // screen has room for.
    QLayout* BuildText(unsigned type);
    // The details, hidden, and the button that shows them.
    QPushButton* BuildDetails(const QString& details);
    void ToggleDetails();
    void FitTheScreen();

    QString m_text;
    QLabel* m_label = nullptr;
    QScrollArea* m_scroll = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_detailsButton = nullptr;
    QPlainTextEdit* m_details = nullptr;
};

// Shows a box and returns IDOK when it is closed. An owned box belongs to the
// active window (else the main window) and disables it meanwhile; an
// ownerless one disables nothing, yet it too stays above the main window.
// `details`, when not empty, are there under "Show Details...". Callable
// from any thread: the box is shown by the windows' thread, and the call
// returns when it is closed.
int ShowMessageBox(const QString& text, const QString& caption, unsigned type, bool owned,
                   const QString& details = {});

// Every box as the program's own, CMessageBox, shown by the windows' thread:
// the presenter the module's start puts in place.
MessageBoxPresenter& ProgramBoxes();

// The text as a box shows it: the same characters, with a chance to break
// the line after each character of a run too long for a line.
QString BreakableText(const QString& text);
