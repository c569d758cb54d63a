#pragma once

#include <map>
#include <string>
#include <vector>

struct ProcessResult
{
    int status = -1; // the exit status, or -1 when the process did not exit
    int signal = 0;  // the signal that ended it, where one did
    std::string out;
    std::string err;
};

// Runs a program with `args` (argv[1..]) and an environment built from this
// process's one with `env` applied (an empty value removes a variable), and
// waits for it. Standard input is empty.
ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env = {});

// The korvello executable of this build, run without a display.
ProcessResult RunKorvello(const std::vector<std::string>& args,
                          const std::map<std::string, std::string>& env = {});

extern const char* const kKorvelloBinary;
