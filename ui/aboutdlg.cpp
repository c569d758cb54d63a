#include "ui/aboutdlg.h"

#include "ui/resource.h"
#include "version/versioninfo.h"

// Owned by the main window, as a dialog without a parent of its own is.
CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX, AfxGetMainWnd()) {}

bool CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CVersionInfo info(true);
    const std::string copyright = info.m_strLegalCopyright + "\nAll rights reserved.";
    SetDlgItemText(IDC_VERSION_TEXT, VersionLine(info));
    SetDlgItemText(IDC_COPYRIGHT_TEXT, copyright);
    return true;
}
