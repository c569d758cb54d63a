#pragma once

#include <string>

// What `korvello --help` prints: a Unix-style usage for the terminal. The
// usage message of /? is another text (kUsageText) and keeps its own form.
extern const char* const kTerminalHelp;

// The licence line that `korvello --version` prints under the copyright.
extern const char* const kLicenseLine;

// Writes `text` to standard output and flushes it. Returns 0, or 1 after a
// message on standard error when the write failed (a full disk, a closed pipe).
int WriteToStandardOutput(const std::string& text);
