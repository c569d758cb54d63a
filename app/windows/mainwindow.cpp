#include "app/mainwindow.h"

// The program's own windows.
void OpenMainWindow(const MainWindowStart& start)
{
    RunMainWindow(start);
}
