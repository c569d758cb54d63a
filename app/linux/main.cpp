#include "app/application.h"
#include "app/commandline.h"
#include "app/linux/boxes.h"
#include "app/linux/terminalhelp.h"
#include "platform/linux/output.h"
#include "platform/linux/resourcemodule.h"
#include "platform/process.h"
#include "platform/resource.h"
#include "platform/translation.h"
#include "version/versioninfo.h"

#include <string>
#include <string_view>

extern const ResourceModule kKorvelloResources;

int main(int argc, char** argv)
{
    InitProcess();
    InitTranslations();
    AfxSetResourceHandle(&kKorvelloResources);
    SetMessageBoxPresenter(&BoxesOrTerminal());
    // This host's own switches count only as the sole argument; anywhere else
    // they are names like any other.
    const std::string_view sole = argc == 2 ? argv[1] : "";
    // They write to the terminal whatever the display, as any Unix tool does.
    if (sole == "--version") {
        const CVersionInfo info(true);
        EndProcess(WriteToStandardOutput(VersionLine(info) + "\n" + info.m_strLegalCopyright +
                                         "\n" + Tr(kLicenseLine) + "\n")
                       ? 0
                       : 1);
    }
    if (sole == "-h" || sole == "--help")
        EndProcess(WriteToStandardOutput(Tr(kTerminalHelp)) ? 0 : 1);
    HostCommandLine command = CommandLineFromArgs(argc, argv);
    theApp.m_lpCmdLine = std::move(command.line);
    theApp.m_arguments = std::move(command.arguments);
    theApp.InitInstance();
    return 0;
}
