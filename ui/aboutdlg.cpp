#include "ui/aboutdlg.h"

#include "platform/translation.h"
#include "ui/resource.h"
#include "ui/windowing.h"
#include "version/versioninfo.h"

// Owned by the main window, as a dialog without a parent of its own is.
CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX, AfxGetMainWnd()) {}

bool CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CVersionInfo info(true);
    // The copyright line as the version block has it, and the licence it is
    // given under.
    const std::string copyright =
        info.m_strLegalCopyright + "\n" + Tr("Released under the MIT License.");
    SetDlgItemText(IDC_VERSION_TEXT, VersionLine(info));
    SetDlgItemText(IDC_COPYRIGHT_TEXT, copyright);
    return true;
}
