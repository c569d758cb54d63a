#pragma once

#include "platform/resource.h"

#include <string>

// The standard strings of a module's version resource. Whatever can't be
// found reads as an empty string.
class CVersionInfo
{
public:
    // With `bLoad`, fills the fields from the executable's own resource.
    explicit CVersionInfo(bool bLoad);

    void Reset();

    // With a key: the value stored under it, the fields untouched. With an
    // empty key: fills all twelve fields and returns "". A null module means
    // the application's resource module.
    std::string Query(HMODULE hModule, const std::string& strKey);

    std::string m_strComments;
    std::string m_strCompanyName;
    std::string m_strFileDescription;
    std::string m_strFileVersion;
    std::string m_strInternalName;
    std::string m_strLegalCopyright;
    std::string m_strLegalTrademarks;
    std::string m_strOriginalFilename;
    std::string m_strPrivateBuild;
    std::string m_strProductName;
    std::string m_strProductVersion;
    std::string m_strSpecialBuild;
};

// "Korvello Version 1.0.0.0": the product name and the file version.
std::string VersionLine(const CVersionInfo& info);
