/*
 * Thin wrappers over the platform calls that give the executable's path and the system's error
 * texts.
 */
#include "app/documentation.h"

#include "platform/process.h"
#include "platform/shell.h"

std::string GetModulePath()
{
    return ModuleFileName();
}

std::string GetSystemErrorText(unsigned number)
{
    std::string text;
    if (!LookUpSystemMessage(number, text))
        text = "There is no message associated with the specified error code.";
    return text;
}
