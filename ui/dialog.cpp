// What the window classes do the same on every host: the command routing,
// the edit controls' reach into their dialog, the file dialog's test answer,
// and the label lookup. The rest is each host's (ui/linux/, ui/windows/).

#include "ui/dialog.h"

namespace {
CFileDialog::Answer g_answer = nullptr;
}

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

int CFileDialog::DoModal()
{
    if (g_answer != nullptr) {
        m_path = g_answer();
        return m_path.empty() ? IDCANCEL : IDOK;
    }
    return RunHostDialog();
}

void CFileDialog::SetAnswerForTesting(Answer answer)
{
    g_answer = answer;
}

int LabelOf(const std::vector<ControlBox>& texts, const ControlBox& field)
{
    int best = -1;
    int bestGap = 0;
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
        const ControlBox& text = texts[static_cast<std::size_t>(i)];
        const bool above = text.x == field.x && text.y + text.cy <= field.y;
        const bool before = text.x + text.cx <= field.x && text.y < field.y + field.cy &&
                            field.y < text.y + text.cy;
        const int gap = above ? field.y - (text.y + text.cy) : field.x - (text.x + text.cx);
        if ((above || before) && (best < 0 || gap < bestGap)) {
            best = i;
            bestGap = gap;
        }
    }
    return best;
}
