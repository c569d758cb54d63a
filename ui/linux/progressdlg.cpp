#include "ui/linux/progressdlg.h"

#include "platform/translation.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kNameWidth = 380;

// A name that fits the line: the middle gives way, so that both the folder's
// start and the file's own name stay readable.
QLabel* NameLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(label->fontMetrics().elidedText(name, Qt::ElideMiddle, kNameWidth));
    label->setToolTip(name);
    label->setFixedWidth(kNameWidth);
    return label;
}

} // namespace

CProgressDlg::CProgressDlg(const QString& file1, const QString& file2, QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(QString::fromUtf8(Tr("Comparing Files")));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Not modal: the busy main window holds its own input back, and a click
    // there must leave Esc able to stop the comparison, which a window the
    // toolkit had blocked would not.

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* names = new QGridLayout;
    names->addWidget(new QLabel(QString::fromUtf8(Tr("File 1")), this), 0, 0);
    names->addWidget(NameLabel(file1, this), 0, 1);
    names->addWidget(new QLabel(QString::fromUtf8(Tr("File 2")), this), 1, 0);
    names->addWidget(NameLabel(file2, this), 1, 1);
    layout->addLayout(names);

    m_bar = new QProgressBar(this);
    m_bar->setTextVisible(false);
    m_bar->setRange(0, 0);
    m_bar->setAccessibleName(QString::fromUtf8(Tr("Comparison progress")));
    layout->addWidget(m_bar);

    auto* figures = new QHBoxLayout;
    m_amount = new QLabel(this);
    m_rate = new QLabel(this);
    m_timeLeft = new QLabel(this);
    figures->addWidget(m_amount);
    figures->addStretch(1);
    figures->addWidget(m_rate);
    figures->addSpacing(16);
    figures->addWidget(m_timeLeft);
    layout->addLayout(figures);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &CProgressDlg::reject);
    layout->addWidget(buttons);
    buttons->button(QDialogButtonBox::Cancel)->setFocus();
}

void CProgressDlg::SetFigures(const ProgressFigures& figures)
{
    if (figures.barPosition >= 0) {
        m_bar->setRange(0, ProgressFigures::kBarSteps);
        m_bar->setValue(figures.barPosition);
    } else {
        m_bar->setRange(0, 0);
    }
    m_amount->setText(QString::fromStdString(figures.amount));
    m_bar->setAccessibleDescription(m_amount->text());
    m_rate->setText(QString::fromStdString(figures.rate));
    m_timeLeft->setText(QString::fromStdString(figures.timeLeft));
}

QString CProgressDlg::AmountShown() const
{
    return m_amount->text();
}

void CProgressDlg::reject()
{
    emit cancelRequested();
}
