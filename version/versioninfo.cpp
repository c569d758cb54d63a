/*
 * Reads the strings of a module's version resource. Query locates, loads and locks the resource,
 * works on a private copy, chooses a string table through StringTablePath, then looks up either
 * one key or every entry of kFields. Reset walks the same table, so a string added there is both
 * cleared and filled.
 */
#include "version/versioninfo.h"

#include <cstdio>
#include <cstring>

namespace {

struct Field
{
    // Appended straight to the table's path, hence the leading backslash.
    const char* suffix;
    std::string CVersionInfo::*member;
};

constexpr Field kFields[] = {
    {"\\Comments", &CVersionInfo::m_strComments},
    {"\\CompanyName", &CVersionInfo::m_strCompanyName},
    {"\\FileDescription", &CVersionInfo::m_strFileDescription},
    {"\\FileVersion", &CVersionInfo::m_strFileVersion},
    {"\\InternalName", &CVersionInfo::m_strInternalName},
    {"\\LegalCopyright", &CVersionInfo::m_strLegalCopyright},
    {"\\LegalTrademarks", &CVersionInfo::m_strLegalTrademarks},
    {"\\OriginalFilename", &CVersionInfo::m_strOriginalFilename},
    {"\\PrivateBuild", &CVersionInfo::m_strPrivateBuild},
    {"\\ProductName", &CVersionInfo::m_strProductName},
    {"\\ProductVersion", &CVersionInfo::m_strProductVersion},
    {"\\SpecialBuild", &CVersionInfo::m_strSpecialBuild},
};

// The string table to read: the one pair of the translation list, or else the
// user's language with code page 1252.
std::string StringTablePath(void* block)
{
    void* value = nullptr;
    unsigned length = 0;
    char path[64];
    // Four bytes are exactly one pair of 16-bit words, language then code page. A list of two
    // pairs has length 8 and takes the fallback.
    if (QueryVersionValue(block, "\\VarFileInfo\\Translation", &value, &length) && length == 4) {
        const auto* pair = static_cast<const unsigned char*>(value);
        // The words are stored low byte first, so the bytes are swapped for printing: 09 04 E4 04
        // gives "\StringFileInfo\040904E4".
        std::snprintf(path, sizeof path, "\\StringFileInfo\\%02X%02X%02X%02X", pair[1], pair[0],
                      pair[3], pair[2]);
    } else {
        // 04E4 is 1252 in hexadecimal.
        std::snprintf(path, sizeof path, "\\StringFileInfo\\%04X04E4", UserDefaultLanguage());
    }
    return path;
}

// Leaves `text` untouched when the value isn't found, so callers pass in a string that is already
// empty.
bool QueryText(void* block, const std::string& path, std::string& text)
{
    void* value = nullptr;
    unsigned length = 0;
    if (!QueryVersionValue(block, path.c_str(), &value, &length))
        return false;
    // Copies up to the terminating null, so the result outlives the block.
    text = static_cast<const char*>(value);
    return true;
}

} // namespace

CVersionInfo::CVersionInfo(bool bLoad)
{
    Reset();
    if (bLoad)
        Query(nullptr, "");
}

void CVersionInfo::Reset()
{
    for (const Field& field : kFields)
        (this->*field.member).clear();
}

std::string CVersionInfo::Query(HMODULE hModule, const std::string& strKey)
{
    const HMODULE module = hModule != nullptr ? hModule : AfxGetResourceHandle();
    const HRSRC resource = FindModuleResource(module, 1, kVersionResourceType);
    if (resource == nullptr)
        return {};
    const HGLOBAL loaded = LoadModuleResource(module, resource);
    if (loaded == nullptr)
        return {};
    const void* locked = LockModuleResource(loaded);
    if (locked == nullptr) {
        FreeModuleResource(loaded);
        return {};
    }
    // The query converts text in place, so it reads a copy of the block.
    std::vector<unsigned char> block =
        CopyVersionBlock(locked, ModuleResourceSize(module, resource));
    const std::string table = StringTablePath(block.data());
    std::string result;
    if (!strKey.empty()) {
        QueryText(block.data(), table + "\\" + strKey, result);
    } else {
        // Cleared first, so that a string this module lacks doesn't keep the value of an earlier
        // query.
        Reset();
        for (const Field& field : kFields)
            QueryText(block.data(), table + field.suffix, this->*field.member);
    }
    FreeModuleResource(loaded);
    return result;
}

std::string VersionLine(const CVersionInfo& info)
{
    return info.m_strProductName + " Version " + info.m_strFileVersion;
}
