#pragma once

// The system's own headers, for shared code: the types and answers of message
// boxes and the handles of modules and their resources come from there. This
// is the one place where they enter it.
#include <windows.h>

// The system's generic names for its calls are macros for their A or W forms,
// and would rename the members of the window classes (ui/dialog.h) that have
// the same names: undone here, for every unit that includes shared code.
// Windows code calls the A or W form by its own name.
#undef GetDlgItemText
#undef SetDlgItemText
#undef GetWindowText
#undef SetWindowText

// What separates the folders of a path, and the program's name where its
// file's name can't be had.
constexpr const char* kPathSeparators = "\\/";
constexpr const char* kProgramName = "Korvello";
