/*
 * Finds the help page in the user's language and puts system error numbers into words, falling
 * back to the English page or a fixed sentence when nothing better is there.
 */
#include "app/documentation.h"

#include "platform/file.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "platform/translation.h"

#include <string_view>

std::string GetModulePath()
{
    return ModuleFileName();
}

std::string PageInTheUsersLanguage(const std::string& englishPage)
{
    const std::string language = CatalogueLanguage();
    constexpr std::string_view kEnd = ".htm";
    if (language.empty() || !englishPage.ends_with(kEnd))
        return englishPage;
    // For help.htm and fr, 8 - 4 = 4 characters are kept, giving help.fr.htm.
    const std::string translated =
        englishPage.substr(0, englishPage.size() - kEnd.size()) + "." + language + ".htm";
    return GetPathKind(translated.c_str()) == PathKind::Other ? translated : englishPage;
}

std::string GetSystemErrorText(unsigned number)
{
    std::string text;
    if (!LookUpSystemMessage(number, text))
        text = Tr("There is no message associated with the specified error code.");
    return text;
}
