#include "app/compareapp.h"
#include "platform/process.h"
#include "platform/resource.h"
#include "version/versioninfo.h"

#include <cstdio>
#include <string_view>

extern const ResourceModule kKorvelloResources;

int main(int argc, char** argv)
{
    InitProcess();
    AfxSetResourceHandle(&kKorvelloResources);
    // This host's own switches count only as the sole argument; anywhere else
    // they are names like any other.
    const std::string_view sole = argc == 2 ? argv[1] : "";
    if (sole == "--version") {
        const CVersionInfo info(true);
        std::printf("%s\n%s\n", VersionLine(info).c_str(), info.m_strLegalCopyright.c_str());
        ExitProcess(0);
    }
    if (sole == "-h" || sole == "--help") {
        theApp.ShowUsage();
        ExitProcess(0);
    }
    HostCommandLine command = CommandLineFromArgs(argc, argv);
    theApp.m_lpCmdLine = std::move(command.line);
    theApp.m_arguments = std::move(command.arguments);
    theApp.InitInstance();
    return 0;
}
