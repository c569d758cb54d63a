/*
 * Shows a QMessageBox and holds the caller until it closes, through exec when it is owned and
 * through a local event loop when it is not.
 */
#include "ui/messagebox.h"

#include "platform/messagebox.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>

int ShowMessageBox(const QString& text, const QString& caption, unsigned type, bool owned)
{
    QMessageBox::Icon icon = QMessageBox::Warning;
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
        icon = QMessageBox::Critical;
        break;
    case MB_ICONINFORMATION:
        icon = QMessageBox::Information;
        break;
    // A type with neither of these icons keeps the warning set above.
    default:
        break;
    }
    QMessageBox box(icon, caption, text, QMessageBox::Ok,
                    owned ? QApplication::activeWindow() : nullptr);
    // By default Qt guesses the format, and a text that looks like HTML would lose its tags.
    box.setTextFormat(Qt::PlainText);
    if (owned) {
        box.exec();
    } else {
        // Waits for the box in a loop of its own, leaving the other windows usable.
        QEventLoop loop;
        QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
        box.setWindowModality(Qt::NonModal);
        box.show();
        loop.exec();
    }
    return IDOK;
}
