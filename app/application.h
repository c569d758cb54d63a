#pragma once

#include <optional>
#include <string>
#include <vector>

// The application: the command-line switches handled before any window exists,
// then the interactive main window.
class CCompareApp
{
public:
    CCompareApp() = default;
    virtual ~CCompareApp() = default;

    // Runs the command line's job, or the main window when it names none.
    // Always returns false: the application ends when the window closes.
    virtual bool InitInstance();

    // Ends the process when the line holds /doc, /? or /cmd; returns otherwise.
    void ProcessCommandLine();

    // The interactive start: runs the main window modally with the command
    // line, or, where it can't be opened, says so and ends the process with 1.
    void RunMainWindow();

    // The box's answer: 0 when the usage could not be shown at all.
    int ShowUsage();
    // 0 when the help page was opened, else the shell's result after a message.
    int OpenDocumentation();

    // The command-line text after the program's own name.
    std::string m_lpCmdLine;
    // The same as separate arguments, when the host handed them over so; the
    // switches and names are then read from here.
    std::optional<std::vector<std::string>> m_arguments;
};

extern CCompareApp theApp;

// The usage text that /? shows: each host's own, with the commands as its
// users type them.
extern const char* const kUsageText;
