#include "ui/linux/dialog.h"
#include "ui/linux/strip.h"

#include "platform/messagebox.h"
#include "ui/linux/icons.h"
#include "ui/linux/names.h"
#include "ui/resource.h"
#include "ui/windowing.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

// Qt's windows are ready once the application object exists.
void InitWindowing() {}
void EndWindowing() {}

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
    if (auto* area = qobject_cast<QPlainTextEdit*>(item))
        return area->toPlainText().toStdString();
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
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(item)) {
        area->setPlainText(QString::fromUtf8(text));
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

void CDialog::SetStrip(int id, const std::vector<std::uint8_t>& cells,
                       const std::string& description)
{
    if (auto* strip = dynamic_cast<StripWidget*>(m_window->GetDlgItem(id)))
        strip->SetCells(cells, QString::fromUtf8(description));
}

void CDialog::SetFixedPitchFont(int id)
{
    if (QWidget* item = m_window->GetDlgItem(id))
        item->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void CDialog::PutOnClipboard(const std::string& text)
{
    QApplication::clipboard()->setText(QString::fromUtf8(text));
}

void CDialog::SetAccessibleName(int id, const std::string& name)
{
    if (QWidget* item = m_window->GetDlgItem(id))
        item->setAccessibleName(QString::fromStdString(name));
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
