#pragma once

#include "tools/preprocess.h"
#include "tools/scripterror.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What a resource script says, as far as the program needs it on a host
// without a resource compiler.

// A statement between a VERSIONINFO's BEGIN and END: a BLOCK with statements
// of its own, or a VALUE holding text or a list of 16-bit numbers.
struct VersionEntry
{
    enum Kind
    {
        Block,
        Text,
        Numbers
    } kind = Block;
    std::string key;
    std::string text; // UTF-8
    std::vector<std::uint16_t> numbers;
    std::vector<VersionEntry> children;
};

struct VersionResource
{
    unsigned id = 1;
    unsigned language = 0x0409; // the LANGUAGE in force where it stands
    std::array<std::uint16_t, 4> fileVersion{};
    std::array<std::uint16_t, 4> productVersion{};
    std::uint32_t fileFlagsMask = 0;
    std::uint32_t fileFlags = 0;
    std::uint32_t fileOs = 0;
    std::uint32_t fileType = 0;
    std::uint32_t fileSubtype = 0;
    std::vector<VersionEntry> entries;
};

// Window styles that the dialog tables carry.
inline constexpr std::int64_t kStyleTabStop = 0x00010000;
inline constexpr std::int64_t kStyleGroup = 0x00020000;
inline constexpr std::int64_t kStyleMinimizeBox = 0x00020000;
inline constexpr std::int64_t kStyleNoPrefix = 0x80;
// An edit control's: more than one line, and not for typing in.
inline constexpr std::int64_t kStyleMultiline = 0x4;
inline constexpr std::int64_t kStyleReadOnly = 0x800;
inline constexpr std::int64_t kExStyleAcceptFiles = 0x10;

struct ControlResource
{
    std::string kind; // the ControlTemplate kind
    std::int64_t id = 0;
    bool hasText = false;
    std::string text;
    std::int64_t x = 0, y = 0, cx = 0, cy = 0;
    std::int64_t style = 0;
    bool isDefault = false;
};

struct DialogResource
{
    std::int64_t id = 0;
    std::string caption;
    std::int64_t cx = 0, cy = 0;
    std::int64_t menuId = 0;
    std::int64_t style = 0, exStyle = 0;
    std::vector<ControlResource> controls;
};

struct MenuResource
{
    std::int64_t id = 0;
    // Each popup's text and items; an item with id 0 and no text is a separator.
    std::vector<std::pair<std::string, std::vector<std::pair<std::int64_t, std::string>>>> popups;
};

struct ResourceScript
{
    std::optional<VersionResource> version;
    std::vector<DialogResource> dialogs;
    std::vector<MenuResource> menus;
};

// Reads a preprocessed script: LANGUAGE primary, sub; "id VERSIONINFO" with
// its fixed statements and BEGIN/END blocks of BLOCK "name" and VALUE "name",
// "text" or VALUE "name", number, ...; "id DIALOGEX x, y, cx, cy" with STYLE,
// EXSTYLE, CAPTION, MENU and FONT and a BEGIN/END list of LTEXT, PUSHBUTTON,
// DEFPUSHBUTTON, EDITTEXT and ICON controls; "id MENU" with POPUP and MENUITEM
// (or MENUITEM SEPARATOR); and "id ICON file" and "id 24 file", which only the
// Windows program carries. Ids and styles are numbers, names in `defines`, or
// the window styles the scripts use. Throws ScriptError.
ResourceScript ParseResourceScript(std::string source, ScriptDefines defines);

// Reads the script at `path` with what it #includes, looked for beside it and
// then in `folders`. Throws ScriptError.
ResourceScript ReadResourceScript(const std::string& path, std::vector<std::string> folders);
