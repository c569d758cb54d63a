#pragma once

#include <string>

class QWidget;

// Runs one comparison of the main window on a worker thread and returns its
// result code once it has ended, while the window keeps repainting. The
// verdict or failure box is shown by the windows' thread while the engine
// still holds both files. A comparison that takes longer than half a second
// shows a progress window, modal to `window`, whose Cancel stops it: then no
// box is shown and the result is kCompareCancelled.
int RunComparison(QWidget* window, const std::string& file1, const std::string& file2);

// How long a comparison runs before its progress window shows, in
// milliseconds (a test shortens it).
void SetProgressDelayForTesting(int milliseconds);
