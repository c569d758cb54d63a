#include "app/compareapp.h"
#include "platform/process.h"
#include "platform/resource.h"
#include "version/versioninfo.h"

#include <cstdio>
#include <string_view>

extern const ResourceModule kKorvelloResources;

namespace {

bool AsksForVersion(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--version")
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    AfxSetResourceHandle(&kKorvelloResources);
    if (AsksForVersion(argc, argv)) {
        const CVersionInfo info(true);
        std::printf("%s\n%s\n", VersionLine(info).c_str(), info.m_strLegalCopyright.c_str());
        ExitProcess(0);
    }
    theApp.m_lpCmdLine = CommandLineFromArgs(argc, argv);
    theApp.InitInstance();
    return 0;
}
