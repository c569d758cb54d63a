#include "ui/filedialog.h"

#include "platform/translation.h"
#include "ui/linux/dialog.h"
#include "ui/linux/names.h"
#include "ui/windowing.h"

#include <QFileDialog>
#include <QSettings>

namespace {

// Qt's file dialog keeps its state (history, last folder, layout) in the
// user's settings, QtProject.conf, when it closes, and reads it back when it
// opens. The program keeps no settings: for this process the user's settings
// are in /dev/null, a path that is no folder and can't become one, and so are
// read from and written to nowhere.
void KeepNoSettings()
{
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

} // namespace

// Qt's open-file dialog: one existing file, every file shown.
int CFileDialog::RunHostDialog()
{
    KeepNoSettings();
    CDialog* owner = m_owner != nullptr ? m_owner : AfxGetMainWnd();
    QFileDialog dialog(owner != nullptr ? &owner->GetHostWindow() : nullptr);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Shown as "All Files (*.*)", matching every file: names without a dot too.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(QString::fromUtf8(Tr("All Files (*.*)")) + QStringLiteral(" (*)"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return IDCANCEL;
    m_path = EncodeName(dialog.selectedFiles().constFirst());
    return IDOK;
}
