#include "app/compareapp.h"
#include "platform/messagebox.h"
#include "platform/process.h"

// This build has no window yet: the start without a switch says how to
// compare from the command line instead, and ends with 1.
void CCompareApp::RunMainWindow()
{
    MessageBoxA(nullptr,
                "The Korvello window is not available in this build yet.\n\n"
                "To compare two files, start Korvello as:\n"
                "Korvello.exe /cmd \"File1\" \"File2\"\n"
                "Its exit code is 0 when the files are identical and 1000 when they are "
                "different; add /err to see why a file can't be compared.\n\n"
                "Korvello.exe /? shows every switch.",
                ApplicationTitle(), MB_ICONWARNING);
    ExitProcess(1);
}
