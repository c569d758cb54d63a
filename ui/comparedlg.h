#pragma once

#include "ui/dialog.h"
#include "ui/mainwindow.h"

#include <string>
#include <vector>

// The main window: two file fields, browse buttons, Compare and Clear, the
// menu bar, and files dropped onto it.
class CCompareDlg : public CDialog
{
public:
    explicit CCompareDlg(MainWindowStart start, CDialog* parent = nullptr);

    void OnBrowseFile1();
    void OnBrowseFile2();
    void OnCompare();
    void OnClear();
    // Fills the fields from the files of a drop, in the order dropped.
    void OnDropFiles(const std::vector<std::string>& paths) override;

    void OnFileSelectFile1();
    void OnFileSelectFile2();
    void OnFileExit();
    void OnViewAlwaysOnTop();
    void OnViewCenterToScreen();
    void OnHelpDocumentation();
    void OnHelpAbout();

    void FillFileFieldsFromCommandLine();

    CIcon m_hIcon;
    CEdit m_editFile1;
    CEdit m_editFile2;

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnOK() override {}
    bool OnCommand(int id) override;

private:
    void Browse(CEdit& field);

    const MainWindowStart m_start;
};
