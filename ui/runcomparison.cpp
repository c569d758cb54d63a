#include "ui/dialog.h"
#include "ui/progressrun.h"

// The main window's comparison: the engine, run over this host's windows.
int RunComparison(CDialog* window, const std::string& file1, const std::string& file2)
{
    const std::unique_ptr<ProgressRunHost> host = CreateProgressRunHost(*window);
    return CProgressRun(*host, file1, file2).Run();
}
