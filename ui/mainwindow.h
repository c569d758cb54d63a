#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the main window is started with, from the application that runs it.
struct MainWindowStart
{
    // The command line after the program's name: the main window fills its
    // fields from the names on it.
    std::string commandLine;
    // The same as separate arguments, where the host handed them over so:
    // the names are then taken from here, whole.
    std::optional<std::vector<std::string>> arguments;
    // Help > Documentation and F1: opens the help page, or says in a box why
    // it can't. Called off the window's thread.
    std::function<void()> openDocumentation;
};

// Runs the main window modally, as the application's main window, and
// returns once it has closed.
void RunMainWindow(const MainWindowStart& start);
