// A Qt plugin that a test puts into the real korvello process (through
// QT_PLUGIN_PATH and QT_QPA_GENERIC_PLUGINS) to see what its windows show: it
// writes the main window's fields to standard output, opens Help > About,
// writes the About box's texts, and ends the program with File > Exit.

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGenericPlugin>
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
    WindowProbe() { qApp->installEventFilter(this); }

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
            TriggerLater(MenuItem(window, QStringLiteral("About")));
        } else if (m_main != nullptr) {
            Say("box", window->windowTitle());
            for (QLabel* label : window->findChildren<QLabel*>()) {
                if (!label->text().isEmpty())
                    Say("text", label->text());
            }
            QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
            TriggerLater(MenuItem(m_main, QStringLiteral("Exit")));
        }
        return false;
    }

private:
    QWidget* m_main = nullptr;
};

} // namespace

class WindowProbePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "windowprobe.json")
public:
    QObject* create(const QString&, const QString&) override { return new WindowProbe; }
};

#include "windowprobe.moc"
