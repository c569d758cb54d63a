#pragma once

#include <string>

class CDialog;

// The open-file dialog: one existing file, every file shown, owned by the
// main window when no owner is given.
class CFileDialog
{
public:
    explicit CFileDialog(CDialog* owner = nullptr) : m_owner(owner) {}

    // IDOK when a file was chosen, else IDCANCEL.
    int DoModal();
    // The chosen file's full path, as the file system names it.
    std::string GetPathName() const { return m_path; }

    // What a test puts in place of the dialog: it answers with a path, or
    // with an empty string for Cancel; null restores the dialog.
    using Answer = std::string (*)();
    static void SetAnswerForTesting(Answer answer);

private:
    // The host's own dialog: IDOK with the path taken, or IDCANCEL.
    int RunHostDialog();

    CDialog* m_owner;
    std::string m_path;
};
