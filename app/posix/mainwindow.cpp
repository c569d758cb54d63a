/*
 * Runs the main dialog from the GUI module, or, when there is none to use, explains on standard
 * error how to compare without a window and ends the process with 1.
 */
#include "app/compareapp.h"
#include "platform/posix/guimodule.h"
#include "platform/process.h"

#include <cstdio>

void CCompareApp::RunMainWindow()
{
    const GuiModule* gui = GetGuiModule();
    if (gui == nullptr) {
        std::fprintf(stderr, "korvello: %s; compare two files with: korvello /cmd FILE1 FILE2\n",
                     HaveGraphicalSession() ? "the window could not be opened (its GUI module is "
                                              "missing or could not start)"
                                            : "no display to open the window on");
        ExitProcess(1);
    }
    gui->runMainDialog();
}
