#include "app/documentation.h"

#include "platform/process.h"
#include "platform/shell.h"
#include "platform/translation.h"

std::string GetModulePath()
{
    return ModuleFileName();
}

std::string GetSystemErrorText(unsigned number)
{
    std::string text;
    if (!LookUpSystemMessage(number, text))
        text = Tr("There is no message associated with the specified error code.");
    return text;
}
