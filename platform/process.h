#pragma once

#include <string>

// Ends the process at once with `code`, after flushing standard output and
// standard error; no destructor runs. Where the host keeps only the low 8
// bits of an exit status, 1000 arrives as 232.
[[noreturn]] void EndProcess(unsigned code);

// Readies the process before anything else runs: the system's own boxes and
// signals for failures that the program reports itself are turned off (a
// lease break, a closed pipe, a missing medium), and a failure that nothing
// catches (memory running out before the engine's own handlers) ends the
// process with status 1 instead of an abort.
void InitProcess();

// How many processors this process may run on at once: those its affinity
// allows, or fewer where a CPU quota (a cgroup's, a job's) allows less time.
// At least 1.
unsigned UsableProcessors();

// The running executable's full path.
std::string ModuleFileName();

// The executable's file name without its extension: the caption of the
// application's message boxes.
std::string ApplicationTitle();
