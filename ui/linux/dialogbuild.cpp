// A dialog's Qt window built from its template: the frame, the menu bar and
// the controls, placed in dialog units, in their tab order.

#include "ui/linux/dialog.h"

#include "ui/linux/icons.h"
#include "ui/linux/strip.h"
#include "ui/resource.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A push button as a classic dialog has it: Enter presses it while it has the
// focus, and it never becomes the default button by taking the focus.
class DialogButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            (event->modifiers() & ~Qt::KeypadModifier) == 0) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

// A static text's & marks the next character as its mnemonic (underlined);
// && stands for one ampersand.
QString MnemonicRichText(const QString& text)
{
    QString html;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        bool underline = false;
        if (c == u'&' && i + 1 < text.size()) {
            c = text[++i];
            underline = c != u'&';
        }
        const QString piece = c == u'\n' ? QStringLiteral("<br>") : QString(c).toHtmlEscaped();
        html += underline ? QStringLiteral("<u>") + piece + QStringLiteral("</u>") : piece;
    }
    return html;
}

ControlBox BoxOf(const ControlTemplate& control)
{
    return {control.x, control.y, control.cx, control.cy};
}

} // namespace

void SetStaticText(QLabel* label, const QString& text, bool noPrefix)
{
    if (noPrefix) {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    } else {
        label->setTextFormat(Qt::RichText);
        label->setText(MnemonicRichText(text));
    }
}

QRect CDialog::Window::MapDialogRect(int x, int y, int cx, int cy) const
{
    return QRect(x * m_baseX / 4, y * m_baseY / 8, cx * m_baseX / 4, cy * m_baseY / 8);
}

bool CDialog::Window::Build()
{
    if (m_built)
        return true;
    if (m_template == nullptr)
        return false;
    m_built = true;
    QWidget* client = BuildFrame();
    QWidget* previousTabStop = nullptr;
    Labels labels;
    for (const ControlTemplate& control : m_template->controls) {
        QWidget* widget = NewControl(control, client, labels);
        Place(widget, control);
        TakeTabStop(widget, control, previousTabStop);
        if (control.id != IDC_STATIC)
            m_items[control.id] = widget;
    }
    // A field is named by the static text that labels it, for the keyboard's
    // mnemonics and for screen readers alike.
    for (const auto& [box, field] : labels.fields) {
        const int label = LabelOf(labels.boxes, box);
        if (label >= 0)
            labels.texts[static_cast<std::size_t>(label)]->setBuddy(field);
    }
    return true;
}

QWidget* CDialog::Window::BuildFrame()
{
    // Dialog units are the dialog font's: a quarter of its average character
    // width, an eighth of its height.
    const QFontMetrics metrics(font());
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    m_baseX = (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
    m_baseY = metrics.height();

    setWindowTitle(QString::fromUtf8(m_template->caption));
    Qt::WindowFlags flags = (parentWidget() == nullptr ? Qt::Window : Qt::Dialog) |
                            Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (m_template->minimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    setAcceptDrops(m_template->acceptFiles);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    BuildMenu(m_template->menuId, layout);

    auto* client = new QWidget(this);
    client->setFixedSize(MapDialogRect(0, 0, m_template->cx, m_template->cy).size());
    layout->addWidget(client);
    return client;
}

void CDialog::Window::BuildMenu(int menuId, QLayout* layout)
{
    const MenuTemplate* menu = FindMenuTemplate(menuId);
    if (menu == nullptr)
        return;
    m_menuBar = new QMenuBar(this);
    for (const PopupTemplate& popup : menu->popups) {
        QMenu* submenu = m_menuBar->addMenu(QString::fromUtf8(popup.text));
        for (const MenuItemTemplate& item : popup.items) {
            if (item.id == 0) {
                submenu->addSeparator();
                continue;
            }
            QAction* action = submenu->addAction(QString::fromUtf8(item.text));
            const int id = item.id;
            connect(action, &QAction::triggered, this, [this, action, id] {
                // A check mark changes only when the command's handler says so.
                if (action->isCheckable())
                    action->setChecked(!action->isChecked());
                m_dialog.OnCommand(id);
            });
            m_menuItems[id] = action;
        }
    }
    layout->setMenuBar(m_menuBar);
}

QWidget* CDialog::Window::NewControl(const ControlTemplate& control, QWidget* client,
                                     Labels& labels)
{
    const QString text = QString::fromUtf8(control.text != nullptr ? control.text : "");
    switch (control.kind) {
    case ControlTemplate::PushButton: {
        auto* button = new DialogButton(text, client);
        button->setAutoDefault(false);
        button->setDefault((control.style & kDefaultButton) != 0);
        const int id = control.id;
        connect(button, &QPushButton::clicked, this, [this, id] { m_dialog.OnCommand(id); });
        return button;
    }
    case ControlTemplate::Edit: {
        if ((control.style & kMultiline) != 0) {
            // A list to read, in lines as long as they are.
            auto* area = new QPlainTextEdit(text, client);
            area->setReadOnly((control.style & kReadOnly) != 0);
            area->setLineWrapMode(QPlainTextEdit::NoWrap);
            labels.fields.push_back({BoxOf(control), area});
            return area;
        }
        auto* edit = new QLineEdit(text, client);
        // A drop onto a field is the window's drop, not text for the field.
        if (m_template->acceptFiles)
            edit->setAcceptDrops(false);
        labels.fields.push_back({BoxOf(control), edit});
        return edit;
    }
    case ControlTemplate::Static: {
        auto* label = new QLabel(client);
        // A text of one line keeps to it; a taller one wraps at words.
        label->setWordWrap(control.cy > 8);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        SetStaticText(label, text, (control.style & kNoPrefix) != 0);
        if ((control.style & kNoPrefix) != 0)
            m_noPrefix.insert(control.id);
        labels.boxes.push_back(BoxOf(control));
        labels.texts.push_back(label);
        return label;
    }
    case ControlTemplate::Icon: {
        auto* label = new QLabel(client);
        const int size = style()->pixelMetric(QStyle::PM_LargeIconSize);
        label->setPixmap(LoadResourceIconPicture(IDR_MAINFRAME).pixmap(size, size));
        return label;
    }
    case ControlTemplate::Progress: {
        auto* bar = new QProgressBar(client);
        bar->setAccessibleName(text);
        return bar;
    }
    case ControlTemplate::Strip: {
        auto* strip = new StripWidget(client);
        labels.fields.push_back({BoxOf(control), strip});
        return strip;
    }
    }
    return new QWidget(client);
}

void CDialog::Window::Place(QWidget* widget, const ControlTemplate& control) const
{
    const QRect rect = MapDialogRect(control.x, control.y, control.cx, control.cy);
    if (control.kind == ControlTemplate::Icon) {
        // An icon keeps the size the style draws it at.
        const int size = style()->pixelMetric(QStyle::PM_LargeIconSize);
        widget->setGeometry(rect.x(), rect.y(), size, size);
    } else if (control.kind == ControlTemplate::Static && control.cy <= 8) {
        // Fonts here run wider than the template's: a one-line label grows
        // to its text rather than cut it.
        widget->setGeometry(rect.x(), rect.y(), std::max(rect.width(), widget->sizeHint().width()),
                            rect.height());
    } else {
        widget->setGeometry(rect);
    }
}

void CDialog::Window::TakeTabStop(QWidget* widget, const ControlTemplate& control,
                                  QWidget*& previousTabStop)
{
    if ((control.style & kTabStop) != 0) {
        widget->setFocusPolicy(Qt::StrongFocus);
        if (previousTabStop != nullptr)
            setTabOrder(previousTabStop, widget);
        else
            m_firstTabStop = widget;
        previousTabStop = widget;
    } else if (control.kind != ControlTemplate::Edit) {
        widget->setFocusPolicy(Qt::NoFocus);
    }
}
