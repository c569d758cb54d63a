/*
 * Asks the user for a file through the host's dialog, or takes a test's answer while one is set.
 */
#include "ui/filedialog.h"

#include "hostplatform.h"

namespace {
CFileDialog::Answer g_answer = nullptr;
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
