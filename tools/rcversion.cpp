// Korvello's resource compiler for hosts without one: reads a resource
// script and writes what the program needs of it as C++ source.
//
//   rcversion [-I DIR]... SCRIPT OUTPUT.cpp SYMBOL
//       the version block, compiled into the binary version-information
//       format, as the module SYMBOL's resources
//   rcversion --dialogs [-I DIR]... SCRIPT OUTPUT.cpp [LANGUAGE=SCRIPT]...
//       the dialogs and menus, as the templates FindDialogTemplate and
//       FindMenuTemplate hand out: SCRIPT's, and each language's from its
//       own script, for the catalogue's language
//
// The script's #includes with quotes are looked for beside it and then in the
// -I folders; its text is UTF-8. resourcescript.h says what it may hold.

#include "tools/generatedsource.h"
#include "tools/resourcescript.h"
#include "tools/versionblock.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool dialogs = !args.empty() && args.front() == "--dialogs";
    if (dialogs)
        args.erase(args.begin());
    std::vector<std::string> folders;
    while (args.size() >= 2 && args.front() == "-I") {
        folders.push_back(args[1]);
        args.erase(args.begin(), args.begin() + 2);
    }
    if (dialogs ? args.size() < 2u : args.size() != 3u) {
        std::cerr << "usage: rcversion [-I DIR]... SCRIPT OUTPUT.cpp SYMBOL\n"
                     "       rcversion --dialogs [-I DIR]... SCRIPT OUTPUT.cpp "
                     "[LANGUAGE=SCRIPT]...\n";
        return 2;
    }
    std::string script = args[0];
    try {
        const ResourceScript compiled = ReadResourceScript(script, folders);
        std::string text;
        if (dialogs) {
            std::vector<LanguageScript> scripts = {{"", script, compiled}};
            for (std::size_t i = 2; i < args.size(); ++i) {
                const std::size_t equals = args[i].find('=');
                if (equals == std::string::npos)
                    throw ScriptError(0, "not LANGUAGE=SCRIPT: " + args[i]);
                script = args[i].substr(equals + 1);
                scripts.push_back(
                    {args[i].substr(0, equals), script, ReadResourceScript(script, folders)});
            }
            text = DialogSource(scripts);
        } else if (compiled.version) {
            text = VersionSource(*compiled.version, WriteVersionBlock(*compiled.version), script,
                                 args[2]);
        } else {
            throw ScriptError(0, "no VERSIONINFO in the script");
        }
        std::ofstream file(args[1], std::ios::binary | std::ios::trunc);
        file << text;
        if (!file)
            throw ScriptError(0, "cannot write " + args[1]);
    } catch (const std::exception& e) {
        std::cerr << script << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
