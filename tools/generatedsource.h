#pragma once

#include "tools/resourcescript.h"

#include <string>
#include <vector>

// A resource script of one language: "" for the program's own, English.
struct LanguageScript
{
    std::string language;
    std::string name;
    ResourceScript script;
};

// The C++ source of the dialog and menu tables that FindDialogTemplate and
// FindMenuTemplate hand out (ui/dialogtemplate.h): those of the catalogue's
// language where `scripts` has them, else the first script's.
std::string DialogSource(const std::vector<LanguageScript>& scripts);

// The C++ source of a resource module named `symbol` (platform/resource.h)
// that holds `block` as its version resource.
std::string VersionSource(const VersionResource& version, const std::vector<unsigned char>& block,
                          const std::string& scriptName, const std::string& symbol);
