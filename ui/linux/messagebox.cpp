/*
 * Lays out and runs a message box in Qt. The request settles what gets built: the text is always
 * there, the details and the command button only when the request has them, both hidden at first.
 * The window reports clicks and the copy key to CMessageBox, which keeps the details state and
 * calls back to show details, close or copy. DoModal() blocks in exec() or in a local event loop
 * until the box is done. All of this needs the GUI thread.
 */
#include "ui/linux/messagebox.h"

#include "ui/linux/dialog.h"
#include "ui/windowing.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

// A run of this many characters without a blank may break anywhere.
constexpr qsizetype kLongRun = 24;
constexpr QChar kBreak = QChar(0x200B); // zero width space

QStyle::StandardPixmap PixmapOf(CMessageBox::Icon icon)
{
    switch (icon) {
    case CMessageBox::Icon::Error:
        return QStyle::SP_MessageBoxCritical;
    case CMessageBox::Icon::Information:
        return QStyle::SP_MessageBoxInformation;
    default:
        return QStyle::SP_MessageBoxWarning;
    }
}

QWidget* MainWindow()
{
    const auto* dialog = AfxGetMainWnd();
    QWidget* main = dialog != nullptr ? &QtWindow(*dialog) : nullptr;
    return main != nullptr && main->isVisible() ? main : nullptr;
}

// The window a box belongs to: the active one, else the main window.
QWidget* ActiveWindow()
{
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active->isVisible())
        return active;
    return MainWindow();
}

// Every box belongs to a window, ownerless ones too: that keeps it above the
// main window, on top of all others as the main window may be.
QWidget* OwnerOf(const MessageBoxRequest& request)
{
    return request.owned ? ActiveWindow() : MainWindow();
}

} // namespace

// Counts UTF-16 units since the last blank and adds a break after each one from the 24th on: a
// word of 30 letters gets seven, after letters 24 to 30. A high surrogate gets none, as a break
// there would split the pair; it follows the low surrogate instead.
QString BreakableText(const QString& text)
{
    QString shown;
    qsizetype run = 0;
    for (const QChar c : text) {
        shown += c;
        run = c.isSpace() ? 0 : run + 1;
        if (run >= kLongRun && !c.isHighSurrogate())
            shown += kBreak;
    }
    return shown;
}

// The window's constructor reads the request and the details state through *this, so m_request and
// m_detailsShown must be declared ahead of m_window. A wish for open details is dropped when there
// are none, which keeps ShowDetails() from using a null m_details.
CMessageBox::CMessageBox(MessageBoxRequest request)
    : m_request(std::move(request)), m_detailsShown(m_request.detailsShown && HasDetails()),
      m_window(std::make_unique<Window>(*this, OwnerOf(m_request)))
{
    if (m_detailsShown)
        m_window->ShowDetails();
}

CMessageBox::~CMessageBox() = default;

int CMessageBox::DoModal()
{
    Window& box = *m_window;
    const QWidget* owner = box.parentWidget();
    // A box without the flag could open hidden behind a topmost owner. The owner's native handle
    // is null until its window has been created, hence the check. The flag is set before showing
    // because changing flags hides a visible window.
    if (owner != nullptr && owner->windowHandle() != nullptr &&
        (owner->windowHandle()->flags() & Qt::WindowStaysOnTopHint))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (m_request.owned) {
        // exec() gives back the number passed to done(). OK gives 1, Esc and the close box give 0,
        // and both fall through to IDOK; only the command button is told apart.
        if (box.exec() == kBoxCommandChosen)
            return kBoxCommandChosen;
    } else {
        // Waits for the box in a loop of its own, leaving the other windows
        // usable.
        QEventLoop loop;
        QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
        box.setWindowModality(Qt::NonModal);
        box.show();
        box.raise();
        box.activateWindow();
        loop.exec();
    }
    return IDOK;
}

void CMessageBox::ShowDetailsInWindow()
{
    m_window->ShowDetails();
}

void CMessageBox::CloseWindow(int answer)
{
    m_window->done(answer);
}

void CMessageBox::PutOnClipboard(const std::string& text) const
{
    m_window->PutOnClipboard(text);
}

// BuildDetails() is what sets m_details, so the row of buttons has to be built before the layout
// asks for the details. FitTheScreen() comes after BuildText(), as it needs the label and the
// scroll area made there.
CMessageBox::Window::Window(CMessageBox& box, QWidget* owner) : QDialog(owner), m_box(box)
{
    setWindowTitle(QString::fromUtf8(m_box.Request().caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    QLayout* top = BuildText();
    m_ok = new QPushButton(QString::fromUtf8(CMessageBox::OkText()), this);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    if (m_box.HasDetails())
        buttons->addWidget(BuildDetails());
    buttons->addStretch(1);
    buttons->addWidget(m_ok);

    auto* layout = new QVBoxLayout(this);
    // Sized to what it holds, by the user neither: no resize handle.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(top, 1);
    if (m_details != nullptr)
        layout->addWidget(m_details);
    if (m_box.HasCommand()) {
        // Beside the details, shown with them.
        m_command = new QPushButton(QString::fromUtf8(m_box.Request().command), this);
        m_command->setAutoDefault(true);
        connect(m_command, &QPushButton::clicked, this, [this] { m_box.OnCommandButton(); });
        m_command->hide();
        auto* command = new QHBoxLayout;
        command->addWidget(m_command);
        command->addStretch(1);
        layout->addLayout(command);
    }
    layout->addLayout(buttons);
    FitTheScreen();
    m_ok->setFocus(Qt::OtherFocusReason);
}

QString CMessageBox::Window::Text() const
{
    return QString::fromUtf8(m_box.Request().text);
}

QLayout* CMessageBox::Window::BuildText()
{
    auto* icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(
        style()->standardIcon(PixmapOf(m_box.GetIcon()), nullptr, this).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop);

    const QString text = Text();
    // Made without a parent because setWidget() below hands it to the scroll area, which then
    // deletes it.
    m_label = new QLabel(BreakableText(text));
    m_label->setObjectName(QStringLiteral("text"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Read as it stands, without the breaks.
    m_label->setAccessibleName(text);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(m_label);
    m_scroll->viewport()->setAutoFillBackground(false);
    // setWidget() switches the label's background fill on, so this has to follow it for the
    // dialog's background to show through.
    m_label->setAutoFillBackground(false);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addWidget(m_scroll);
    top->addStretch(1);
    return top;
}

QPushButton* CMessageBox::Window::BuildDetails()
{
    const QString details = QString::fromUtf8(m_box.Request().details);
    m_detailsButton = new QPushButton(QString::fromUtf8(m_box.DetailsButtonText()), this);
    // Enter presses it while it has the focus; OK stays the default button
    // everywhere else.
    m_detailsButton->setAutoDefault(true);
    connect(m_detailsButton, &QPushButton::clicked, this, [this] { m_box.OnDetailsButton(); });
    m_details = new QPlainTextEdit(details, this);
    m_details->setReadOnly(true);
    m_details->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_details->setAccessibleName(QString::fromUtf8(CMessageBox::DetailsName()));
    // Wide enough for their longest line (a translation's too, up to 100
    // characters), tall enough for all of a few.
    const QFontMetrics metrics = m_details->fontMetrics();
    // One line more than the text has, up to 12: three newlines make four lines and give a height
    // of five. Longer details scroll.
    const int lines = std::min<int>(static_cast<int>(details.count(QLatin1Char('\n'))) + 2, 12);
    int longest = 0;
    for (const QString& line : details.split(QLatin1Char('\n')))
        longest = std::max(longest, metrics.horizontalAdvance(line));
    const int edges = 2 * static_cast<int>(m_details->document()->documentMargin()) +
                      2 * m_details->frameWidth() + metrics.averageCharWidth() +
                      m_details->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_details->setMinimumWidth(std::clamp(longest + edges, metrics.averageCharWidth() * 60,
                                          metrics.averageCharWidth() * 100));
    m_details->setFixedHeight(metrics.lineSpacing() * lines +
                              2 * static_cast<int>(m_details->document()->documentMargin()) +
                              2 * m_details->frameWidth());
    m_details->hide();
    return m_detailsButton;
}

QString CMessageBox::Window::Details() const
{
    return m_details != nullptr ? m_details->toPlainText() : QString();
}

void CMessageBox::Window::FitTheScreen()
{
    // Measured in the fonts the style gives.
    ensurePolished();
    m_label->ensurePolished();
    const QFontMetrics metrics = m_label->fontMetrics();
    const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : this->screen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    // As wide as the text wants, up to about 70 characters or two thirds of
    // the screen; as tall as it wants, up to the screen less room for the rest.
    const int most = std::min(area.width() * 2 / 3, metrics.averageCharWidth() * 70);
    // On a screen 1920 pixels wide with characters of 8 pixels the limit is 560, the smaller of
    // 1280 and 560. The text is measured wrapped at that limit, so a short message gets a narrow
    // box.
    const int width = std::min(
        most,
        metrics.boundingRect(QRect(0, 0, most, 0), Qt::TextWordWrap, m_label->text()).width() + 1);
    const int textHeight = m_label->heightForWidth(width);
    // Keeps 200 pixels back for the rest of the box, yet leaves three lines on a very low screen:
    // a height of 240 with lines of 16 pixels gives 48, not 40.
    const int room = std::max(area.height() - 200, metrics.height() * 3);
    // The bar's width is added beside the text, so the label keeps the width its height was worked
    // out for.
    const int scrollBar = textHeight > room ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    m_scroll->setVerticalScrollBarPolicy(scrollBar != 0 ? Qt::ScrollBarAlwaysOn
                                                        : Qt::ScrollBarAlwaysOff);
    m_scroll->setFixedWidth(width + scrollBar);
    m_scroll->setFixedHeight(std::min(textHeight, room));
    setMaximumSize(area.size());
}

// Needs a box with details, as m_details and m_detailsButton are used unchecked. The box must
// change its state before the call, since the window just reads it.
void CMessageBox::Window::ShowDetails()
{
    m_details->setVisible(m_box.DetailsShown());
    if (m_command != nullptr)
        m_command->setVisible(m_box.DetailsShown());
    m_detailsButton->setText(QString::fromUtf8(m_box.DetailsButtonText()));
    adjustSize();
}

void CMessageBox::Window::PutOnClipboard(const std::string& text)
{
    QApplication::clipboard()->setText(QString::fromUtf8(text));
}

void CMessageBox::Window::keyPressEvent(QKeyEvent* event)
{
    // The key gets here only when the focused widget left it unused, so a selection in the details
    // copies as usual. The box copies the text of its request, free of the added breaks.
    if (event->matches(QKeySequence::Copy)) {
        m_box.OnCopy();
        return;
    }
    QDialog::keyPressEvent(event);
}
