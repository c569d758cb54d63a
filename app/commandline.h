#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// True when `switchText` stands in the line outside double quotes, on its own
// or inside a longer word. Quotes pair up from the left; an unclosed quote runs
// to the end of the line. File names never hold switches.
bool HasSwitch(std::string_view line, std::string_view switchText);

// The first two names of a /cmd line: each runs from a double quote to the
// next one (or to the end of the line). An empty name does not count as the
// first; once the first is found, the next name, even an empty one, is the
// second and the scan stops.
struct QuotedNames
{
    std::string first;
    std::string second;
};
QuotedNames ScanQuotedNames(std::string_view line);

// What a command line asks for before any window exists.
struct CommandLineRequest
{
    enum Kind
    {
        Interactive,
        Documentation,
        Usage,
        Compare
    } kind = Interactive;
    bool showErrors = false;
    // With /cmd: every difference listed on standard output.
    bool listDifferences = false;
    QuotedNames names;
};

// Trims the line and decides: /doc, /? and /cmd are tested in this order and
// the first found decides.
CommandLineRequest ParseCommandLine(std::string line);

// The same decision over separate arguments: an argument that is exactly
// /doc, /?, /cmd, /err or /list is that switch, and every other one is a
// name, taken whole. The names pair up as on a line: the first non-empty one, then the next.
CommandLineRequest ParseArguments(const std::vector<std::string>& arguments);

// The command line as a host that hands over separate arguments gives it.
struct HostCommandLine
{
    // The text after the program's name as it would read on a Windows command
    // line: the arguments joined by single spaces, each in double quotes except
    // the switches. A sole argument that holds a double quote is the whole
    // line handed over as one text, and stands as it is.
    std::string line;
    // The arguments themselves, unless the line came as that one text. Names
    // are then taken from here, whole, double quotes included.
    std::optional<std::vector<std::string>> arguments;
};
HostCommandLine CommandLineFromArgs(int argc, const char* const* argv);
