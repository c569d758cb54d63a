#pragma once

#include <string>
#include <vector>

// The names on a command line that opens the window, at most two: the line
// is trimmed; a double quote starts a name that runs to the next one (empty
// names count); any other byte but a space starts a name that runs to the
// next space or double quote, which it consumes.
std::vector<std::string> ScanFileFields(std::string line);
