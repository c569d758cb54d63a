/*
 * Turns the text of a resource script into plain structs for its version, dialogs and menus. A
 * recursive-descent parser looks at the current token, m_token, picks a routine by the statement's
 * keyword and lets that routine consume the statement through its closing END. Reading a script
 * from disk runs the preprocessor first, and its text and #defines then feed the same parser. A
 * LANGUAGE statement changes state that later VERSIONINFO statements pick up. A mistake leaves as
 * a ScriptError, so a caller gets a whole script or none.
 */
#include "tools/resourcescript.h"

#include "tools/scriptreader.h"

namespace {

// The grammar of the statements the program's scripts use: LANGUAGE,
// VERSIONINFO, DIALOGEX with its controls, and MENU.
class Parser : private ScriptReader
{
public:
    Parser(std::string source, ScriptDefines defines)
        : ScriptReader(std::move(source), std::move(defines))
    {
    }

    // Consumes tokens to the end of the script, so a Parser serves for one call. Dialogs and menus
    // add up in script order, while a second VERSIONINFO replaces the first.
    ResourceScript Parse()
    {
        ResourceScript script;
        while (m_token.kind != Token::End) {
            // Tested before an id is read: LANGUAGE has no id in front of it, and ExpectValue
            // would look the word up as a name and fail.
            if (IsWord("LANGUAGE")) {
                Advance();
                // The primary language fills the low 10 bits and the sublanguage goes above them:
                // LANGUAGE 9, 1 gives 1 << 10 | 9 = 0x0409. Reading it in a statement of its own
                // fixes the order, which the operands of | would leave open.
                const std::uint32_t primary = ExpectNumber();
                Expect(Token::Comma);
                m_language = (ExpectNumber() << 10) | primary;
                continue;
            }
            const std::int64_t id = ExpectValue();
            if (IsWord("VERSIONINFO")) {
                Advance();
                script.version = VersionInfo(id);
            } else if (IsWord("DIALOGEX")) {
                Advance();
                script.dialogs.push_back(DialogEx(id));
            } else if (IsWord("MENU")) {
                Advance();
                script.menus.push_back(MenuBlock(id));
            } else if (IsWord("ICON") || IsWord("RCDATA") ||
                       (m_token.kind == Token::Number && m_token.number == 24)) {
                // A file only the Windows program carries: its icon, its
                // manifest, a language library's catalogue.
                Advance();
                // The file name has to be a string but is then dropped along with the id, so
                // nothing of the statement enters the result.
                ExpectString();
            } else {
                Unexpected();
            }
        }
        return script;
    }

private:
    VersionResource VersionInfo(std::int64_t id)
    {
        VersionResource version;
        version.id = static_cast<unsigned>(id);
        version.language = m_language;
        while (!IsWord("BEGIN")) {
            // Kept because ExpectWord moves on to the next token, which may stand on a later line
            // than the unknown word.
            const int line = m_token.line;
            const std::string name = ExpectWord();
            if (name == "FILEVERSION") {
                version.fileVersion = VersionNumber();
            } else if (name == "PRODUCTVERSION") {
                version.productVersion = VersionNumber();
            } else if (name == "FILEFLAGSMASK") {
                version.fileFlagsMask = ExpectNumber();
            } else if (name == "FILEFLAGS") {
                version.fileFlags = ExpectNumber();
            } else if (name == "FILEOS") {
                version.fileOs = ExpectNumber();
            } else if (name == "FILETYPE") {
                version.fileType = ExpectNumber();
            } else if (name == "FILESUBTYPE") {
                version.fileSubtype = ExpectNumber();
            } else {
                throw ScriptError(line, "unknown VERSIONINFO statement " + name);
            }
        }
        Advance();
        // VersionEntries needs the BEGIN already consumed and takes the matching END itself.
        version.entries = VersionEntries();
        return version;
    }

    // Up to four parts, the missing ones 0.
    std::array<std::uint16_t, 4> VersionNumber()
    {
        std::array<std::uint16_t, 4> parts{};
        for (std::size_t i = 0;; ++i) {
            const int line = m_token.line;
            const std::uint32_t part = ExpectNumber();
            // Refuses a fifth number, or a part such as 65536, before it is stored or cut to 16
            // bits. "1, 2" returns at i = 1 with {1, 2, 0, 0}; a trailing comma fails in
            // ExpectNumber.
            if (i >= parts.size() || part > 0xFFFF)
                throw ScriptError(line, "a version is up to four numbers of 0 to 65535");
            parts[i] = static_cast<std::uint16_t>(part);
            if (m_token.kind != Token::Comma)
                return parts;
            Advance();
        }
    }

    // The statements up to the END of the current BEGIN, and the END.
    std::vector<VersionEntry> VersionEntries()
    {
        std::vector<VersionEntry> entries;
        while (!IsWord("END")) {
            // The reference holds through the recursion below: the nested call fills a vector of
            // its own, and this one doesn't grow before the next round. A BLOCK needs no kind set,
            // as that is the default.
            VersionEntry& entry = entries.emplace_back();
            if (IsWord("BLOCK")) {
                Advance();
                entry.key = ExpectString();
                ExpectBegin();
                entry.children = VersionEntries();
            } else if (IsWord("VALUE")) {
                Advance();
                entry.key = ExpectString();
                Expect(Token::Comma);
                // The first token after the comma decides the kind. Text is a single string, so a
                // comma after it is refused on the next round; numbers run on while commas follow,
                // so 0x0409, 1200 becomes {1033, 1200}.
                if (m_token.kind == Token::String) {
                    entry.kind = VersionEntry::Text;
                    entry.text = ExpectString();
                    continue;
                }
                entry.kind = VersionEntry::Numbers;
                entry.numbers.push_back(static_cast<std::uint16_t>(ExpectNumber()));
                while (m_token.kind == Token::Comma) {
                    Advance();
                    entry.numbers.push_back(static_cast<std::uint16_t>(ExpectNumber()));
                }
            } else {
                Unexpected();
            }
        }
        Advance();
        return entries;
    }

    // Starts after the DIALOGEX keyword and reads through the END of the control list. Options may
    // come in any order, and a repeated one overwrites the earlier value.
    DialogResource DialogEx(std::int64_t id)
    {
        DialogResource dialog;
        dialog.id = id;
        ExpectValue(); // x and y: 0, 0, so the window is centred
        Expect(Token::Comma);
        ExpectValue();
        Expect(Token::Comma);
        dialog.cx = ExpectValue();
        Expect(Token::Comma);
        dialog.cy = ExpectValue();
        while (!IsWord("BEGIN")) {
            const int line = m_token.line;
            const std::string option = ExpectWord();
            if (option == "STYLE") {
                dialog.style = ExpectFlags();
            } else if (option == "EXSTYLE") {
                dialog.exStyle = ExpectFlags();
            } else if (option == "CAPTION") {
                dialog.caption = ExpectString();
            } else if (option == "MENU") {
                dialog.menuId = ExpectValue();
            } else if (option == "FONT") {
                // The font is not kept, but its size, face and optional trailing numbers must be
                // consumed, or the loop would take them for the next option.
                ExpectValue();
                Expect(Token::Comma);
                ExpectString();
                while (m_token.kind == Token::Comma) {
                    Advance();
                    ExpectValue();
                }
            } else {
                throw ScriptError(line, "unknown dialog option " + option);
            }
        }
        Advance();
        while (!IsWord("END"))
            dialog.controls.push_back(ControlStatement());
        Advance();
        return dialog;
    }

    // Reads one control from its keyword to its last field. No word closes a control, so a comma
    // after the position is what tells that a style follows.
    ControlResource ControlStatement()
    {
        const int line = m_token.line;
        const std::string statement = ExpectWord();
        ControlResource control;
        if (statement == "LTEXT" || statement == "RTEXT") {
            control.kind = "Static";
            control.style = kStyleGroup;
        } else if (statement == "CONTROL") {
            // CONTROL puts its style before the position, so it is read apart. The line goes along
            // because m_token is already past the keyword.
            return ClassControl(line);
        } else if (statement == "PUSHBUTTON" || statement == "DEFPUSHBUTTON") {
            control.kind = "PushButton";
            control.style = kStyleTabStop;
            control.isDefault = statement == "DEFPUSHBUTTON";
        } else if (statement == "EDITTEXT") {
            control.kind = "Edit";
            control.style = kStyleTabStop;
        } else if (statement == "ICON") {
            control.kind = "Icon";
        } else {
            throw ScriptError(line, "unknown control " + statement);
        }
        // What stands before the id depends on the kind: an icon has a resource id, which is
        // dropped, and labels and buttons have their text. An edit field has neither in the
        // script, yet is marked as having text, which starts empty.
        if (control.kind == "Icon") {
            ExpectValue(); // the icon's resource id
            Expect(Token::Comma);
        } else if (control.kind != "Edit") {
            control.hasText = true;
            control.text = ExpectString();
            Expect(Token::Comma);
        } else {
            control.hasText = true;
        }
        control.id = ExpectValue();
        Place(control);
        // The style is optional and adds to the statement's default: a PUSHBUTTON with WS_GROUP
        // ends up with 0x10000 | 0x20000 = 0x30000.
        if (m_token.kind == Token::Comma) {
            Advance();
            control.style |= ExpectFlags();
        }
        return control;
    }

    // CONTROL "text", id, "class", style, x, y, cx, cy: a control named by its
    // window class, of the classes the programs know.
    ControlResource ClassControl(int line)
    {
        ControlResource control;
        control.hasText = true;
        control.text = ExpectString();
        Expect(Token::Comma);
        control.id = ExpectValue();
        Expect(Token::Comma);
        const std::string windowClass = ExpectString();
        if (windowClass == "msctls_progress32")
            control.kind = "Progress";
        else if (windowClass == "KorvelloStrip")
            control.kind = "Strip";
        else
            throw ScriptError(line, "unknown control class " + windowClass);
        Expect(Token::Comma);
        // Assigned rather than added, since CONTROL brings no default style; the script must give
        // one, even if it is 0.
        control.style = ExpectFlags();
        Place(control);
        return control;
    }

    // ", x, y, cx, cy": where a control stands, in dialog units.
    void Place(ControlResource& control)
    {
        // The comma is taken before each value, so callers must leave the one after the id or
        // style unread. The list's order is the script's order.
        for (std::int64_t* field : {&control.x, &control.y, &control.cx, &control.cy}) {
            Expect(Token::Comma);
            *field = ExpectValue();
        }
    }

    // Reads two levels, popups and their items; a POPUP inside a popup is refused, because
    // MENUITEM is required there.
    MenuResource MenuBlock(std::int64_t id)
    {
        MenuResource menu;
        menu.id = id;
        ExpectBegin();
        while (!IsWord("END")) {
            ExpectKeyword("POPUP");
            // This reference stays valid while the items are read, as menu.popups doesn't grow
            // again until the next POPUP.
            auto& popup = menu.popups.emplace_back(
                ExpectString(), std::vector<std::pair<std::int64_t, std::string>>{});
            ExpectBegin();
            while (!IsWord("END")) {
                ExpectKeyword("MENUITEM");
                if (IsWord("SEPARATOR")) {
                    Advance();
                    popup.second.emplace_back(0, std::string());
                    continue;
                }
                std::string text = ExpectString();
                Expect(Token::Comma);
                popup.second.emplace_back(ExpectValue(), std::move(text));
            }
            Advance();
        }
        Advance();
        return menu;
    }

    // In force until the first LANGUAGE statement, and then whatever the latest one set.
    unsigned m_language = 0x0409;
};

} // namespace

ResourceScript ParseResourceScript(std::string source, ScriptDefines defines)
{
    return Parser(std::move(source), std::move(defines)).Parse();
}

ResourceScript ReadResourceScript(const std::string& path, std::vector<std::string> folders)
{
    // Either separator ends the folder part: res/app.rc gives res, and a bare app.rc gives ".".
    // Inserted in front, that folder is searched before the others; folders is a copy, so the
    // caller's list doesn't change.
    const std::size_t slash = path.find_last_of("/\\");
    folders.insert(folders.begin(), slash == std::string::npos ? "." : path.substr(0, slash));
    ScriptDefines defines;
    // Kept apart from the call below because defines must go through Preprocess before it is moved
    // from, and the order in which arguments are evaluated is not fixed.
    std::string source = Preprocess(ReadWholeFile(path), folders, defines);
    return ParseResourceScript(std::move(source), std::move(defines));
}
