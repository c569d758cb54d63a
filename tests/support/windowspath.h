#pragma once

#include <string>

// A path of the build, as Windows names it: the build's own paths are Linux
// ones, which Wine shows as drive Z:.
inline std::string WindowsPath(std::string path)
{
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}
