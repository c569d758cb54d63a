#pragma once

#include <string>

// Ends the process at once with `code`, after flushing standard output and
// standard error; no destructor runs. The exit status keeps the low 8 bits.
[[noreturn]] void ExitProcess(unsigned code);

// The command-line text after the program's name, rebuilt from argv[1..] so
// that it reads as it would have been typed on a Windows command line: words
// joined by single spaces, each wrapped in double quotes except the switches
// /cmd, /err, /doc and /? and words that hold a double quote themselves.
// -h and --help stand for /?.
std::string CommandLineFromArgs(int argc, const char* const* argv);

// The running executable's full path.
std::string GetModuleFileNameA();

// The executable's file name without its extension: the caption of the
// application's message boxes.
std::string ApplicationTitle();
