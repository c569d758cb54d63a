#pragma once

#include "ui/dialog.h"

// The About box: the product name and version, and the copyright notice,
// read from the executable's version resource each time it opens.
class CAboutDlg : public CDialog
{
public:
    CAboutDlg();

protected:
    bool OnInitDialog() override;
};
