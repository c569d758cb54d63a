#include "app/documentation.h"

#include "platform/process.h"
#include "platform/shell.h"

#include <filesystem>
#include <system_error>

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
    const std::string beside = dot == std::string::npos || dot < nameStart
                                   ? modulePath + ".htm"
                                   : modulePath.substr(0, dot) + ".htm";
    std::error_code error;
    if (nameStart == 0 || std::filesystem::exists(beside, error))
        return beside;
    const std::filesystem::path installed =
        std::filesystem::path(modulePath.substr(0, nameStart) + KORVELLO_DOC_RELDIR "/korvello.htm")
            .lexically_normal();
    return std::filesystem::is_regular_file(installed, error) ? installed.string() : beside;
}
