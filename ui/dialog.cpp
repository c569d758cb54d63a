// What the window classes do the same on every host: the command routing,
// and the edit controls' reach into their dialog. The rest is each host's
// (ui/linux/, ui/windows/).

#include "ui/dialog.h"

#include "ui/edit.h"

std::string CEdit::GetWindowText() const
{
    return m_dialog->GetDlgItemText(m_id);
}

void CEdit::SetWindowText(const std::string& text)
{
    m_dialog->SetDlgItemText(m_id, text);
}

void CEdit::SetFocus()
{
    m_dialog->GotoDlgCtrl(m_id);
}

void CDialog::DDX_Control(int id, CEdit& edit)
{
    edit.m_dialog = this;
    edit.m_id = id;
}

bool CDialog::OnInitDialog()
{
    DoDataExchange();
    return true;
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

bool CDialog::OnCommand(int id)
{
    switch (id) {
    case IDOK:
        OnOK();
        return true;
    case IDCANCEL:
        OnCancel();
        return true;
    default:
        return false;
    }
}
