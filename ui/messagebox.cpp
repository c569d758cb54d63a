#include "ui/messagebox.h"

#include "platform/messagebox.h"

#include <QApplication>
#include <QMessageBox>

int ShowMessageBox(const QString& text, const QString& caption, unsigned type)
{
    QMessageBox::Icon icon = QMessageBox::Warning;
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
        icon = QMessageBox::Critical;
        break;
    case MB_ICONINFORMATION:
        icon = QMessageBox::Information;
        break;
    default:
        break;
    }
    QMessageBox box(icon, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return IDOK;
}
