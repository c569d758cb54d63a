#pragma once

// What `korvello --help` prints: a Unix-style usage for the terminal. The
// usage message of /? is another text (kUsageText) and keeps its own form,
// naming its commands as this text does.
extern const char* const kTerminalHelp;

// The licence line that `korvello --version` prints under the copyright.
extern const char* const kLicenseLine;
