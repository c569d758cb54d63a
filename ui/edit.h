#pragma once

#include <string>

class CDialog;

// An edit control of a dialog, once CDialog::DDX_Control has bound it. Texts
// are the file system's 8-bit names.
class CEdit
{
public:
    std::string GetWindowText() const;
    void SetWindowText(const std::string& text);
    void SetFocus();

private:
    friend class CDialog;
    CDialog* m_dialog = nullptr;
    int m_id = 0;
};
