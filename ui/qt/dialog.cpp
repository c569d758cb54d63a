#include "ui/qt/dialog.h"

#include "platform/messagebox.h"
#include "ui/dialog.h"
#include "ui/qt/icons.h"
#include "ui/resource.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <map>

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

// The static text that labels a field: the nearest one standing just above
// it from the same left edge, else the nearest before it on the same line.
const ControlTemplate* LabelOf(const DialogTemplate& dialog, const ControlTemplate& field)
{
    const ControlTemplate* best = nullptr;
    int bestGap = 0;
    for (const ControlTemplate& control : dialog.controls) {
        if (control.kind != ControlTemplate::Static)
            continue;
        const bool above = control.x == field.x && control.y + control.cy <= field.y;
        const bool before = control.x + control.cx <= field.x && control.y < field.y + field.cy &&
                            field.y < control.y + control.cy;
        const int gap =
            above ? field.y - (control.y + control.cy) : field.x - (control.x + control.cx);
        if ((above || before) && (best == nullptr || gap < bestGap)) {
            best = &control;
            bestGap = gap;
        }
    }
    return best;
}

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

// The action a drop is accepted with: a copy, else a link. The files are only
// named, never moved; a drop that offers neither is refused.
bool AcceptFileDrop(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data->hasUrls() || LocalFilePaths(data->urls()).isEmpty())
        return false;
    const Qt::DropActions offered = event->possibleActions();
    if (offered & Qt::CopyAction)
        event->setDropAction(Qt::CopyAction);
    else if (offered & Qt::LinkAction)
        event->setDropAction(Qt::LinkAction);
    else
        return false;
    event->accept();
    return true;
}

} // namespace

// Qt's windows are ready once the application object exists.
void InitWindowing() {}
void EndWindowing() {}

QStringList LocalFilePaths(const QList<QUrl>& urls)
{
    QStringList paths;
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    return paths;
}

std::string CEdit::GetWindowText() const
{
    return QFile::encodeName(m_edit->text()).toStdString();
}

void CEdit::SetWindowText(const std::string& text)
{
    m_edit->setText(QFile::decodeName(QByteArray::fromStdString(text)));
}

void CEdit::SetFocus()
{
    m_edit->setFocus(Qt::OtherFocusReason);
}

CDialog::CDialog(int templateId, QWidget* parent)
    : QDialog(parent), m_template(FindDialogTemplate(templateId))
{
    // F1 is the standard help command.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] { OnCommand(ID_HELP); });
}

QRect CDialog::MapDialogRect(int x, int y, int cx, int cy) const
{
    return QRect(x * m_baseX / 4, y * m_baseY / 8, cx * m_baseX / 4, cy * m_baseY / 8);
}

bool CDialog::Build()
{
    if (m_built)
        return true;
    if (m_template == nullptr)
        return false;
    m_built = true;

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

    if (const MenuTemplate* menu = FindMenuTemplate(m_template->menuId)) {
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
                    OnCommand(id);
                });
                m_menuItems[id] = action;
            }
        }
        layout->setMenuBar(m_menuBar);
    }

    auto* client = new QWidget(this);
    client->setFixedSize(MapDialogRect(0, 0, m_template->cx, m_template->cy).size());
    layout->addWidget(client);

    QWidget* previousTabStop = nullptr;
    std::map<const ControlTemplate*, QWidget*> built;
    for (const ControlTemplate& control : m_template->controls) {
        const QRect rect = MapDialogRect(control.x, control.y, control.cx, control.cy);
        const QString text = QString::fromUtf8(control.text != nullptr ? control.text : "");
        QWidget* widget = nullptr;
        switch (control.kind) {
        case ControlTemplate::PushButton: {
            auto* button = new DialogButton(text, client);
            button->setAutoDefault(false);
            button->setDefault((control.style & kDefaultButton) != 0);
            const int id = control.id;
            connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
            widget = button;
            break;
        }
        case ControlTemplate::Edit:
            widget = new QLineEdit(text, client);
            // A drop onto a field is the window's drop, not text for the field.
            if (m_template->acceptFiles)
                widget->setAcceptDrops(false);
            break;
        case ControlTemplate::Static: {
            auto* label = new QLabel(client);
            // A text of one line keeps to it; a taller one wraps at words.
            label->setWordWrap(control.cy > 8);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            SetStaticText(label, text, (control.style & kNoPrefix) != 0);
            if ((control.style & kNoPrefix) != 0)
                m_noPrefix.insert(control.id);
            widget = label;
            break;
        }
        case ControlTemplate::Icon: {
            auto* label = new QLabel(client);
            const int size = style()->pixelMetric(QStyle::PM_LargeIconSize);
            label->setPixmap(LoadResourceIcon(IDR_MAINFRAME).pixmap(size, size));
            label->setGeometry(rect.x(), rect.y(), size, size);
            widget = label;
            break;
        }
        }
        if (control.kind == ControlTemplate::Static && control.cy <= 8) {
            // Fonts here run wider than the template's: a one-line label
            // grows to its text rather than cut it.
            widget->setGeometry(rect.x(), rect.y(),
                                std::max(rect.width(), widget->sizeHint().width()), rect.height());
        } else if (control.kind != ControlTemplate::Icon) {
            widget->setGeometry(rect);
        }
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
        if (control.id != IDC_STATIC)
            m_items[control.id] = widget;
        built[&control] = widget;
    }
    // A field is named by the static text that labels it, for the keyboard's
    // mnemonics and for screen readers alike.
    for (const ControlTemplate& control : m_template->controls) {
        if (control.kind != ControlTemplate::Edit)
            continue;
        if (const ControlTemplate* label = LabelOf(*m_template, control))
            static_cast<QLabel*>(built[label])->setBuddy(built[&control]);
    }
    return true;
}

bool CDialog::Initialize()
{
    if (!Build())
        return false;
    // The first tab stop takes the focus when the window shows.
    if (OnInitDialog() && m_firstTabStop != nullptr)
        m_firstTabStop->setFocus(Qt::OtherFocusReason);
    return true;
}

bool CDialog::Create()
{
    if (!Initialize())
        return false;
    show();
    return true;
}

int CDialog::DoModal()
{
    if (!Initialize())
        return -1;
    if (parentWidget() != nullptr)
        return exec();
    // A window without an owner has no other window to hold: it waits in a
    // loop of its own without blocking the rest, so that an ownerless box
    // opened meanwhile answers.
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    setWindowModality(Qt::NonModal);
    show();
    loop.exec();
    return result();
}

void CDialog::EndDialog(int result)
{
    done(result);
}

QWidget* CDialog::GetDlgItem(int id) const
{
    const auto found = m_items.find(id);
    return found != m_items.end() ? found->second : nullptr;
}

void CDialog::SetDlgItemText(int id, const std::string& text)
{
    QWidget* item = GetDlgItem(id);
    const QString value = QString::fromUtf8(text);
    if (auto* label = qobject_cast<QLabel*>(item)) {
        SetStaticText(label, value, m_noPrefix.count(id) != 0);
    } else if (auto* edit = qobject_cast<QLineEdit*>(item)) {
        edit->setText(value);
    } else if (auto* button = qobject_cast<QPushButton*>(item)) {
        button->setText(value);
    }
}

QAction* CDialog::GetMenuItem(int commandId) const
{
    const auto found = m_menuItems.find(commandId);
    return found != m_menuItems.end() ? found->second : nullptr;
}

bool CDialog::GetMenuItemChecked(int commandId, bool& checked) const
{
    const QAction* item = GetMenuItem(commandId);
    if (item == nullptr)
        return false;
    checked = item->isChecked();
    return true;
}

void CDialog::CheckMenuItem(int commandId, bool checked)
{
    if (QAction* item = GetMenuItem(commandId)) {
        // Only a checked item shows the box of a checkable one.
        item->setCheckable(checked);
        item->setChecked(checked);
    }
}

void CDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown || parentWidget() != nullptr)
        return;
    m_shown = true;
    // Centred with its frame: the window manager adds the frame after the
    // window is mapped, so look again for a while.
    CenterWindow();
    CenterWhenFramed(100, frameGeometry().size());
}

void CDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The focus shows from the start, as keys would show it: Enter presses a
    // button that has it. Set on first activation, since becoming active
    // resets what the window shows of its focus.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_focusShown) {
        m_focusShown = true;
        setAttribute(Qt::WA_KeyboardFocusChange);
        if (QWidget* focused = focusWidget())
            focused->update();
    }
}

void CDialog::CenterWhenFramed(int triesLeft, QSize centred)
{
    QTimer::singleShot(20, this, [this, triesLeft, centred] {
        if (!isVisible())
            return;
        // The frame may arrive in steps: centre again each time it changes.
        QSize frame = frameGeometry().size();
        if (frame != centred) {
            CenterWindow();
            frame = frameGeometry().size();
        }
        if (triesLeft > 0)
            CenterWhenFramed(triesLeft - 1, frame);
    });
}

void CDialog::CenterWindow()
{
    const QScreen* screen = this->screen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    // Keep the window inside the area.
    frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1)));
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1)));
    move(frame.topLeft());
}

bool CDialog::OnInitDialog()
{
    DoDataExchange();
    return true;
}

void CDialog::DDX_Control(int id, CEdit& edit)
{
    edit.m_edit = qobject_cast<QLineEdit*>(GetDlgItem(id));
}

std::string CDialog::GetDlgItemText(int id) const
{
    QWidget* item = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(item))
        return QFile::encodeName(edit->text()).toStdString();
    if (auto* button = qobject_cast<QPushButton*>(item))
        return button->text().toStdString();
    if (auto* label = qobject_cast<QLabel*>(item))
        return label->text().toStdString();
    return {};
}

void CDialog::GotoDlgCtrl(int id)
{
    if (QWidget* item = GetDlgItem(id))
        item->setFocus(Qt::OtherFocusReason);
}

void CDialog::SetTopMost(bool topMost)
{
    // Changed on the window itself: hiding the widget to change its flags
    // would end the modal loop.
    if (QWindow* window = windowHandle())
        window->setFlag(Qt::WindowStaysOnTopHint, topMost);
}

void CDialog::SetIcon(const CIcon& icon, bool /*big*/)
{
    setWindowIcon(icon);
}

void CDialog::SetAccessibleName(int id, const std::string& name)
{
    if (QWidget* item = GetDlgItem(id))
        item->setAccessibleName(QString::fromStdString(name));
}

void CDialog::OnDropFiles(const std::vector<std::string>& /*paths*/)
{
    activateWindow();
    raise();
}

void CDialog::dragEnterEvent(QDragEnterEvent* event)
{
    if (!AcceptFileDrop(event))
        event->ignore();
}

void CDialog::dragMoveEvent(QDragMoveEvent* event)
{
    if (!AcceptFileDrop(event))
        event->ignore();
}

void CDialog::dropEvent(QDropEvent* event)
{
    if (!AcceptFileDrop(event)) {
        event->ignore();
        return;
    }
    std::vector<std::string> paths;
    for (const QString& path : LocalFilePaths(event->mimeData()->urls()))
        paths.push_back(QFile::encodeName(path).toStdString());
    OnDropFiles(paths);
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

bool CDialog::OnCommand(int id)
{
    switch (id) {
    case IDOK:
        OnOK();
        return true;
    case IDCANCEL:
        OnCancel();
        return true;
    default:
        return false;
    }
}

void CDialog::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == 0;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // The default button when there is one, else the OK command.
        for (QPushButton* button : findChildren<QPushButton*>()) {
            if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                button->click();
                return;
            }
        }
        OnCommand(IDOK);
        return;
    }
    QDialog::keyPressEvent(event);
}

void CDialog::reject()
{
    OnCommand(IDCANCEL);
}
