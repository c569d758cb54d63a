#include "platform/translation.h"

#include "platform/process.h"

#include <clocale>
#include <cstring>
#include <libintl.h>
#include <string>

namespace {

constexpr const char* kDomain = "korvello";

// The catalogues stand where an install puts them, beside the program's
// own folder: share/locale/LL/LC_MESSAGES/korvello.mo (the build lays them
// out the same way).
std::string CatalogueFolder()
{
    std::string folder = ModuleFileName();
    const std::size_t slash = folder.rfind('/');
    if (slash == std::string::npos)
        return {};
    folder.erase(slash);
    return folder + "/../share/locale";
}

} // namespace

void InitTranslations()
{
    // gettext's rules: LANGUAGE, then LC_ALL, LC_MESSAGES, LANG. Only the
    // messages take the user's locale: numbers keep the C locale's rules,
    // which the program's own texts rely on. Characters are UTF-8, as the
    // catalogues are: the C library's own texts (strerror) come in the
    // user's language without their letters turned into question marks.
    const char* const messages = std::setlocale(LC_MESSAGES, "");
    // The C locale's messages are English, LANGUAGE or not (gettext's rule
    // too): then there is nothing to look up, and a run pays for no locale
    // files.
    if (messages == nullptr || std::strcmp(messages, "C") == 0 ||
        std::strcmp(messages, "POSIX") == 0)
        return;
    std::setlocale(LC_CTYPE, "C.UTF-8");
    const std::string folder = CatalogueFolder();
    if (!folder.empty())
        bindtextdomain(kDomain, folder.c_str());
    bind_textdomain_codeset(kDomain, "UTF-8");
}

const char* Tr(const char* english)
{
    return english[0] == '\0' ? english : dgettext(kDomain, english);
}

const char* TrN(const char* one, const char* many, std::uint64_t count)
{
    return dngettext(kDomain, one, many, static_cast<unsigned long>(count));
}

const char* TrC(const char* context, const char* english)
{
    // The catalogue's key: the context, byte 4, the text.
    const std::string key = std::string(context) + '\004' + english;
    const char* const found = dgettext(kDomain, key.c_str());
    return found == key.c_str() ? english : found;
}

std::string CatalogueLanguage()
{
    // The catalogue in use answers the empty text with its header.
    const char* const header = dgettext(kDomain, "");
    const char* const field = std::strstr(header, "Language: ");
    if (field == nullptr)
        return {};
    const char* const start = field + std::strlen("Language: ");
    return std::string(start, std::strcspn(start, "\n"));
}
