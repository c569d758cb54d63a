/*
 * Turns a command line into a CommandLineRequest, from one text or from separate arguments.
 * ParseCommandLine looks for switches with HasSwitch, outside double quotes, and takes names with
 * ScanQuotedNames, inside them; ParseArguments compares whole arguments instead.
 * CommandLineFromArgs prepares the input for both: it builds a line the text parser could read and
 * keeps the arguments beside it. The request stays Interactive when no deciding switch is found,
 * and names are collected only for /cmd.
 */
#include "app/commandline.h"

#include "platform/text.h"

#include <algorithm>
#include <cstring>

namespace {

// The switches, each an argument of its own when the host hands over separate
// arguments; /doc, /? and /cmd decide in this order.
constexpr std::string_view kDocumentation = "/doc";
constexpr std::string_view kUsage = "/?";
constexpr std::string_view kCompare = "/cmd";
constexpr std::string_view kShowErrors = "/err";
constexpr std::string_view kListDifferences = "/list";

bool IsSwitch(std::string_view argument)
{
    return argument == kCompare || argument == kShowErrors || argument == kListDifferences ||
           argument == kDocumentation || argument == kUsage;
}

} // namespace

bool HasSwitch(std::string_view line, std::string_view switchText)
{
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t quote = line.find('"', pos);
        // Without a further quote, quote - pos is a huge count that substr cuts to the end of the
        // line. In /cmd "a /err" only the text before the first quote is searched, so /err stays
        // part of the name.
        const std::string_view unquoted = line.substr(pos, quote - pos);
        if (unquoted.find(switchText) != std::string_view::npos)
            return true;
        if (quote == std::string_view::npos)
            break;
        const std::size_t close = line.find('"', quote + 1);
        if (close == std::string_view::npos)
            break;
        pos = close + 1;
    }
    return false;
}

QuotedNames ScanQuotedNames(std::string_view line)
{
    QuotedNames names;
    std::size_t pos = 0;
    while ((pos = line.find('"', pos)) != std::string_view::npos) {
        const std::size_t start = pos + 1;
        const std::size_t close = line.find('"', start);
        const std::string_view name = line.substr(start, close - start);
        // Testing the stored name rather than a counter is what skips leading empty names: "" "a"
        // "b" gives a and b, while "a" "" gives a and an empty second.
        if (names.first.empty()) {
            names.first = name;
        } else {
            names.second = name;
            break;
        }
        if (close == std::string_view::npos)
            break;
        pos = close + 1;
    }
    return names;
}

CommandLineRequest ParseCommandLine(std::string line)
{
    TrimRight(line);
    TrimLeft(line);
    CommandLineRequest request;
    if (HasSwitch(line, kDocumentation)) {
        request.kind = CommandLineRequest::Documentation;
    } else if (HasSwitch(line, kUsage)) {
        request.kind = CommandLineRequest::Usage;
    } else if (HasSwitch(line, kCompare)) {
        request.kind = CommandLineRequest::Compare;
        request.showErrors = HasSwitch(line, kShowErrors);
        request.listDifferences = HasSwitch(line, kListDifferences);
        request.names = ScanQuotedNames(line);
    }
    return request;
}

CommandLineRequest ParseArguments(const std::vector<std::string>& arguments)
{
    const auto has = [&](std::string_view switchText) {
        return std::find(arguments.begin(), arguments.end(), switchText) != arguments.end();
    };
    CommandLineRequest request;
    if (has(kDocumentation)) {
        request.kind = CommandLineRequest::Documentation;
    } else if (has(kUsage)) {
        request.kind = CommandLineRequest::Usage;
    } else if (has(kCompare)) {
        request.kind = CommandLineRequest::Compare;
        request.showErrors = has(kShowErrors);
        request.listDifferences = has(kListDifferences);
        // /doc and /? cannot occur here, since either would have decided above; what is not one of
        // the three remaining switches is a name.
        for (const std::string& argument : arguments) {
            if (argument == kCompare || argument == kShowErrors || argument == kListDifferences)
                continue;
            if (request.names.first.empty()) {
                request.names.first = argument;
            } else {
                request.names.second = argument;
                break;
            }
        }
    }
    return request;
}

HostCommandLine CommandLineFromArgs(int argc, const char* const* argv)
{
    HostCommandLine command;
    // The early return leaves arguments unset, which makes the application parse this line as
    // text.
    if (argc == 2 && std::strchr(argv[1], '"') != nullptr) {
        command.line = argv[1];
        return command;
    }
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (i > 1)
            command.line += ' ';
        // Switches stay unquoted because HasSwitch ignores quoted text: the arguments /cmd and a b
        // become /cmd "a b".
        if (IsSwitch(argument)) {
            command.line += argument;
        } else {
            command.line += '"';
            command.line += argument;
            command.line += '"';
        }
        arguments.emplace_back(argument);
    }
    command.arguments = std::move(arguments);
    return command;
}
