#pragma once

// The main window: what the application starts it with, the window itself,
// and its run as the application's main window.

#include "ui/dialog.h"
#include "ui/edit.h"
#include "ui/icon.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the main window is started with, from the application that runs it.
struct MainWindowStart
{
    // The command line after the program's name: the main window fills its
    // fields from the names on it.
    std::string commandLine;
    // The same as separate arguments, where the host handed them over so:
    // the names are then taken from here, whole.
    std::optional<std::vector<std::string>> arguments;
    // Help > Documentation and F1: opens the help page, or says in a box why
    // it can't. Called off the window's thread.
    std::function<void()> openDocumentation;
};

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

// Runs the main window modally, as the application's main window, and
// returns once it has closed.
void RunMainWindow(const MainWindowStart& start);
