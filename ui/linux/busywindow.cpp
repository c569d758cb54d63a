/*
 * Keeps a window busy by overriding its cursors and focus policies and filtering the events of the
 * whole application. The constructor saves each old value before replacing it and installs the
 * filter last. Lower puts back only the cursors, so input stays blocked; Release also removes the
 * filter and restores the focus policies. Both empty their lists, so the destructor can call
 * Release again after an explicit call.
 */
#include "ui/linux/busywindow.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

CBusyWindow::CBusyWindow(QWidget* window, std::function<void()> cancel)
    : m_window(window), m_cancel(std::move(cancel))
{
    // The window and every control that shows a cursor of its own (a field's
    // text cursor) show the wait cursor instead.
    std::vector<QWidget*> widgets{window};
    // The search is recursive and also finds dialogs owned by the window, with their controls; the
    // window() test leaves those alone. Children without a cursor of their own inherit the wait
    // cursor.
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->window() == window && child->testAttribute(Qt::WA_SetCursor))
            widgets.push_back(child);
    }
    for (QWidget* widget : widgets) {
        m_saved.push_back({widget, widget->testAttribute(Qt::WA_SetCursor), widget->cursor()});
        widget->setCursor(Qt::WaitCursor);
    }
    // No control takes the focus meanwhile, by a click or otherwise: the keys
    // stay with whoever can stop the work.
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->window() == window && child->focusPolicy() != Qt::NoFocus) {
            m_focusPolicies.push_back({child, child->focusPolicy()});
            child->setFocusPolicy(Qt::NoFocus);
        }
    }
    qApp->installEventFilter(this);
}

CBusyWindow::~CBusyWindow()
{
    Release();
}

void CBusyWindow::Release()
{
    qApp->removeEventFilter(this);
    Lower();
    for (const auto& [widget, policy] : m_focusPolicies) {
        // A widget deleted during the work has left a null QPointer.
        if (!widget.isNull())
            widget->setFocusPolicy(policy);
    }
    m_focusPolicies.clear();
}

void CBusyWindow::Lower()
{
    for (const SavedCursor& saved : m_saved) {
        if (saved.widget.isNull())
            continue;
        // A widget that had no cursor of its own must go back to inheriting one; setting the saved
        // cursor would pin it.
        if (saved.own)
            saved.widget->setCursor(saved.cursor);
        else
            saved.widget->unsetCursor();
    }
    m_saved.clear();
}

bool CBusyWindow::InWindow(QObject* object) const
{
    // Qt sends a shortcut's event to the QShortcut object, which is no widget, so its parent tells
    // which window it belongs to.
    if (auto* shortcut = qobject_cast<QShortcut*>(object))
        object = shortcut->parent();
    auto* widget = qobject_cast<QWidget*>(object);
    return widget != nullptr && widget->window() == m_window;
}

bool CBusyWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // Without a `cancel`, Esc is swallowed like the other keys.
        if (m_cancel && InWindow(watched) &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            m_cancel();
            return true;
        }
        return InWindow(watched);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return InWindow(watched);
    case QEvent::Close:
        // The close box waits for the work to end.
        if (watched == m_window) {
            // Swallowing the event isn't enough: a close event starts out accepted, and Qt would
            // still close the window.
            event->ignore();
            return true;
        }
        return false;
    default:
        return false;
    }
}
