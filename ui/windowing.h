#pragma once

// The windows' session, from the start of the main window's run to its end,
// and the thread that runs the windows.

#include <functional>

class CDialog;

// Readies the host's windows for the main window's life (the common controls,
// the COM apartment the file dialog wants), and puts them away after it.
void InitWindowing();
void EndWindowing();

// The main window while it runs, else null: the owner of every box and
// dialog that names none.
CDialog* AfxGetMainWnd();
// Makes `window` the main window (null: none): the main window's run does,
// for its length, or a test in its place.
void SetMainWindow(CDialog* window);

// Runs `job` on the thread that runs the windows, from any thread, and
// returns once it has run; at once when called there, or while there are no
// windows to run (no application yet, or no main window).
void RunOnGuiThread(const std::function<void()>& job);
