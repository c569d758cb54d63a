#pragma once

#include <functional>

class QWidget;

// Runs `job` on a worker thread while `window` waits, busy but repainting, and
// returns once it has run. When the job shows a box, the box is shown by the
// windows' thread and the window is free again while it is open.
void RunInBackground(QWidget* window, const std::function<void()>& job);
