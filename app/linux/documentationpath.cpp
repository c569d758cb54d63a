/*
 * Derives the help page's path from the executable's and probes the file system, first beside the
 * executable, then at the installed place.
 */
#include "app/documentation.h"

#include <string_view>
#include <sys/stat.h>

namespace {

bool Exists(const std::string& path, bool regularFile)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && (!regularFile || S_ISREG(info.st_mode));
}

} // namespace

std::string DocumentationPath(const std::string& modulePath)
{
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, the start of a bare name.
    const std::size_t nameStart = modulePath.rfind('/') + 1;
    const std::size_t dot = modulePath.rfind('.');
    // In /opt/v1.2/korvello the last dot (7) lies before the name (10), so ".htm" is appended to
    // the whole path.
    const std::string beside = dot == std::string::npos || dot < nameStart
                                   ? modulePath + ".htm"
                                   : modulePath.substr(0, dot) + ".htm";
    if (nameStart == 0 || Exists(beside, false))
        return beside;
    // The installed page, with the relative folder's leading ".." resolved
    // against the executable's folder (/usr/bin/ gives /usr/share/doc/...).
    std::string folder = modulePath.substr(0, nameStart - 1);
    std::string_view relative = KORVELLO_DOC_RELDIR;
    while (relative.starts_with("../") && !folder.empty()) {
        folder.erase(folder.rfind('/'));
        relative.remove_prefix(3);
    }
    const std::string installed = folder + "/" + std::string(relative) + "/korvello.htm";
    return Exists(installed, true) ? installed : beside;
}
