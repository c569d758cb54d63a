/*
 * Hands the interactive start to the GUI module as a struct of plain pointers. OpenMainWindow
 * fills it from MainWindowStart, or prints a hint and ends the process with 1 when GetGuiModule
 * gives null. The struct owns nothing: start and the local vector must live until run_main_window
 * returns.
 */
#include "app/mainwindow.h"

#include "app/linux/guimodule.h"
#include "platform/process.h"
#include "platform/translation.h"

#include <cstdio>
#include <vector>

namespace {

// The context is the MainWindowStart that OpenMainWindow put beside this function, passed back
// through an untyped pointer.
void OpenDocumentationFor(const void* context)
{
    static_cast<const MainWindowStart*>(context)->openDocumentation();
}

} // namespace

// The executable's window is the GUI module's; where it can't be opened, the
// user learns how to compare without it.
void OpenMainWindow(const MainWindowStart& start)
{
    const KorvelloGuiCalls* gui = GetGuiModule();
    if (gui == nullptr) {
        std::fprintf(stderr, "korvello: %s\n",
                     HaveGraphicalSession()
                         ? Tr("the window could not be opened (its GUI module is missing or could "
                              "not start); compare two files with: korvello /cmd FILE1 FILE2")
                         : Tr("no display to open the window on; compare two files with: korvello "
                              "/cmd FILE1 FILE2"));
        EndProcess(1);
    }
    std::vector<const char*> arguments;
    KorvelloMainWindow window = {};
    window.size = sizeof window;
    window.command_line = start.commandLine.c_str();
    // -1 marks a start without separate arguments, as opposed to 0 for an empty list.
    window.argument_count = -1;
    if (start.arguments) {
        for (const std::string& argument : *start.arguments)
            arguments.push_back(argument.c_str());
        window.argument_count = static_cast<int>(arguments.size());
        window.arguments = arguments.data();
    }
    window.open_documentation = OpenDocumentationFor;
    window.context = &start;
    gui->run_main_window(&window);
}
