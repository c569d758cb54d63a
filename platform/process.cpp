#include "platform/process.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unistd.h>

void ExitProcess(unsigned code)
{
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(static_cast<int>(code & 0xFF));
}

std::string CommandLineFromArgs(int argc, const char* const* argv)
{
    std::string line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i > 1)
            line += ' ';
        if (arg == "-h" || arg == "--help") {
            line += "/?";
        } else if (arg == "/cmd" || arg == "/err" || arg == "/doc" || arg == "/?" ||
                   arg.find('"') != std::string_view::npos) {
            line += arg;
        } else {
            line += '"';
            line += arg;
            line += '"';
        }
    }
    return line;
}

std::string GetModuleFileNameA()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    return std::string(path, static_cast<std::size_t>(length));
}

std::string ApplicationTitle()
{
    std::string name = GetModuleFileNameA();
    name.erase(0, name.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name.empty() ? std::string("korvello") : name;
}
