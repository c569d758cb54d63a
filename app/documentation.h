#pragma once

#include <string>

// The running executable's full path.
std::string GetModulePath();

// The system's text for an error number, or a fixed sentence when it has none.
std::string GetSystemErrorText(unsigned number);

// The help page that belongs to the executable at `modulePath`. On Windows:
// the path cut before its last dot, folders included, and ".htm" appended.
// On Linux: its file name with the last extension replaced by ".htm", or with
// ".htm" appended when the name has none. Folders' names are left alone. The
// page beside the executable comes first (the build tree keeps it there); when
// it is missing and an installed page exists in ../share/doc/korvello/
// (korvello.htm), that one.
std::string DocumentationPath(const std::string& modulePath);

// The page in the language of the catalogue in use, beside the English one
// and named by its language (korvello.de.htm beside korvello.htm), where it
// exists; otherwise the English page itself.
std::string PageInTheUsersLanguage(const std::string& englishPage);
