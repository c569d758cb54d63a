// The dialogs and the menu of the resource script.

#include "platform/messagebox.h"
#include "ui/dialogtemplate.h"
#include "ui/resource.h"

namespace {

// The labels have no link to their fields but their place, which fits the rule of LabelOf: File 2
// ends at 29 + 8 = 37, a gap of 1 above the second field at 38, while File 1 ends at 12, a gap of
// 26. Moving a label off the field's left edge (7) or below its top breaks the pairing.
const DialogTemplate kCompareDialog = {
    .id = IDD_COMPARE_DIALOG,
    .caption = "Korvello",
    .cx = 314,
    .cy = 81,
    .menuId = IDR_MAINMENU,
    .minimizeBox = true,
    .acceptFiles = true,
    .controls = {
        {ControlTemplate::PushButton, IDC_COMPARE, "&Compare", 201, 57, 50, 16, kTabStop},
        {ControlTemplate::Edit, IDC_FILE1, "", 7, 14, 282, 12, kTabStop},
        {ControlTemplate::Edit, IDC_FILE2, "", 7, 38, 282, 12, kTabStop},
        {ControlTemplate::PushButton, IDC_CLEAR, "Cl&ear", 257, 57, 50, 16, kTabStop},
        {ControlTemplate::Static, IDC_STATIC, "File 2", 7, 29, 18, 8, kGroup},
        {ControlTemplate::Static, IDC_STATIC, "File 1", 7, 4, 18, 8, kGroup},
        {ControlTemplate::PushButton, IDC_BROWSE1, "...", 292, 14, 15, 12, kTabStop},
        {ControlTemplate::PushButton, IDC_BROWSE2, "...", 292, 38, 15, 12, kTabStop},
    }};

// The button uses IDOK itself, so CDialog::OnCommand closes the box without a handler of its own.
// The icon's text is null, not empty.
const DialogTemplate kAboutBox = {
    .id = IDD_ABOUTBOX,
    .caption = "About Korvello",
    .cx = 235,
    .cy = 55,
    .menuId = 0,
    .minimizeBox = false,
    .acceptFiles = false,
    .controls = {
        {ControlTemplate::Icon, IDC_STATIC, nullptr, 11, 17, 20, 20, 0},
        {ControlTemplate::Static, IDC_VERSION_TEXT, "Korvello Version 1.0", 40, 10, 119, 8,
         kGroup | kNoPrefix},
        {ControlTemplate::Static, IDC_COPYRIGHT_TEXT, "Copyright (C) 2026", 40, 25, 119, 16,
         kGroup},
        {ControlTemplate::PushButton, IDOK, "OK", 178, 7, 50, 16,
         kGroup | kTabStop | kDefaultButton},
    }};

// A separator has a null text as well as the id 0, so the id has to be tested before the text is
// read. The mnemonics are distinct within each popup.
const MenuTemplate kMainMenu = {
    IDR_MAINMENU,
    {
        {"&File",
         {{ID_FILE_SELECT1, "Select File &1..."},
          {ID_FILE_SELECT2, "Select File &2..."},
          {0, nullptr},
          {ID_FILE_EXIT, "E&xit"}}},
        {"&View", {{ID_VIEW_ALWAYSONTOP, "Always On &Top"}, {ID_VIEW_CENTER, "&Center To Screen"}}},
        {"&Help",
         {{ID_HELP_DOCUMENTATION, "&Documentation"}, {0, nullptr}, {ID_HELP_ABOUT, "&About"}}},
    }};

} // namespace

// The result points to a constant that lasts as long as the program; the caller doesn't own it.
// The loop goes over addresses because a list of the templates themselves would hold copies, and
// the returned pointer would dangle.
const DialogTemplate* FindDialogTemplate(int id)
{
    for (const DialogTemplate* dialog : {&kCompareDialog, &kAboutBox}) {
        if (dialog->id == id)
            return dialog;
    }
    return nullptr;
}

const MenuTemplate* FindMenuTemplate(int id)
{
    return id == kMainMenu.id ? &kMainMenu : nullptr;
}
