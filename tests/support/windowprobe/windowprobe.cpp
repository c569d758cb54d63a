// A Qt plugin that a test puts into the real korvello process (through
// QT_PLUGIN_PATH and QT_QPA_GENERIC_PLUGINS) to see what its windows show: it
// writes the platform that Qt started on and the main window's fields to
// standard output, chooses a menu item (Help > About, or the one named after
// the plugin's name and a colon: "korvello_window_probe:Select File 1..."),
// writes the texts of the window that opens, closes it, and once it is gone
// ends the program with File > Exit. A box shown without the main window (/cmd /err) is
// written and closed as well.

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QWidget>

#include <cstdio>

namespace {

void Say(const char* what, const QString& text)
{
    std::printf("%s: %s\n", what, text.toUtf8().constData());
    std::fflush(stdout);
}

// The menu item of `window` whose text, without its mnemonic mark, is `text`.
QAction* MenuItem(QWidget* window, const QString& text)
{
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        for (QAction* action : menu->actions()) {
            if (QString(action->text()).remove(QLatin1Char('&')) == text)
                return action;
        }
    }
    return nullptr;
}

void TriggerLater(QAction* action)
{
    if (action != nullptr)
        QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
}

class WindowProbe : public QObject
{
public:
    explicit WindowProbe(const QString& menuItem) : m_menuItem(menuItem)
    {
        Say("platform", QGuiApplication::platformName());
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Show || window == nullptr || !window->isWindow() ||
            qobject_cast<QMenu*>(window) != nullptr)
            return false;
        if (window->findChild<QMenuBar*>() != nullptr) {
            m_main = window;
            Say("window", window->windowTitle());
            for (QLineEdit* field : window->findChildren<QLineEdit*>())
                Say("field", field->text());
            TriggerLater(MenuItem(window, m_menuItem));
        } else {
            Say("box", window->windowTitle());
            for (QLabel* label : window->findChildren<QLabel*>()) {
                if (!label->text().isEmpty())
                    Say("text", label->text());
            }
            QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
            // Once the window is gone, and whoever showed it is done with
            // it (a dialog keeps its state as it goes).
            if (m_main != nullptr) {
                QAction* exit = MenuItem(m_main, QStringLiteral("Exit"));
                QObject::connect(window, &QObject::destroyed, [exit] { TriggerLater(exit); });
            }
        }
        return false;
    }

private:
    const QString m_menuItem;
    QWidget* m_main = nullptr;
};

} // namespace

class WindowProbePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "windowprobe.json")
public:
    QObject* create(const QString&, const QString& menuItem) override
    {
        return new WindowProbe(menuItem.isEmpty() ? QStringLiteral("About") : menuItem);
    }
};

#include "windowprobe.moc"
