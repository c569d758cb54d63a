#include "app/compareapp.h"
#include "ui/comparedlg.h"

// The interactive start where the windows are at hand: the main dialog,
// modally, as the application's main window.
void CCompareApp::RunMainWindow()
{
    InitWindowing();
    {
        CCompareDlg dialog;
        m_pMainWnd = &dialog;
        dialog.DoModal();
        m_pMainWnd = nullptr;
    }
    EndWindowing();
}
