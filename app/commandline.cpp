#include "app/commandline.h"

#include "platform/text.h"

#include <algorithm>

bool HasSwitch(std::string_view line, std::string_view switchText)
{
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t quote = line.find('"', pos);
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
    if (HasSwitch(line, "/doc")) {
        request.kind = CommandLineRequest::Documentation;
    } else if (HasSwitch(line, "/?")) {
        request.kind = CommandLineRequest::Usage;
    } else if (HasSwitch(line, "/cmd")) {
        request.kind = CommandLineRequest::Compare;
        request.showErrors = HasSwitch(line, "/err");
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
    if (has("/doc")) {
        request.kind = CommandLineRequest::Documentation;
    } else if (has("/?")) {
        request.kind = CommandLineRequest::Usage;
    } else if (has("/cmd")) {
        request.kind = CommandLineRequest::Compare;
        request.showErrors = has("/err");
        for (const std::string& argument : arguments) {
            if (argument == "/cmd" || argument == "/err")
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
