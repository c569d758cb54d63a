#pragma once

#include <functional>

// Runs `job` on the thread that owns the windows and returns once it has run;
// called on that thread, it runs at once. A worker that asks the user through
// a box waits here while the box is open.
void RunOnGuiThread(const std::function<void()>& job);
