#include "ui/mainwindow.h"

#include "compare/filecomparison.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/translation.h"
#include "ui/aboutdlg.h"
#include "ui/backgroundjob.h"
#include "ui/fieldscanner.h"
#include "ui/filedialog.h"
#include "ui/progressrun.h"
#include "ui/resource.h"
#include "ui/windowing.h"

#include <algorithm>
#include <memory>

void RunMainWindow(const MainWindowStart& start)
{
    InitWindowing();
    {
        CCompareDlg dialog(start);
        SetMainWindow(&dialog);
        dialog.DoModal();
        SetMainWindow(nullptr);
    }
    EndWindowing();
}

CCompareDlg::CCompareDlg(MainWindowStart start, CDialog* parent)
    : CDialog(IDD_COMPARE_DIALOG, parent), m_hIcon(LoadResourceIcon(IDR_MAINFRAME)),
      m_start(std::move(start))
{
}

void CCompareDlg::DoDataExchange()
{
    DDX_Control(IDC_FILE1, m_editFile1);
    DDX_Control(IDC_FILE2, m_editFile2);
}

bool CCompareDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // "..." says nothing to a screen reader: name what each button does.
    SetAccessibleName(IDC_BROWSE1, Tr("Browse for File 1"));
    SetAccessibleName(IDC_BROWSE2, Tr("Browse for File 2"));
    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);
    FillFileFieldsFromCommandLine();
    return true;
}

bool CCompareDlg::OnCommand(int id)
{
    switch (id) {
    case ID_FILE_SELECT1:
        OnFileSelectFile1();
        return true;
    case ID_FILE_SELECT2:
        OnFileSelectFile2();
        return true;
    case ID_FILE_EXIT:
        OnFileExit();
        return true;
    case ID_VIEW_ALWAYSONTOP:
        OnViewAlwaysOnTop();
        return true;
    case ID_VIEW_CENTER:
        OnViewCenterToScreen();
        return true;
    case ID_HELP_DOCUMENTATION:
        OnHelpDocumentation();
        return true;
    case ID_HELP_ABOUT:
        OnHelpAbout();
        return true;
    case IDC_BROWSE1:
        OnBrowseFile1();
        return true;
    case IDC_BROWSE2:
        OnBrowseFile2();
        return true;
    case IDC_COMPARE:
        OnCompare();
        return true;
    case IDC_CLEAR:
        OnClear();
        return true;
    case ID_HELP:
        // F1 opens the help page, as Help > Documentation does.
        OnHelpDocumentation();
        return true;
    default:
        return CDialog::OnCommand(id);
    }
}

namespace {

// The file a field names: its text as it stands where that names an existing
// file, blanks at an end too (where the system keeps them, they are part of
// the name), else the text without blanks at either end. Empty for a field of
// blanks alone.
std::string FieldFileName(const std::string& text)
{
    std::string trimmed = text;
    Trim(trimmed);
    if (!trimmed.empty() && trimmed != text && FileExists(text.c_str()))
        return text;
    return trimmed;
}

} // namespace

void CCompareDlg::OnCompare()
{
    const std::string file1 = FieldFileName(m_editFile1.GetWindowText());
    if (file1.empty()) {
        AfxMessageBox(Tr("Please select the first file to compare."), MB_OK, 0);
        m_editFile1.SetFocus();
        return;
    }
    const std::string file2 = FieldFileName(m_editFile2.GetWindowText());
    if (file2.empty()) {
        AfxMessageBox(Tr("Please select the second file to compare."), MB_OK, 0);
        m_editFile2.SetFocus();
        return;
    }
    // Off the window's thread, which keeps the window alive and shows the
    // verdict over it.
    const std::unique_ptr<ProgressRunHost> host = CreateProgressRunHost(*this);
    CProgressRun(*host, file1, file2).Run();
}

void CCompareDlg::OnClear()
{
    m_editFile1.SetWindowText("");
    m_editFile2.SetWindowText("");
}

void CCompareDlg::Browse(CEdit& field)
{
    // No wait cursor: the dialog waits for the user, not the user for it.
    CFileDialog dialog(this);
    if (dialog.DoModal() == IDOK)
        field.SetWindowText(dialog.GetPathName());
}

void CCompareDlg::OnBrowseFile1()
{
    Browse(m_editFile1);
}

void CCompareDlg::OnBrowseFile2()
{
    Browse(m_editFile2);
}

void CCompareDlg::OnDropFiles(const std::vector<std::string>& paths)
{
    const std::string file1 = m_editFile1.GetWindowText();
    if (paths.size() == 1) {
        (file1.empty() ? m_editFile1 : m_editFile2).SetWindowText(paths[0]);
    } else if (paths.size() >= 2) {
        m_editFile1.SetWindowText(paths[0]);
        m_editFile2.SetWindowText(paths[1]);
    }
    // Whoever dropped them is answered by a window that comes to the front.
    CDialog::OnDropFiles(paths);
}

void CCompareDlg::OnFileSelectFile1()
{
    OnBrowseFile1();
}

void CCompareDlg::OnFileSelectFile2()
{
    OnBrowseFile2();
}

void CCompareDlg::OnFileExit()
{
    EndProcess(0);
}

void CCompareDlg::OnViewAlwaysOnTop()
{
    // The check mark is the only record of the setting.
    bool checked = false;
    if (!GetMenuItemChecked(ID_VIEW_ALWAYSONTOP, checked))
        return;
    SetTopMost(!checked);
    CheckMenuItem(ID_VIEW_ALWAYSONTOP, !checked);
}

void CCompareDlg::OnViewCenterToScreen()
{
    CenterWindow();
}

void CCompareDlg::OnHelpDocumentation()
{
    // The opener may take seconds to say whether it could open the page: the
    // window keeps repainting meanwhile.
    if (m_start.openDocumentation)
        RunInBackground(this, m_start.openDocumentation);
}

void CCompareDlg::OnHelpAbout()
{
    CAboutDlg about;
    about.DoModal();
}

void CCompareDlg::FillFileFieldsFromCommandLine()
{
    // Names that came as separate arguments are taken whole; a line is scanned.
    std::vector<std::string> tokens;
    if (const auto& arguments = m_start.arguments)
        tokens.assign(arguments->begin(),
                      arguments->begin() + std::min<std::size_t>(2, arguments->size()));
    else
        tokens = ScanFileFields(m_start.commandLine);
    if (tokens.size() >= 1)
        m_editFile1.SetWindowText(tokens[0]);
    if (tokens.size() >= 2)
        m_editFile2.SetWindowText(tokens[1]);
}
