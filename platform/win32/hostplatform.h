#pragma once

// The system's own headers, for shared code: the types and answers of message
// boxes and the handles of modules and their resources come from there.
#include <windows.h>

// The framework's window methods keep their own names: the system's generic
// names for its ANSI calls are macros that would rename them.
#undef GetWindowText
#undef SetWindowText
#undef SetDlgItemText
