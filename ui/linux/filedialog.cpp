#include "ui/linux/dialog.h"

#include "ui/linux/names.h"

#include <QFileDialog>

// Qt's open-file dialog: one existing file, every file shown.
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
