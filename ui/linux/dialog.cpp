#include "ui/linux/dialog.h"

#include "platform/messagebox.h"
#include "ui/linux/icons.h"
#include "ui/linux/names.h"
#include "ui/resource.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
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
    if (!data->hasUrls() || LocalFilePaths(data->urls()).empty())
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

std::vector<std::string> LocalFilePaths(const QList<QUrl>& urls)
{
    // The path's bytes as the URL carries them, percent-encoded: a name that
    // is not UTF-8 arrives whole.
    std::vector<std::string> paths;
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            paths.push_back(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1())
                                .toStdString());
    }
    return paths;
}

// The window: built when the dialog is first shown, owned by the window of
// the dialog's parent, else by the main window.
CDialog::CDialog(int templateId, CDialog* parent)
    : m_templateId(templateId), m_parent(parent),
      m_window(std::make_unique<Window>(*this, templateId,
                                        parent != nullptr ? &parent->GetHostWindow()
                                        : AfxGetMainWnd() != nullptr
                                            ? &AfxGetMainWnd()->GetHostWindow()
                                            : nullptr))
{
}

CDialog::~CDialog() = default;

CDialog::Window::Window(CDialog& dialog, int templateId, QWidget* owner)
    : QDialog(owner), m_dialog(dialog), m_template(FindDialogTemplate(templateId))
{
    // F1 is the standard help command.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] { m_dialog.OnCommand(ID_HELP); });
}

CDialog::Window::~Window()
{
    // A dialog this one owns belongs to its own object, which deletes it.
    for (QObject* child : children()) {
        if (auto* owned = dynamic_cast<Window*>(child))
            owned->setParent(nullptr);
    }
}

QRect CDialog::Window::MapDialogRect(int x, int y, int cx, int cy) const
{
    return QRect(x * m_baseX / 4, y * m_baseY / 8, cx * m_baseX / 4, cy * m_baseY / 8);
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

bool CDialog::Window::Build()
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
    BuildMenu(m_template->menuId, layout);

    auto* client = new QWidget(this);
    client->setFixedSize(MapDialogRect(0, 0, m_template->cx, m_template->cy).size());
    layout->addWidget(client);

    QWidget* previousTabStop = nullptr;
    std::vector<ControlBox> texts;
    std::vector<QLabel*> textLabels;
    std::vector<std::pair<ControlBox, QWidget*>> fields;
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
            connect(button, &QPushButton::clicked, this, [this, id] { m_dialog.OnCommand(id); });
            widget = button;
            break;
        }
        case ControlTemplate::Edit:
            widget = new QLineEdit(text, client);
            // A drop onto a field is the window's drop, not text for the field.
            if (m_template->acceptFiles)
                widget->setAcceptDrops(false);
            fields.push_back({{control.x, control.y, control.cx, control.cy}, widget});
            break;
        case ControlTemplate::Static: {
            auto* label = new QLabel(client);
            // A text of one line keeps to it; a taller one wraps at words.
            label->setWordWrap(control.cy > 8);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            SetStaticText(label, text, (control.style & kNoPrefix) != 0);
            if ((control.style & kNoPrefix) != 0)
                m_noPrefix.insert(control.id);
            texts.push_back({control.x, control.y, control.cx, control.cy});
            textLabels.push_back(label);
            widget = label;
            break;
        }
        case ControlTemplate::Icon: {
            auto* label = new QLabel(client);
            const int size = style()->pixelMetric(QStyle::PM_LargeIconSize);
            label->setPixmap(LoadResourceIconPicture(IDR_MAINFRAME).pixmap(size, size));
            label->setGeometry(rect.x(), rect.y(), size, size);
            widget = label;
            break;
        }
        case ControlTemplate::Progress: {
            auto* bar = new QProgressBar(client);
            bar->setAccessibleName(text);
            widget = bar;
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
    }
    // A field is named by the static text that labels it, for the keyboard's
    // mnemonics and for screen readers alike.
    for (const auto& [box, field] : fields) {
        const int label = LabelOf(texts, box);
        if (label >= 0)
            textLabels[static_cast<std::size_t>(label)]->setBuddy(field);
    }
    return true;
}

bool CDialog::Window::Initialize()
{
    if (!Build())
        return false;
    // The first tab stop takes the focus when the window shows.
    if (m_dialog.OnInitDialog() && m_firstTabStop != nullptr)
        m_firstTabStop->setFocus(Qt::OtherFocusReason);
    return true;
}

bool CDialog::Window::Create()
{
    if (!Initialize())
        return false;
    show();
    return true;
}

int CDialog::Window::RunModal()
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

int CDialog::DoModal()
{
    return m_window->RunModal();
}

void CDialog::EndDialog(int result)
{
    m_window->done(result);
}

QWidget* CDialog::Window::GetDlgItem(int id) const
{
    const auto found = m_items.find(id);
    return found != m_items.end() ? found->second : nullptr;
}

QAction* CDialog::Window::GetMenuItem(int commandId) const
{
    const auto found = m_menuItems.find(commandId);
    return found != m_menuItems.end() ? found->second : nullptr;
}

std::string CDialog::GetDlgItemText(int id) const
{
    QWidget* item = m_window->GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(item))
        return EncodeName(edit->text());
    if (auto* button = qobject_cast<QPushButton*>(item))
        return button->text().toStdString();
    if (auto* label = qobject_cast<QLabel*>(item))
        return label->text().toStdString();
    return {};
}

void CDialog::SetDlgItemText(int id, const std::string& text)
{
    QWidget* item = m_window->GetDlgItem(id);
    if (auto* label = qobject_cast<QLabel*>(item)) {
        SetStaticText(label, QString::fromUtf8(text), m_window->ShowsAmpersands(id));
    } else if (auto* edit = qobject_cast<QLineEdit*>(item)) {
        edit->setText(DecodeName(text));
    } else if (auto* button = qobject_cast<QPushButton*>(item)) {
        button->setText(QString::fromUtf8(text));
    }
}

void CDialog::GotoDlgCtrl(int id)
{
    if (QWidget* item = m_window->GetDlgItem(id))
        item->setFocus(Qt::OtherFocusReason);
}

bool CDialog::GetMenuItemChecked(int commandId, bool& checked) const
{
    const QAction* item = m_window->GetMenuItem(commandId);
    if (item == nullptr)
        return false;
    checked = item->isChecked();
    return true;
}

void CDialog::CheckMenuItem(int commandId, bool checked)
{
    if (QAction* item = m_window->GetMenuItem(commandId)) {
        // Only a checked item shows the box of a checkable one.
        item->setCheckable(checked);
        item->setChecked(checked);
    }
}

void CDialog::CenterWindow()
{
    m_window->CenterOnScreen();
}

void CDialog::SetTopMost(bool topMost)
{
    // Changed on the window itself: hiding the widget to change its flags
    // would end the modal loop.
    if (QWindow* window = m_window->windowHandle())
        window->setFlag(Qt::WindowStaysOnTopHint, topMost);
}

void CDialog::SetIcon(CIcon icon, bool /*big*/)
{
    // The same picture serves every size here.
    m_window->setWindowIcon(QtIcon(icon));
}

void CDialog::SetAccessibleName(int id, const std::string& name)
{
    if (QWidget* item = m_window->GetDlgItem(id))
        item->setAccessibleName(QString::fromStdString(name));
}

void CDialog::OnDropFiles(const std::vector<std::string>& /*paths*/)
{
    m_window->activateWindow();
    m_window->raise();
}

void CDialog::Window::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown || parentWidget() != nullptr)
        return;
    m_shown = true;
    // Centred with its frame: the window manager adds the frame after the
    // window is mapped, so look again for a while.
    CenterOnScreen();
    CenterWhenFramed(100, frameGeometry().size());
}

void CDialog::Window::changeEvent(QEvent* event)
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

void CDialog::Window::CenterWhenFramed(int triesLeft, QSize centred)
{
    QTimer::singleShot(20, this, [this, triesLeft, centred] {
        if (!isVisible())
            return;
        // The frame may arrive in steps: centre again each time it changes.
        QSize frame = frameGeometry().size();
        if (frame != centred) {
            CenterOnScreen();
            frame = frameGeometry().size();
        }
        if (triesLeft > 0)
            CenterWhenFramed(triesLeft - 1, frame);
    });
}

void CDialog::Window::CenterOnScreen()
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

void CDialog::Window::dragEnterEvent(QDragEnterEvent* event)
{
    if (!AcceptFileDrop(event))
        event->ignore();
}

void CDialog::Window::dragMoveEvent(QDragMoveEvent* event)
{
    if (!AcceptFileDrop(event))
        event->ignore();
}

void CDialog::Window::dropEvent(QDropEvent* event)
{
    if (!AcceptFileDrop(event)) {
        event->ignore();
        return;
    }
    m_dialog.OnDropFiles(LocalFilePaths(event->mimeData()->urls()));
}

void CDialog::Window::keyPressEvent(QKeyEvent* event)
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
        m_dialog.OnCommand(IDOK);
        return;
    }
    QDialog::keyPressEvent(event);
}

void CDialog::Window::reject()
{
    m_dialog.OnCommand(IDCANCEL);
}

int CFileDialog::RunHostDialog()
{
    CDialog* owner = m_owner != nullptr ? m_owner : AfxGetMainWnd();
    QFileDialog dialog(owner != nullptr ? &owner->GetHostWindow() : nullptr);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Shown as "All Files (*.*)", matching every file: names without a dot too.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(QStringLiteral("All Files (*.*) (*)"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return IDCANCEL;
    m_path = EncodeName(dialog.selectedFiles().constFirst());
    return IDOK;
}
