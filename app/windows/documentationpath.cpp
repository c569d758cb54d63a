#include "app/documentation.h"

// The executable's path cut before its last dot, folders included, with
// ".htm" after it; a path without a dot gives ".htm" alone.
std::string DocumentationPath(const std::string& modulePath)
{
    const std::size_t dot = modulePath.rfind('.');
    return (dot == std::string::npos ? std::string() : modulePath.substr(0, dot)) + ".htm";
}
