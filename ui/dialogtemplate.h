#pragma once

#include <initializer_list>
#include <vector>

// Dialogs and menus as the resource script describes them: positions and
// sizes in dialog units, texts with & before a mnemonic.

enum ControlStyle : unsigned
{
    kTabStop = 0x1,
    kGroup = 0x2,
    kDefaultButton = 0x4,
    kNoPrefix = 0x8,   // an & in the text is shown as it is
    kMultiline = 0x10, // an edit control of several lines
    kReadOnly = 0x20,  // an edit control not for typing in
};

struct ControlTemplate
{
    enum Kind
    {
        PushButton,
        Edit,
        Static,
        Icon,
        Progress,
        // The strip of a file's length with its cells marked (CDialog::SetStrip).
        Strip
    } kind;
    int id;
    const char* text;
    int x, y, cx, cy;
    unsigned style;
};

struct DialogTemplate
{
    int id;
    const char* caption;
    int cx, cy;
    int menuId; // 0 for none
    bool minimizeBox;
    bool acceptFiles;
    std::vector<ControlTemplate> controls;
};

struct MenuItemTemplate
{
    int id; // 0 for a separator
    const char* text;
};

struct PopupTemplate
{
    const char* text;
    std::vector<MenuItemTemplate> items;
};

struct MenuTemplate
{
    int id;
    std::vector<PopupTemplate> popups;
};

// The templates of the resource script; null for an unknown id.
const DialogTemplate* FindDialogTemplate(int id);
const MenuTemplate* FindMenuTemplate(int id);
