#include "app/compareapp.h"
#include "app/linux/guimodule.h"
#include "platform/process.h"

#include <cstdio>

// The executable's window is the GUI module's; where it can't be opened, the
// user learns how to compare without it.
void CCompareApp::RunMainWindow()
{
    const KorvelloGuiCalls* gui = GetGuiModule();
    if (gui == nullptr) {
        std::fprintf(stderr, "korvello: %s; compare two files with: korvello /cmd FILE1 FILE2\n",
                     HaveGraphicalSession() ? "the window could not be opened (its GUI module is "
                                              "missing or could not start)"
                                            : "no display to open the window on");
        EndProcess(1);
    }
    gui->run_main_window();
}
