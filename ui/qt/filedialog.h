#pragma once

#include <QString>

#include <string>

class QWidget;

// The open-file dialog: one existing file, every file shown.
class CFileDialog
{
public:
    explicit CFileDialog(QWidget* owner = nullptr) : m_owner(owner) {}

    // IDOK when a file was chosen, else IDCANCEL.
    int DoModal();
    // The chosen file's full path, as the file system names it.
    std::string GetPathName() const;

    // What a test puts in place of the dialog: it answers with a path, or
    // with an empty string for Cancel.
    using Answer = QString (*)();
    static void SetAnswerForTesting(Answer answer);

private:
    QWidget* m_owner;
    QString m_path;
};
