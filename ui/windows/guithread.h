#pragma once

#include "hostplatform.h"

// The main window's handle while it runs, else null.
HWND MainWindowHandle();
