#pragma once

#include "tools/resourcescript.h"

#include <string>
#include <vector>

// The C++ source of the dialog and menu tables that FindDialogTemplate and
// FindMenuTemplate hand out (ui/dialogtemplate.h).
std::string DialogSource(const ResourceScript& script, const std::string& scriptName);

// The C++ source of a resource module named `symbol` (platform/resource.h)
// that holds `block` as its version resource.
std::string VersionSource(const VersionResource& version, const std::vector<unsigned char>& block,
                          const std::string& scriptName, const std::string& symbol);
