/*
 * Keeps the pointer that AfxGetMainWnd gives out, which RunMainWindow sets around DoModal; the
 * dialog is destroyed before EndWindowing runs.
 */
#include "ui/mainwindow.h"

#include "ui/comparedlg.h"

namespace {

CDialog* g_mainWindow = nullptr;

} // namespace

CDialog* AfxGetMainWnd()
{
    return g_mainWindow;
}

void RunMainWindow(const MainWindowStart& start)
{
    InitWindowing();
    {
        CCompareDlg dialog(start);
        g_mainWindow = &dialog;
        dialog.DoModal();
        g_mainWindow = nullptr;
    }
    EndWindowing();
}

void SetMainWindowForTesting(CDialog* window)
{
    g_mainWindow = window;
}
