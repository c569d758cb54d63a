#pragma once

// What `korvello --help` prints: a Unix-style usage for the terminal. The
// usage message of /? is another text (kUsageText) and keeps its own form.
extern const char* const kTerminalHelp;

// The licence line that `korvello --version` prints under the copyright.
extern const char* const kLicenseLine;
