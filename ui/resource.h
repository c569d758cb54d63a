#pragma once

// Resource and command identifiers, shared by the resource script (which the
// resource compilers read with this file) and the code.

#define IDD_ABOUTBOX 100
#define IDD_COMPARE_DIALOG 102
#define IDR_MAINFRAME 128
#define IDR_MAINMENU 129

#define IDC_COMPARE 1000
#define IDC_FILE1 1001
#define IDC_FILE2 1002
#define IDC_CLEAR 1003
#define IDC_BROWSE1 1004
#define IDC_BROWSE2 1005
#define IDC_VERSION_TEXT 1007
#define IDC_COPYRIGHT_TEXT 1008
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define ID_FILE_SELECT1 32771
#define ID_FILE_SELECT2 32772
#define ID_FILE_EXIT 32773
#define ID_VIEW_ALWAYSONTOP 32774
#define ID_VIEW_CENTER 32775
#define ID_HELP_DOCUMENTATION 32776
#define ID_HELP_ABOUT 32777
