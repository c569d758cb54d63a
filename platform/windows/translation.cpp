#include "platform/translation.h"

#include "platform/catalogue.h"
#include "platform/resource.h"
#include "platform/windows/widetext.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Where a language library keeps its catalogue, as the build puts it there.
constexpr WORD kCatalogueId = 1;

CMessageCatalogue g_catalogue;

// The program's file version, from its fixed version information.
bool FileVersionOf(HMODULE module, DWORD& high, DWORD& low)
{
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16));
    const HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const auto* block = static_cast<const unsigned char*>(loaded ? LockResource(loaded) : nullptr);
    if (block == nullptr || SizeofResource(module, found) < 40 + 52)
        return false;
    // VS_FIXEDFILEINFO follows the block's header and its key, 32-bit
    // aligned: its signature says where.
    for (DWORD at = 0; at + sizeof(VS_FIXEDFILEINFO) <= SizeofResource(module, found); at += 4) {
        VS_FIXEDFILEINFO info;
        std::memcpy(&info, block + at, sizeof info);
        if (info.dwSignature == 0xFEEF04BD) {
            high = info.dwFileVersionMS;
            low = info.dwFileVersionLS;
            return true;
        }
    }
    return false;
}

// The user's display languages, most wanted first ("de-DE", "zh-CN").
std::vector<std::wstring> DisplayLanguages()
{
    std::vector<std::wstring> languages;
    ULONG count = 0;
    ULONG size = 0;
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) && size > 0) {
        std::wstring names(size, L'\0');
        if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) {
            for (const wchar_t* name = names.c_str(); *name != L'\0'; name += wcslen(name) + 1)
                languages.emplace_back(name);
        }
    }
    if (languages.empty()) {
        wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
        if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                             LOCALE_NAME_MAX_LENGTH, 0) > 0)
            languages.emplace_back(name);
    }
    return languages;
}

// The library names that serve a language, the closest first: "de-DE" is
// served by Korvello.de-DE.dll or Korvello.de.dll; Simplified Chinese by
// Korvello.zh-CN.dll, by whichever name the system gives it.
std::vector<std::wstring> LibraryNames(const std::wstring& language)
{
    if (language.rfind(L"zh-Hans", 0) == 0 || language == L"zh-CN" || language == L"zh-SG")
        return {L"zh-CN"};
    if (language.rfind(L"zh", 0) == 0)
        return {}; // Traditional Chinese has no library: English stands.
    std::vector<std::wstring> names = {language};
    const std::size_t dash = language.find(L'-');
    if (dash != std::wstring::npos)
        names.push_back(language.substr(0, dash));
    return names;
}

// The language library beside the program for the user's display language,
// of the program's own version, or null.
HMODULE OpenLanguageLibrary()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    std::wstring base(path, length);
    base.erase(base.rfind(L'.'));
    DWORD ownHigh = 0;
    DWORD ownLow = 0;
    if (!FileVersionOf(GetModuleHandleW(nullptr), ownHigh, ownLow))
        return nullptr;
    for (const std::wstring& language : DisplayLanguages()) {
        for (const std::wstring& name : LibraryNames(language)) {
            const HMODULE library =
                LoadLibraryExW((base + L"." + name + L".dll").c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
            if (library == nullptr)
                continue;
            // A library of another version would bring dialogs that don't
            // fit this program.
            DWORD high = 0;
            DWORD low = 0;
            if (FileVersionOf(library, high, low) && high == ownHigh && low == ownLow)
                return library;
            FreeLibrary(library);
        }
        if (language.rfind(L"en", 0) == 0)
            return nullptr; // English is the program's own
    }
    return nullptr;
}

} // namespace

void InitTranslations()
{
    const HMODULE library = OpenLanguageLibrary();
    if (library == nullptr)
        return;
    const HRSRC found =
        FindResourceW(library, MAKEINTRESOURCEW(kCatalogueId), MAKEINTRESOURCEW(10));
    const HGLOBAL loaded = found != nullptr ? LoadResource(library, found) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) {
        FreeLibrary(library);
        return;
    }
    // The library stays loaded for the process's life: its dialogs, menus and
    // version block are the program's resources from here on.
    g_catalogue = CMessageCatalogue(bytes, SizeofResource(library, found));
    AfxSetResourceHandle(library);
}

const char* Tr(const char* english)
{
    const char* const found = english[0] != '\0' ? g_catalogue.Find(english) : nullptr;
    return found != nullptr ? found : english;
}

const char* TrN(const char* one, const char* many, std::uint64_t count)
{
    const char* const found = g_catalogue.FindPlural(one, g_catalogue.PluralIndex(count));
    return found != nullptr ? found : count == 1 ? one : many;
}

const char* TrC(const char* context, const char* english)
{
    const std::string key = std::string(context) + '\004' + english;
    const char* const found = g_catalogue.Find(key);
    return found != nullptr ? found : english;
}

std::string CatalogueLanguage()
{
    return g_catalogue.HeaderField("Language");
}
