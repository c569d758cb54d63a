#pragma once

#include <functional>

class CDialog;

// Starts `job` off the window's thread and returns at once: the window stays
// responsive whatever the job waits for. A box the job shows is shown by the
// window's thread, above the window.
void RunInBackground(CDialog* window, const std::function<void()>& job);
