#include "app/documentation.h"

#include "platform/process.h"
#include "platform/shell.h"

std::string GetModulePath()
{
    return GetModuleFileNameA();
}

std::string GetSystemErrorText(unsigned number)
{
    std::string text;
    if (!FormatMessageA(number, text))
        text = "There is no message associated with the specified error code.";
    return text;
}

std::string DocumentationPath(const std::string& modulePath)
{
    const std::size_t nameStart = modulePath.rfind('/') + 1;
    const std::size_t dot = modulePath.rfind('.');
    if (dot == std::string::npos || dot < nameStart)
        return modulePath + ".htm";
    return modulePath.substr(0, dot) + ".htm";
}
