#pragma once

#include <stdexcept>
#include <string>

// A mistake in a resource script, with the line it is on (0 when it belongs
// to no line), or a file the script needs that can't be read.
class ScriptError : public std::runtime_error
{
public:
    ScriptError(int line, const std::string& message)
        : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + message : message)
    {
    }
};
