// The window classes of ui/dialog.h as a unit sees them that includes them
// first and is compiled with UNICODE, where the system's generic names stand
// for its W calls: their members keep the names the library has, and this
// program links. The members that share a name with a call of the system's
// are used on the program's own dialog, with text beyond ASCII.

#ifndef UNICODE
#error this unit is compiled with UNICODE defined
#endif

#include "ui/dialog.h"
#include "ui/edit.h"
#include "ui/resource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kName = "C:\\caf\xC3\xA9\\\xF0\x9F\x98\x80.bin";

// The main window's template, which only reads back what it is given and ends.
class Probe : public CDialog
{
public:
    Probe() : CDialog(IDD_COMPARE_DIALOG) {}

    std::string field;
    std::string edit;
    bool checked = false;
    bool found = false;

protected:
    void DoDataExchange() override { DDX_Control(IDC_FILE2, m_file2); }
    bool OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetDlgItemText(IDC_FILE1, kName);
        field = GetDlgItemText(IDC_FILE1);
        m_file2.SetWindowText(kName + "2");
        edit = m_file2.GetWindowText();
        CheckMenuItem(ID_VIEW_ALWAYSONTOP, true);
        found = GetMenuItemChecked(ID_VIEW_ALWAYSONTOP, checked);
        EndDialog(IDOK);
        return true;
    }

private:
    CEdit m_file2;
};

TEST(Contract, MembersNamedAsSystemCallsWorkUnderEitherCharacterSet)
{
    Probe probe;
    ASSERT_EQ(probe.DoModal(), IDOK);
    EXPECT_EQ(probe.field, kName);
    EXPECT_EQ(probe.edit, kName + "2");
    EXPECT_TRUE(probe.found);
    EXPECT_TRUE(probe.checked);
}

} // namespace
