#pragma once

// The window classes the window logic (the main window, the About box) is
// written against, each host with its own toolkit under them:
//
//   CEdit        GetWindowText, SetWindowText, SetFocus
//   CDialog      a dialog from a template of the resource script: DoModal,
//                EndDialog, GetDlgItemText, SetDlgItemText, GotoDlgCtrl,
//                DDX_Control, GetMenuItemChecked, CheckMenuItem, CenterWindow,
//                SetTopMost, SetIcon, SetAccessibleName; the commands of its
//                buttons and menu arrive at OnCommand, dropped files at
//                OnDropFiles, F1 as ID_HELP; Enter sends IDOK (unless a
//                button has the focus) and Esc or the close box IDCANCEL
//   CFileDialog  the open-file dialog: DoModal, GetPathName
//   CIcon, LoadResourceIcon    an icon of the resources
//   RunComparison    a comparison off the window's thread, with progress
//   RunInBackground  any other job off the window's thread
//
// ui/qt/ implements them with Qt widgets (the GUI module on Linux), ui/win32/
// with the system's windows.
#ifdef _WIN32
#include "ui/win32/dialog.h"
#else
#include "ui/qt/dialog.h"
#endif

// Readies the host's windows for the main window's life (the common controls,
// the COM apartment the file dialog wants), and puts them away after it.
void InitWindowing();
void EndWindowing();

// The standard help command: F1 in a dialog.
constexpr int ID_HELP = 0xE146;
