#pragma once

#include "ui/dialog.h"

class CDifferencesReport;

// Every difference of two files, once the user asked for them: what they
// come to, where in the files they lie (a strip that stands for the whole
// length), the first ranges in a list, and a button that copies the list.
// Owned by the main window; Esc, the close box and Close close it.
class CDifferencesDlg : public CDialog
{
public:
    explicit CDifferencesDlg(const CDifferencesReport& report);

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id) override;

private:
    const CDifferencesReport& m_report;
};
