/*
 * Keeps the main window's pointer, null until SetMainWindow stores one.
 */
#include "ui/windowing.h"

namespace {

CDialog* g_mainWindow = nullptr;

} // namespace

CDialog* AfxGetMainWnd()
{
    return g_mainWindow;
}

void SetMainWindow(CDialog* window)
{
    g_mainWindow = window;
}
