#include "ui/comparerun.h"
#include "ui/dialog.h"

// The main window's comparison: the engine, run over this host's windows.
int RunComparison(CDialog* window, const std::string& file1, const std::string& file2)
{
    const std::unique_ptr<CompareRunHost> host = CreateCompareRunHost(*window);
    return CCompareRun(*host, file1, file2).Run();
}
