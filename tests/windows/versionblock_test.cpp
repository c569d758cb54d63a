// The version blocks that the Linux program's resource compiler writes,
// against what windres made of the same scripts: the executable's own block
// in Korvello.exe and the tests' blocks in their resource-only DLLs. The
// system reads windres's, so ours must be the same, byte for byte.

#include "tests/support/windowspath.h"
#include "tools/resourcescript.h"
#include "tools/versionblock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

namespace {

// The version resource with `id` in `language` that the module at `path`
// carries; empty when it has none.
std::vector<unsigned char> CompiledBlock(const std::string& path, unsigned id, unsigned language)
{
    const HMODULE module =
        LoadLibraryExA(WindowsPath(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr)
        return {};
    std::vector<unsigned char> bytes;
    const HRSRC resource =
        FindResourceExA(module, RT_VERSION, MAKEINTRESOURCEA(id), static_cast<WORD>(language));
    if (resource != nullptr) {
        const auto* data =
            static_cast<const unsigned char*>(LockResource(LoadResource(module, resource)));
        if (data != nullptr)
            bytes.assign(data, data + SizeofResource(module, resource));
    }
    FreeLibrary(module);
    return bytes;
}

// Where two blocks part, or "" when they don't.
std::string Difference(const std::vector<unsigned char>& ours,
                       const std::vector<unsigned char>& windres)
{
    if (ours == windres)
        return "";
    // The root's length word differs whenever anything else does: look past it.
    const std::size_t common = std::min(ours.size(), windres.size());
    std::size_t at = std::min<std::size_t>(2, common);
    while (at < common && ours[at] == windres[at])
        ++at;
    if (at == common && ours.size() == windres.size())
        at = 0;
    char text[160];
    std::snprintf(text, sizeof text,
                  "ours is %zu bytes, windres's %zu; they part at offset 0x%zX: %s against %s",
                  ours.size(), windres.size(), at,
                  at < ours.size() ? std::to_string(ours[at]).c_str() : "the end",
                  at < windres.size() ? std::to_string(windres[at]).c_str() : "the end");
    return text;
}

TEST(VersionBlock, IsWhatWindresMakesOfTheSameScript)
{
    const std::string data = KORVELLO_TEST_DATA;
    struct
    {
        std::string script;
        std::vector<std::string> includes;
        std::string module;
    } cases[] = {
        {KORVELLO_SCRIPT, {WindowsPath(KORVELLO_SCRIPT_INCLUDES)}, KORVELLO_BINARY},
        {data + "/ampersand.rc", {}, "fixture_ampersand.dll"},
        {data + "/escapes.rc", {}, "fixture_escapes.dll"},
        {data + "/no_translation.rc", {}, "fixture_no_translation.dll"},
        {data + "/sparse.rc", {}, "fixture_sparse.dll"},
        {data + "/two_pairs.rc", {}, "fixture_two_pairs.dll"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const ResourceScript script = ReadResourceScript(WindowsPath(c.script), c.includes);
        if (!script.version) {
            ADD_FAILURE() << "no VERSIONINFO read";
            continue;
        }
        const std::vector<unsigned char> windres =
            CompiledBlock(c.module, script.version->id, script.version->language);
        if (windres.empty()) {
            ADD_FAILURE() << c.module << " has no version resource with the script's id and "
                          << "language";
            continue;
        }
        EXPECT_EQ(Difference(WriteVersionBlock(*script.version), windres), "");
    }
}

} // namespace
