#pragma once

#include "hostplatform.h"

#include <functional>

// The main window's handle while it runs, else null.
HWND MainWindowHandle();
// Runs `job` on the main window's thread and returns once it has run; at
// once when called there, or when there is no main window.
void RunOnMainWindowThread(const std::function<void()>& job);
