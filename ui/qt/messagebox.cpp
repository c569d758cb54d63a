/*
 * Shows message boxes for callers on any thread. QtPresenter converts a request's UTF-8 texts and
 * hands it to ShowMessageBox, which runs Show on the GUI thread and passes its result back. Show
 * first asks the gate, then runs the box either modally over an owner or without one in a local
 * event loop. Both ways block the caller until the box is closed.
 */
#include "ui/qt/messagebox.h"

#include "app/compareapp.h"
#include "platform/messagebox.h"
#include "ui/qt/dialog.h"
#include "ui/qt/guithread.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>

namespace {

std::function<bool()> g_gate;

QMessageBox::Icon IconOf(unsigned type)
{
    // Only the icon bits count; a type with no icon, or another one, falls to the warning.
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::Warning;
    }
}

// The window an owned box belongs to: the active one, else the main window.
QWidget* Owner()
{
    // A hidden window can't serve as owner: with neither window visible the result is null and the
    // box has no parent.
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active->isVisible())
        return active;
    const auto* dialog = static_cast<const CDialog*>(theApp.m_pMainWnd);
    QWidget* main = dialog != nullptr ? &QtWindow(*dialog) : nullptr;
    return main != nullptr && main->isVisible() ? main : nullptr;
}

int Show(const QString& text, const QString& caption, unsigned type, bool owned,
         const QString& details)
{
    if (g_gate && !g_gate())
        return IDOK;
    QMessageBox box(IconOf(type), caption, text, QMessageBox::Ok, owned ? Owner() : nullptr);
    // Otherwise Qt would guess the format, and text that looks like HTML would be rendered as
    // markup.
    box.setTextFormat(Qt::PlainText);
    if (!details.isEmpty())
        box.setDetailedText(details);
    if (owned) {
        box.exec();
    } else {
        // Waits for the box in a loop of its own, leaving the other windows
        // usable; it opens above them.
        QEventLoop loop;
        // `finished` comes however the box is closed, by OK, Esc or its close button, so the loop
        // ends in each case.
        QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
        box.setWindowModality(Qt::NonModal);
        box.show();
        box.raise();
        box.activateWindow();
        loop.exec();
    }
    return IDOK;
}

} // namespace

int ShowMessageBox(const QString& text, const QString& caption, unsigned type, bool owned,
                   const QString& details)
{
    int result = IDOK;
    // The lambda writes to this frame's locals by reference, so RunOnGuiThread must not return
    // before it has run.
    RunOnGuiThread([&] { result = Show(text, caption, type, owned, details); });
    return result;
}

namespace {

// The module's boxes are Qt's.
class QtPresenter : public MessageBoxPresenter
{
public:
    int Show(const MessageBoxRequest& request) override
    {
        return ShowMessageBox(QString::fromUtf8(request.text), QString::fromUtf8(request.caption),
                              request.type, request.owned, QString::fromUtf8(request.details));
    }
};

} // namespace

MessageBoxPresenter& HostMessageBoxPresenter()
{
    static QtPresenter presenter;
    return presenter;
}

std::function<bool()> SetBoxGate(std::function<bool()> gate)
{
    // After the swap the parameter holds the former gate, which is what the caller gets back.
    std::swap(g_gate, gate);
    return gate;
}
