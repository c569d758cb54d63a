#pragma once

#include "ui/mainwindow.h"

// Runs the main window as the host has it: in the GUI module on Linux, in
// the program itself on Windows. Where it can't be opened, says why and ends
// the process with 1.
void OpenMainWindow(const MainWindowStart& start);
