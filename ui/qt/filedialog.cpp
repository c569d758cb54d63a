/*
 * Shows the modal open-file dialog, or asks the answer function a test has installed, and keeps
 * the chosen path for GetPathName, which encodes it to the file system's 8-bit form.
 */
#include "ui/qt/filedialog.h"

#include "platform/messagebox.h"

#include <QFile>
#include <QFileDialog>

namespace {
CFileDialog::Answer g_answer = nullptr;
}

void CFileDialog::SetAnswerForTesting(Answer answer)
{
    g_answer = answer;
}

std::string CFileDialog::GetPathName() const
{
    return QFile::encodeName(m_path).toStdString();
}

int CFileDialog::DoModal()
{
    if (g_answer != nullptr) {
        m_path = g_answer();
        return m_path.isEmpty() ? IDCANCEL : IDOK;
    }
    QFileDialog dialog(m_owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Shown as "All Files (*.*)", matching every file: names without a dot too.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Qt takes its pattern from the last parentheses, so `*` does the matching and `(*.*)` stays
    // part of the label.
    dialog.setNameFilter(QStringLiteral("All Files (*.*) (*)"));
    // Cancelling here leaves m_path as it was, whereas an empty test answer clears it.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return IDCANCEL;
    m_path = dialog.selectedFiles().constFirst();
    return IDOK;
}
