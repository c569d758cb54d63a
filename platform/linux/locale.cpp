/*
 * Turns the locale named in the environment into a numeric language identifier. The first
 * non-empty variable of three is cut down to its language and country, then looked up in a fixed
 * table, first whole and then by language alone. What matches neither way becomes US English.
 */
#include "platform/resource.h"

#include <cstdlib>
#include <string_view>

namespace {

struct LocaleLanguage
{
    std::string_view name; // "ll" or "ll_CC"
    std::uint16_t id;
};

// Language identifiers of the common locales; a bare language stands for its
// main country.
constexpr LocaleLanguage kLanguages[] = {
    {"en_US", 0x0409}, {"en_GB", 0x0809}, {"en_AU", 0x0C09}, {"en_CA", 0x1009}, {"en_NZ", 0x1409},
    {"en_IE", 0x1809}, {"en", 0x0409},    {"de_DE", 0x0407}, {"de_CH", 0x0807}, {"de_AT", 0x0C07},
    {"de", 0x0407},    {"fr_FR", 0x040C}, {"fr_BE", 0x080C}, {"fr_CA", 0x0C0C}, {"fr_CH", 0x100C},
    {"fr", 0x040C},    {"es_ES", 0x0C0A}, {"es_MX", 0x080A}, {"es", 0x0C0A},    {"it_IT", 0x0410},
    {"it_CH", 0x0810}, {"it", 0x0410},    {"nl_NL", 0x0413}, {"nl_BE", 0x0813}, {"nl", 0x0413},
    {"pt_BR", 0x0416}, {"pt_PT", 0x0816}, {"pt", 0x0816},    {"sv", 0x041D},    {"da", 0x0406},
    {"nb", 0x0414},    {"no", 0x0414},    {"fi", 0x040B},    {"pl", 0x0415},    {"cs", 0x0405},
    {"sk", 0x041B},    {"hu", 0x040E},    {"ru", 0x0419},    {"uk", 0x0422},    {"el", 0x0408},
    {"tr", 0x041F},    {"ja", 0x0411},    {"ko", 0x0412},    {"zh_CN", 0x0804}, {"zh_TW", 0x0404},
    {"zh_HK", 0x0C04}, {"zh", 0x0804},
};

constexpr std::uint16_t kUsEnglish = 0x0409;

} // namespace

std::uint16_t UserDefaultLanguage()
{
    const char* value = nullptr;
    // An empty variable counts as unset, so the search goes on to the next name.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            break;
    }
    // The loop may also end with the last variable's null or empty value, and a string_view must
    // not be built from null.
    if (value == nullptr || *value == '\0')
        return kUsEnglish;
    std::string_view locale = value;
    locale = locale.substr(0, locale.find_first_of(".@")); // "de_DE.UTF-8@euro"
    const std::string_view language = locale.substr(0, locale.find('_'));
    for (const LocaleLanguage& entry : kLanguages) {
        if (entry.name == locale)
            return entry.id;
    }
    // A country without an entry of its own falls back to its language: "de_LU" is not in the
    // table, "de" gives 0x0407. "C" fails both searches.
    for (const LocaleLanguage& entry : kLanguages) {
        if (entry.name == language)
            return entry.id;
    }
    return kUsEnglish;
}
