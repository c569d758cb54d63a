#pragma once

#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
// ExitProcess is the system's: the exit code keeps all 32 bits.
#include <windows.h>
#else
// Ends the process at once with `code`, after flushing standard output and
// standard error; no destructor runs. The exit status keeps the low 8 bits.
[[noreturn]] void ExitProcess(unsigned code);
#endif

// Readies the process before anything else runs: the signal that announces a
// lease break is made harmless before any file is opened (on Windows: the
// system's critical-error and open-file boxes are turned off, so that such
// failures come back as failed calls), and a failure that nothing catches
// (memory running out before the engine's own handlers) ends the process with
// status 1 instead of an abort.
void InitProcess();

#ifndef _WIN32

// The command line as this host hands it over: separate arguments.
struct HostCommandLine
{
    // The text after the program's name as it would read on a Windows command
    // line: the arguments joined by single spaces, each in double quotes except
    // the switches /cmd, /err, /doc and /?. A sole argument that holds a double
    // quote is the whole line handed over as one text, and stands as it is.
    std::string line;
    // The arguments themselves, unless the line came as that one text. Names
    // are then taken from here, whole, double quotes included.
    std::optional<std::vector<std::string>> arguments;
};
HostCommandLine CommandLineFromArgs(int argc, const char* const* argv);
#endif

// The running executable's full path (on Windows: the system's
// GetModuleFileNameA into a MAX_PATH buffer).
std::string GetModuleFileNameA();

// The executable's file name without its extension: the caption of the
// application's message boxes.
std::string ApplicationTitle();
