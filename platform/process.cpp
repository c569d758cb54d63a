/*
 * Cuts the running executable's path down to its base name, falling back to kProgramName when
 * nothing is left.
 */
#include "platform/process.h"

#include "hostplatform.h"

std::string ApplicationTitle()
{
    std::string name = ModuleFileName();
    name.erase(0, name.find_last_of(kPathSeparators) + 1);
    // Only the last dot counts: "a.b.exe" gives "a.b", while ".tool" stays whole.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name.empty() ? std::string(kProgramName) : name;
}
