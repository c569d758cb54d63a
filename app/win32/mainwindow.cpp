#include "app/compareapp.h"
#include "ui/comparedlg.h"

#include <commctrl.h>
#include <objbase.h>

// The interactive start: the common controls, COM for the file dialog and the
// accessibility names, then the main window, modally, as the main window.
void CCompareApp::RunMainWindow()
{
    InitCommonControls();
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        CCompareDlg dialog;
        m_pMainWnd = &dialog;
        dialog.DoModal();
        m_pMainWnd = nullptr;
    }
    if (SUCCEEDED(com))
        CoUninitialize();
}
