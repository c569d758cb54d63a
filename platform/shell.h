#pragma once

#include <string>

// Opens `path` with the desktop's program for it, as the shell's "open" verb
// does, and says whether it could: a number above 32 on success, else the
// failure's number (32 or less: 2 the file does not exist, 3 its folder does
// not, 5 it can't be read, 8 memory ran out, 31 no program could open it).
int ShellOpen(const std::string& path);

// The system's text for an error number, ending with a line break; false when
// it has none.
bool LookUpSystemMessage(unsigned number, std::string& text);
