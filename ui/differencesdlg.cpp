/*
 * Fills the differences window from a report and puts the report's text on the clipboard on
 * request. The dialog keeps a reference, not a copy, so the report must outlive it.
 */
#include "ui/differencesdlg.h"

#include "ui/differencesreport.h"
#include "ui/resource.h"
#include "ui/windowing.h"

CDifferencesDlg::CDifferencesDlg(const CDifferencesReport& report)
    : CDialog(IDD_DIFFERENCES, AfxGetMainWnd()), m_report(report)
{
}

bool CDifferencesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_DIFF_SUMMARY, m_report.SummaryText());
    // The values of Cell are the marks SetStrip takes (0, 1, 2), so they convert one by one.
    const auto& cells = m_report.Cells();
    SetStrip(IDC_DIFF_STRIP, std::vector<std::uint8_t>(cells.begin(), cells.end()),
             m_report.PictureText());
    SetFixedPitchFont(IDC_DIFF_LIST);
    SetDlgItemText(IDC_DIFF_LIST, m_report.ListText());
    return true;
}

bool CDifferencesDlg::OnCommand(int id)
{
    if (id == IDC_DIFF_COPY) {
        PutOnClipboard(m_report.CopiedText());
        return true;
    }
    return CDialog::OnCommand(id);
}
