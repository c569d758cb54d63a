/*
 * Separates a script's directives from its text and gathers the integers they name. Preprocess
 * starts a recursion at depth zero, and each quoted include is read whole and passed through the
 * same function one level deeper. All levels write to one map, so a later definition replaces an
 * earlier one of the same name.
 */
#include "tools/preprocess.h"

#include "tools/scripterror.h"

#include <fstream>
#include <sstream>

namespace {

// Deeper than any real script goes; a file that includes itself stops here.
constexpr int kMaxIncludeDepth = 16;

std::string PreprocessAt(const std::string& source, const std::vector<std::string>& folders,
                         ScriptDefines& defines, int depth)
{
    std::istringstream lines(source);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        // Extraction skips whitespace, so an indented directive still counts and a carriage return
        // at the line's end stays out of the value.
        std::istringstream words(line);
        std::string directive;
        words >> directive;
        if (directive.empty() || directive[0] != '#') {
            out += line;
            out += '\n';
            continue;
        }
        out += '\n';
        std::string first, second;
        words >> first >> second;
        if (directive == "#include" && first.size() > 2 && first.front() == '"') {
            const std::string name = first.substr(1, first.size() - 2);
            if (depth >= kMaxIncludeDepth)
                throw ScriptError(0, "includes nested too deep at " + name);
            std::string found;
            for (const std::string& folder : folders) {
                if (std::ifstream(folder + "/" + name)) {
                    found = folder + "/" + name;
                    break;
                }
            }
            if (found.empty())
                throw ScriptError(0, "cannot find " + name);
            // The returned text is dropped: an include contributes only its numbers, through the
            // shared map.
            PreprocessAt(ReadWholeFile(found), folders, defines, depth + 1);
        } else if (directive == "#define" && !second.empty()) {
            std::string value = second;
            if (value.size() > 2 && value.front() == '(' && value.back() == ')')
                value = value.substr(1, value.size() - 2);
            try {
                std::size_t used = 0;
                // Base 0 lets the prefix pick the radix: (0x10) loses its parentheses above and
                // becomes 16.
                const std::int64_t number = std::stoll(value, &used, 0);
                // stoll stops at the first character it cannot use, so 12abc gives 12 with used at
                // 2 of 5 and is not stored.
                if (used == value.size())
                    defines[first] = number;
            } catch (const std::exception&) {
                // Not a number: nothing a script's id could be.
            }
        }
    }
    return out;
}

} // namespace

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ScriptError(0, "cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Preprocess(const std::string& source, const std::vector<std::string>& folders,
                       ScriptDefines& defines)
{
    return PreprocessAt(source, folders, defines, 0);
}
